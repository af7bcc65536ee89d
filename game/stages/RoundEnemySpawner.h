#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;

// The spawner of one round's enemies. For now its round and the two rules a stage sets per
// round; releasing enemies and reporting the clear come with enemy spawning.
class RoundEnemySpawner : public eng::Behaviour {
public:
    // When the boss is released.
    enum class SpawnBoss : int { None = 0, StartRound = 1, EndRound = 2 };
    // When the round counts as cleared.
    enum class ClearCondition : int { AllEnemyDefeated = 0, BossDefeated = 1 };

    int RoundId = 0;
    eng::Ref<Character> BossCharacter;  // the released boss; none once it is defeated

    static void Reflect(eng::TypeBuilder<RoundEnemySpawner>& t);
};

}  // namespace game
