#pragma once
#include "engine/core/Ref.h"
#include "game/characters/CharacterStatus.h"

namespace game {

class Character;

// What an ability hands each projectile it launches: who shot it and with what.
struct ProjectileData {
    eng::Ref<Character> Owner;
    CharacterStatus AttackerStatus;
    float SkillValue = 0.0f;
    float Range = 0.0f;
    float Force = 0.0f;
};

}  // namespace game
