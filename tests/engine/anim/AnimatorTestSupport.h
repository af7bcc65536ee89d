#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/RuntimeFixture.h"

namespace animtest {

// Receives animation events and carries animated fields.
class AnimProbe : public eng::Behaviour {
public:
    std::vector<std::string> calls;
    std::vector<long long> frames;
    bool flag = false;
    int count = 0;
    float amount = 0.0f;
    std::string playOnJump;

    float level() const { return level_; }
    void SetLevel(float v) {
        level_ = v;
        ++levelWrites;
    }
    int levelWrites = 0;

    void Hit() {
        calls.push_back("Hit");
        frames.push_back(eng::Time::frameCount());
    }
    void TakeInt(int v) { calls.push_back("Int:" + std::to_string(v)); }
    void TakeFloat(float v) { calls.push_back("Float:" + std::to_string(v)); }
    void TakeString(std::string v) { calls.push_back("String:" + v); }
    void TakeEvent(eng::AnimationEvent* e);
    void Jump();

    static void Reflect(eng::TypeBuilder<AnimProbe>& t);

private:
    float level_ = 0.0f;
};

// A fresh runtime with controllers kept alive for the test.
class AnimatorFixture : public eng::testing::RuntimeFixture {
protected:
    eng::AnimatorController* Load(const std::string& text, const std::string& name = "test");
    eng::Animator* MakeAnimator(eng::AnimatorController* c, const std::string& objectName = "Knight");
    // The name of the current state of a layer among the controller's states, or "".
    static std::string Current(const eng::Animator& a, int layer = 0);

    std::vector<std::unique_ptr<eng::AnimatorController>> controllers;
};

}  // namespace animtest
