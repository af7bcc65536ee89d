#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Tells which attack animation is in use (the knight's is read by the battle HUD).
class AttackTracker : public eng::Behaviour {
public:
    eng::Event<int> OnAttackInUse;
    bool InUse = false;

    int AnimationHash() const { return _animationHash; }
    // A non-zero hash marks the tracker in use and is announced; 0 clears it quietly.
    void SetAnimationHash(int hash);
    // Back to no attack without announcing it.
    void Clear() {
        InUse = false;
        _animationHash = 0;
    }

    static void Reflect(eng::TypeBuilder<AttackTracker>& t);

private:
    int _animationHash = 0;
};

}  // namespace game
