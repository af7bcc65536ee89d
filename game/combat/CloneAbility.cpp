/*
 * Summons clones after a delay and keeps a list of those it spawned. UseAbility clears out earlier
 * clones and schedules SpawnClones, which subscribes to each clone's defeat so that RemoveClone
 * can drop its entry. WipeoutCurrentClone defeats at most one living clone per call, and Update
 * repeats the cancel while the owner is defeated and entries remain. Every path that drops an
 * entry unsubscribes it first, because pooled clones outlive their entry.
 */
#include "game/combat/CloneAbility.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/Clone.h"
#include "game/stages/EnemySpawnerManager.h"

namespace game {

Character* CloneAbility::CloneAt(int index) const {
    if (index < 0 || index >= CloneCount()) return nullptr;
    return _currentCloneList[static_cast<size_t>(index)].character.get();
}

bool CloneAbility::OwnerDefeated() const {
    Character* owner = Owner();
    return owner && owner->CharacterCurrentAction() == Character::ActionState::Defeated;
}

void CloneAbility::Update() {
    Ability::Update();
    // With WipeoutClonesWhenDefeated set this removes one living clone per frame, so three clones
    // take about three frames.
    if (OwnerDefeated() && !_currentCloneList.empty()) CancelAbility();
}

void CloneAbility::UseAbility() {
    Ability::UseAbility();
    eng::Log::Info("Use");
    if (!_currentCloneList.empty()) WipeoutCurrentClone();
    // The spawn waits for AbilityDelay, and CancelAbility can still call it off until then.
    _abilityTweenDelayId = _pending.Schedule(AbilityDelay, this, [this] { SpawnClones(); });
}

void CloneAbility::SpawnClones() {
    if (CloneNumber <= 0) return;
    if (!ClonePrefab) {
        eng::Log::Warning("CloneAbility on '" + gameObject().name + "': no ClonePrefab; no clone is spawned. "
                          "Set the clone template on the ability.");
        return;
    }
    Character* owner = Owner();
    // The offset is added to the owner's position at spawn time, or to the ability's own without
    // an owner.
    const eng::Vector3 at = (owner ? owner->transform().position() : transform().position()) + ClonePos;
    EnemySpawnerManager* spawners = EnemySpawnerManager::TryGetInstance();
    for (int i = 0; i < CloneNumber; ++i) {
        eng::GameObject* spawned = eng::Pool::Spawn(*ClonePrefab, at);
        // A failed spawn is skipped, so the list may end up shorter than CloneNumber.
        if (!spawned) continue;
        _tempClone = spawned;
        CloneEntry entry;
        entry.clone = spawned->GetComponentInChildren<Clone>();
        entry.character = spawned->GetComponentInChildren<Character>();
        if (Clone* clone = entry.clone.get()) clone->OnDefeated.Add(this, &CloneAbility::RemoveClone);
        _currentCloneList.push_back(entry);
        // Grouping under the active enemies is optional; without that parent the clone stays where
        // the pool put it.
        if (spawners && spawners->ActiveEnemyParent) spawned->transform().SetParent(&spawners->ActiveEnemyParent->transform());
    }
}

void CloneAbility::Unsubscribe(const CloneEntry& entry) {
    if (Clone* clone = entry.clone.get()) clone->OnDefeated.Remove(this, &CloneAbility::RemoveClone);
}

void CloneAbility::WipeoutCurrentClone() {
    eng::Log::Info("wipeout");
    Character* living = nullptr;
    auto it = _currentCloneList.begin();
    // Inactive or vanished entries at the front are dropped until a living clone turns up; entries
    // behind it are left for a later call.
    while (it != _currentCloneList.end()) {
        Character* c = it->character.get();
        if (c && c->isActiveAndEnabled()) {
            living = c;
            break;
        }
        // A dropped entry stops listening, or a reused pooled clone would call back here.
        Unsubscribe(*it);
        it = _currentCloneList.erase(it);
    }
    // Defeated after the walk: its Clone takes it off the list from inside this call.
    if (living) living->GetDamage(living->CurrentCharacterStatus.MaxHealth);
}

void CloneAbility::CancelAbility() {
    Ability::CancelAbility();
    eng::Log::Info("Cancel");
    // Cancelling during the delay means no clones appear at all.
    _pending.CancelAll();
    // Clones outlive a plain cancel and are wiped out only when the owner is defeated.
    if (WipeoutClonesWhenDefeated && OwnerDefeated() && !_currentCloneList.empty()) WipeoutCurrentClone();
}

void CloneAbility::OnDisable() {
    Ability::OnDisable();
    CancelAbility();
}

void CloneAbility::OnDestroy() {
    // The subscriptions name this object, so they must go before it does, or a later defeat would
    // call a destroyed ability.
    for (const CloneEntry& entry : _currentCloneList) Unsubscribe(entry);
    _currentCloneList.clear();
}

void CloneAbility::RemoveClone(Character* chara) {
    eng::Log::Info("Remove");
    auto it = std::find_if(_currentCloneList.begin(), _currentCloneList.end(),
                           [chara](const CloneEntry& e) { return e.character.get() == chara; });
    // The character may already be off the list, in which case there is nothing to undo.
    if (it == _currentCloneList.end()) return;
    // Unsubscribing reads the entry, so it has to come before the erase.
    Unsubscribe(*it);
    _currentCloneList.erase(it);
}

void CloneAbility::Reflect(eng::TypeBuilder<CloneAbility>& t) {
    t.Field("ClonePrefab", &CloneAbility::ClonePrefab)
        .Field("WipeoutClonesWhenDefeated", &CloneAbility::WipeoutClonesWhenDefeated)
        .Field("CloneNumber", &CloneAbility::CloneNumber)
        .Field("ClonePos", &CloneAbility::ClonePos)
        .Field("AbilityDelay", &CloneAbility::AbilityDelay);
}

ENG_REGISTER(CloneAbility, Ability)

}  // namespace game
