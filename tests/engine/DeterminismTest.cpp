/*
 * Runs a small seeded scene for 600 equal steps and compares a hash of its final state with a
 * pinned number. Six fighters are moved by physics, kicked by routines, scaled by tweens and made
 * to flinch by animator triggers. Setup, kicks and trigger picks draw from one random stream, so
 * the order of draws is part of the result. After the last step the state is written out as text
 * and hashed.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Hash.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweening.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

// Kicks its body in random directions from a routine, counting its kicks.
class Kicker : public Behaviour {
public:
    int kicks = 0;
    Routine Kick() {
        for (;;) {
            // The first wait is drawn before the first kick, and each resume draws the force and
            // then the next wait.
            co_await WaitForSeconds{Random::Range(0.05f, 0.3f)};
            GetComponent<Rigidbody2D>()->AddForce(Vector2(Random::Range(-3.0f, 3.0f), Random::Range(-3.0f, 3.0f)),
                                                  ForceMode2D::Impulse);
            ++kicks;
        }
    }
};

class DeterminismTest : public eng::testing::RuntimeFixture {
protected:
    // Every float as its bits: a change anywhere in the last place shows.
    void Add(float f) { text_ += std::to_string(std::bit_cast<std::uint32_t>(f)) + ","; }
    // Callers cast hashes and counts to long long, because a plain int would be ambiguous between
    // the two overloads.
    void Add(long long v) { text_ += std::to_string(v) + ","; }
    int Digest() const { return Hash(text_); }

    std::string text_;
};

TEST_F(DeterminismTest, PinnedStateHash) {
    // Must come before the fighters are made, since their start positions are already drawn from
    // the stream.
    Random::InitState(2024);
    const char* controllerText = R"({
      "parameters": [{"name": "Hit", "type": "Trigger"}],
      "states": [
        {"name": "Idle", "length": 0.5, "loop": true},
        {"name": "Flinch", "length": 0.3, "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]}
      ],
      "transitions": [{"from": "Any State", "to": "Flinch", "conditions": [{"parameter": "Hit", "mode": "If"}],
                       "canTransitionToSelf": false}]
    })";
    // The animators get a raw pointer to this controller, so it has to stay alive while the scene
    // is stepped.
    std::unique_ptr<AnimatorController> controller = LoadAnimatorController("Fighter", controllerText);
    ASSERT_NE(controller, nullptr);

    GameObject* wall = MakeObject("wall");
    wall->AddComponent<BoxCollider2D>()->size = Vector2(20, 1);
    wall->transform().SetPosition(Vector3(0, -3, 0));

    std::vector<GameObject*> fighters;
    for (int i = 0; i < 6; ++i) {
        GameObject* g = MakeObject("fighter " + std::to_string(i));
        g->transform().SetPosition(Vector3(Random::Range(-4.0f, 4.0f), Random::Range(0.0f, 3.0f), 0));
        auto* body = g->AddComponent<Rigidbody2D>();
        body->gravityScale = 0.5f;
        body->drag = 0.2f;
        g->AddComponent<CircleCollider2D>()->radius = 0.4f;
        auto* animator = g->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller.get());
        auto* kicker = g->AddComponent<Kicker>();
        kicker->StartRoutine(kicker->Kick());
        // The last argument runs from 0.7 to 1.2 over the six fighters, which keeps their tweens
        // out of step.
        tween::Scale(g->transform(), 1.5f, 0.7f + 0.1f * static_cast<float>(i)).SetLoops(-1, LoopType::Yoyo);
        fighters.push_back(g);
    }

    for (int frame = 1; frame <= 600; ++frame) {
        Step(1.0f / 60.0f);
        // Fires 16 times, at frames 37, 74 up to 592, after the step of that frame. The upper
        // bound 6 is excluded, so the index stays within the vector.
        if (frame % 37 == 0) fighters[static_cast<size_t>(Random::Range(0, 6))]->GetComponent<Animator>()->SetTrigger("Hit");
    }

    for (GameObject* g : fighters) {
        const Vector3 p = g->transform().position();
        Add(p.x);
        Add(p.y);
        Add(g->transform().localScale().x);
        const Vector2 v = g->GetComponent<Rigidbody2D>()->velocity;
        Add(v.x);
        Add(v.y);
        const AnimatorStateInfo info = g->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0);
        Add(static_cast<long long>(info.shortNameHash));
        Add(info.normalizedTime);
        Add(static_cast<long long>(g->GetComponent<Kicker>()->kicks));
    }
    // One draw more or less during the run shifts this value, even if the fighters ended up the
    // same.
    Add(Random::value());
    Add(Time::time());
    EXPECT_EQ(Digest(), 1534199333) << text_;
}

}  // namespace
