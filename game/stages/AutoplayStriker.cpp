/*
 * Moves a level forward without real fighting: it takes the knight into the next area when one is
 * due and, at a fixed interval, deals damage straight to one released enemy. Step looks up the
 * level and spawner singletons on each call, reports a new round or boss, handles the area change
 * and then strikes if the timer is full. The timer, last round, boss flag and defeat count carry
 * over between calls, so one striker has to serve the whole run.
 */
#include "game/stages/AutoplayStriker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/BossController.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/EnemyController.h"
#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "game/stages/ComboCounter.h"
#include "game/stages/EnemySpawnerManager.h"
#include "game/stages/LevelManager.h"

namespace game {

void AutoplayStriker::WalkIntoTheNextArea(LevelManager& level) {
    // What the border between two areas does once the knight walks into it.
    const int next = level.CurrentRoundId;
    // An area is due only when the current round is ahead of the active one, such as 1 against 0.
    // As this runs on every step, the check for a change under way keeps a crossing from being
    // started again.
    if (next <= level.CurrentActiveRoundId || next >= level.MaxRoundCount || level.IsChangingEnvironment()) return;
    if (level.HasEnded()) return;
    WalkableFloor* floor = WalkableFloor::TryGetInstance();
    if (!floor || static_cast<size_t>(next) >= floor->FloorList.size() || !floor->FloorList[static_cast<size_t>(next)]) return;
    const eng::Bounds area = floor->FloorList[static_cast<size_t>(next)]->WalkableArea;
    // The entry point is 2 units in from the left edge at mid height: an area starting at x 10
    // gives x 12.
    const eng::Vector3 entry(area.min().x + 2.0f, area.center.y, 0.0f);
    level.ChangeEnvironment(next, entry);
}

void AutoplayStriker::Step(float dt, std::FILE* out) {
    LevelManager* level = LevelManager::TryGetInstance();
    EnemySpawnerManager* spawners = EnemySpawnerManager::TryGetInstance();
    if (!level || !spawners || !spawners->ActiveEnemyParent) return;
    if (level->CurrentRoundId != _lastRound) {
        _lastRound = level->CurrentRoundId;
        if (out) {
            std::fprintf(out, "round %d of %d at %.2f s\n", _lastRound + 1, level->MaxRoundCount,
                         static_cast<double>(eng::Time::time()));
        }
    }
    RoundEnemySpawner* round = spawners->CurrentRoundSpawner();
    if (!_bossSeen && round && round->BossCharacter) {
        _bossSeen = true;
        if (out) std::fprintf(out, "boss released at %.2f s\n", static_cast<double>(eng::Time::time()));
    }
    WalkIntoTheNextArea(*level);
    if (!level->BattleReady) return;
    // Time counts only while the battle is ready. The reset below happens even if no target is
    // found, so the next try comes a full interval later.
    _timer += dt;
    if (_timer < kStrikeInterval) return;
    _timer = 0.0f;

    // The first living fighter under the released-enemy parent takes the strike.
    eng::Transform& parent = spawners->ActiveEnemyParent->transform();
    for (int i = 0; i < parent.childCount(); ++i) {
        eng::GameObject& released = parent.GetChild(i)->gameObject();
        if (!released.activeInHierarchy()) continue;
        Character* enemy = released.GetComponentInChildren<Character>();
        if (!enemy || enemy->CurrentHealth <= 0 || !enemy->CharacterController) continue;
        const bool boss = enemy->CharacterType == CharacterTypes::Boss || released.name == RoundEnemySpawner::kBossObjectName;
        // The boss's third is rounded up so that three strikes, if dealt in full, are enough: 100
        // health gives 34, and three make 102. Others take their whole maximum at once.
        const int strike = boss ? (enemy->CurrentCharacterStatus.MaxHealth + 2) / 3 : enemy->CurrentCharacterStatus.MaxHealth;
        enemy->CharacterController->OnGetDamage(strike > 0 ? strike : 1);
        ComboCounter* combo = ComboCounter::TryGetInstance();
        if (combo) combo->AddComboCounter();
        if (enemy->CurrentHealth > 0) return;
        ++_defeats;
        if (out) {
            std::fprintf(out, "  %s %s defeated at %.2f s\n", boss ? "boss" : "enemy", released.name.c_str(),
                         static_cast<double>(eng::Time::time()));
        }
        // The enemy and boss controllers report their own defeat (spawner count, kill
        // counter) and take their fighter off the floor; a fighter without one is done here.
        const CharacterControllerBase* controller = enemy->CharacterController.get();
        if (dynamic_cast<const EnemyController*>(controller) || dynamic_cast<const BossController*>(controller)) return;
        if (combo) combo->AddKillCounter();
        spawners->DecreaseCurrentEnemy(enemy);
        // The search above skips inactive objects, so this fighter is not struck again.
        released.SetActive(false);
        return;
    }
}

}  // namespace game
