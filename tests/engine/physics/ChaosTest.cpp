/*
 * Stresses the world by letting contact callbacks alter it during the very step that raises them.
 * Each spawned object carries a log whose handler picks a random object from a shared list and may
 * toggle, move or destroy it. Between steps the main loop makes random changes of its own and adds
 * objects. Afterwards the journal is replayed to check the order of phases for each pair.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/ContactJournal.h"

using namespace eng;
using physicstest::ContactLog;
using physicstest::Journal;

namespace {

using Chaos = physicstest::PhysicsFixture;

// Callbacks that switch off, destroy and bring back colliders and objects at random while
// contacts are being raised. Run under the sanitizers this finds use of dead colliders;
// the journal must stay well formed: a Stay only follows an Enter or a Stay.
TEST_F(Chaos, CallbacksThatChangeTheWorldWhileContactsAreRaised) {
    // A fixed seed keeps the sequence of random choices repeatable.
    Random::InitState(99);
    // Destroyed objects keep their entry, and get() then gives null, so every use checks for it.
    std::vector<Ref<GameObject>> objects;
    int made = 0;
    auto spawn = [&]() {
        // The running number makes names unique, which the journal check relies on to tell pairs
        // apart.
        GameObject* g = At("O" + std::to_string(made++), Random::Range(0.0f, 4.0f), Random::Range(0.0f, 2.0f));
        auto* log = g->AddComponent<ContactLog>();
        if (Random::Range(0, 2) == 0) {
            g->AddComponent<BoxCollider2D>()->isTrigger = Random::Range(0, 2) == 0;
        } else {
            g->AddComponent<CircleCollider2D>()->isTrigger = Random::Range(0, 2) == 0;
        }
        if (Random::Range(0, 3) == 0) {
            auto* rb = g->AddComponent<Rigidbody2D>();
            rb->gravityScale = 0;
            rb->velocity = {Random::Range(-2.0f, 2.0f), Random::Range(-2.0f, 2.0f)};
        }
        log->onContact = [&](const std::string&, Collider2D&) {
            if (objects.empty()) return;
            Ref<GameObject> target = objects[static_cast<size_t>(Random::Range(0, static_cast<int>(objects.size())))];
            GameObject* t = target.get();
            if (!t) return;
            // Only 0 to 5 act; the other half of the draws change nothing, so some contacts last
            // long enough to reach a Stay.
            switch (Random::Range(0, 12)) {
                case 0: t->SetActive(!t->activeSelf()); break;
                case 1: {
                    auto* c = t->GetComponent<Collider2D>();
                    if (c) c->SetEnabled(!c->enabled());
                    break;
                }
                case 2: Destroy(t); break;
                // Unlike the deferred Destroy above, this removes the target in the middle of the
                // callback, and the target may be the receiver itself.
                case 3: DestroyImmediate(t); break;
                case 4: {
                    auto* c = t->GetComponent<Collider2D>();
                    if (c) DestroyImmediate(c);
                    break;
                }
                case 5: t->transform().SetPosition({Random::Range(0.0f, 4.0f), Random::Range(0.0f, 2.0f), 0}); break;
                default: break;
            }
        };
        objects.push_back(Ref<GameObject>(g));
    };
    for (int i = 0; i < 30; ++i) spawn();

    for (int step = 0; step < 300; ++step) {
        for (auto& r : objects) {
            if (GameObject* g = r.get()) {
                if (Random::Range(0, 10) == 0) g->SetActive(!g->activeSelf());
                if (Random::Range(0, 10) == 0) {
                    g->transform().SetPosition({Random::Range(0.0f, 4.0f), Random::Range(0.0f, 2.0f), 0});
                }
            }
        }
        // Spawning appends to the list, which could move its storage, so it waits until the loop
        // over references is done.
        if (Random::Range(0, 3) == 0) spawn();
        Step(kStep);
    }

    // Per receiver and other: a Stay only right after an Enter or a Stay.
    std::map<std::string, std::string> last;
    int stays = 0;
    for (const std::string& e : Journal()) {
        // "O3.TriggerEnter(O7)" splits into receiver O3, event TriggerEnter and other O7.
        const size_t dot = e.find('.');
        const size_t open = e.find('(');
        const std::string receiver = e.substr(0, dot);
        const std::string what = e.substr(dot + 1, open - dot - 1);
        const std::string other = e.substr(open + 1, e.size() - open - 2);
        const std::string key = receiver + "|" + other + "|" + (what.rfind("Trigger", 0) == 0 ? "T" : "C");
        // Drops the prefix, "Trigger" (7 letters) or "Collision" (9), leaving Enter, Stay or Exit.
        const std::string phase = what.substr(what.rfind("Trigger", 0) == 0 ? 7 : 9);
        if (phase == "Stay") {
            ++stays;
            // A pair not seen before reads as an empty string here, so a Stay with nothing ahead
            // of it fails too.
            EXPECT_TRUE(last[key] == "Enter" || last[key] == "Stay") << e << " after " << last[key];
        }
        last[key] = phase;
    }
    // Without any Stay the check above would pass having tested nothing.
    EXPECT_GT(stays, 0);
    EXPECT_GT(Journal().size(), 100u);
}

}  // namespace
