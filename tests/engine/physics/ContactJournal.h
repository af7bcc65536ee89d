#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/platform/Settings.h"
#include "tests/support/RuntimeFixture.h"

// Test components that write every contact callback into one journal as
// "<receiver object>.<Callback>(<other object>)".
namespace physicstest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

class ContactLog : public eng::Behaviour {
public:
    std::string label;  // added to the entry when set, to tell two logs on one object apart
    std::function<void(const std::string& what, eng::Collider2D& other)> onContact;
    std::vector<eng::Collision2D> collisions;  // copies of what collision callbacks got

    void OnTriggerEnter2D(eng::Collider2D& o) override { Note("TriggerEnter", o); }
    void OnTriggerStay2D(eng::Collider2D& o) override { Note("TriggerStay", o); }
    void OnTriggerExit2D(eng::Collider2D& o) override { Note("TriggerExit", o); }
    void OnCollisionEnter2D(eng::Collision2D& c) override { NoteCollision("CollisionEnter", c); }
    void OnCollisionStay2D(eng::Collision2D& c) override { NoteCollision("CollisionStay", c); }
    void OnCollisionExit2D(eng::Collision2D& c) override { NoteCollision("CollisionExit", c); }

private:
    void Note(const std::string& what, eng::Collider2D& other) {
        Journal().push_back(gameObject().name + (label.empty() ? "" : "/" + label) + "." + what + "(" +
                            other.gameObject().name + ")");
        if (onContact) onContact(what, other);
    }
    void NoteCollision(const std::string& what, eng::Collision2D& c) {
        collisions.push_back(c);
        Note(what, *c.collider());
    }
};

// Counts trigger enters and exits and hears nothing else (no stays).
class EnterExitCount : public eng::Behaviour {
public:
    int enters = 0, exits = 0;
    void OnTriggerEnter2D(eng::Collider2D&) override { ++enters; }
    void OnTriggerExit2D(eng::Collider2D&) override { ++exits; }
};

// A fresh runtime with default settings; every frame is exactly one physics step.
class PhysicsFixture : public eng::testing::RuntimeFixture {
protected:
    static constexpr float kStep = 0.02f;
    PhysicsFixture() {
        eng::Settings::Reset();
        Journal().clear();
    }
    ~PhysicsFixture() override { eng::Settings::Reset(); }

    // One frame (one physics step); returns what the journal got in it.
    std::vector<std::string> StepLog() {
        const size_t before = Journal().size();
        Step(kStep);
        return std::vector<std::string>(Journal().begin() + static_cast<long>(before), Journal().end());
    }

    eng::GameObject* At(const std::string& name, float x, float y = 0.0f) {
        eng::GameObject* g = MakeObject(name);
        g->transform().SetPosition({x, y, 0});
        return g;
    }
};

}  // namespace physicstest
