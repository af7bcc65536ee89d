#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
class Transform;
}

namespace game {

// The battle scene's holder of shared templates (hit effects, damage numbers, particles).
// Callers ask TryGetInstance first; the other templates come with what spawns them.
class GeneralObjectManager : public Singleton<GeneralObjectManager> {
public:
    eng::Ref<eng::GameObject> DamagePopupParticle;  // the damage number of every intake
    eng::Ref<eng::GameObject> PlayerHitParticle;    // hit effect of the knight's hits
    eng::Ref<eng::GameObject> EnemyHitParticle;     // hit effect of everybody else's
    eng::Ref<eng::GameObject> LineProjector;        // the pooled line of ground telegraphs
    eng::Ref<eng::GameObject> HealParticle;

    // The heal particle from the pool at the followed object raised by yPos, played.
    void SpawnHealParticle(eng::Transform& follow, float yPos);

    static void Reflect(eng::TypeBuilder<GeneralObjectManager>& t);
};

}  // namespace game
