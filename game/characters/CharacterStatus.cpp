/*
 * Describes the stats struct to the reflection system, binding each field to a string equal to its
 * member name and registering the type as a struct, not a behaviour. A new stat needs its own
 * entry here to be reflected.
 */
#include "game/characters/CharacterStatus.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void CharacterStatus::Reflect(eng::TypeBuilder<CharacterStatus>& t) {
    t.Field("CharacterLayer", &CharacterStatus::CharacterLayer)
        .Field("Speed", &CharacterStatus::Speed)
        .Field("Strength", &CharacterStatus::Strength)
        .Field("Defense", &CharacterStatus::Defense)
        .Field("MaxHealth", &CharacterStatus::MaxHealth)
        .Field("MaxEnergy", &CharacterStatus::MaxEnergy)
        .Field("CriticalRate", &CharacterStatus::CriticalRate)
        .Field("CriticalMultiplier", &CharacterStatus::CriticalMultiplier)
        .Field("StatusChanceMultiplier", &CharacterStatus::StatusChanceMultiplier);
}

ENG_REGISTER_STRUCT(CharacterStatus)

}  // namespace game
