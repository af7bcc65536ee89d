#pragma once
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/StatusEffect.h"

namespace game {

// Base of the four stat buffs and debuffs: a one-time change of a stat by EffectRate percent.
class BuffDebuff : public StatusEffect {
public:
    int EffectRate = 0;  // percent; set by the holder when it spawns the effect
    eng::Ref<eng::ParticleSystem> Particle;

    BuffDebuff() { _oneTimeEffect = true; }

    void StartEffect() override;
    // For an animation event.
    void PlayParticle();

    static void Reflect(eng::TypeBuilder<BuffDebuff>& t);

protected:
    // round(EffectRate / 100 x stat), halves to even.
    int ShareOf(int stat) const;
};

}  // namespace game
