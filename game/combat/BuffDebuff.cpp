/*
 * Starts a stat effect with its particle and gives derived effects the amount by which to change a
 * stat.
 */
#include "game/combat/BuffDebuff.h"

#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void BuffDebuff::StartEffect() {
    StatusEffect::StartEffect();
    PlayParticle();
}

void BuffDebuff::PlayParticle() {
    if (eng::ParticleSystem* particle = Particle.get()) particle->Play();
}

int BuffDebuff::ShareOf(int stat) const {
    // The rate becomes a fraction before multiplying: 20 percent of 48 is 9.6, rounded to 10.
    const float rate = static_cast<float>(EffectRate) / 100.0f;
    return eng::Mathf::RoundToInt(rate * static_cast<float>(stat));
}

void BuffDebuff::Reflect(eng::TypeBuilder<BuffDebuff>& t) {
    t.Field("EffectRate", &BuffDebuff::EffectRate).Field("Particle", &BuffDebuff::Particle);
}

ENG_REGISTER(BuffDebuff, StatusEffect)

}  // namespace game
