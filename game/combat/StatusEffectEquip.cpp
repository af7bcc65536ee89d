/*
 * Applies, refreshes and removes status effects on a fighter and rolls the ones he inflicts on
 * hit. The applying methods check resistance and stored priority, then meet in StartOrRefresh,
 * which restarts the active effect of the type or spawns a new one under the fighter.
 * ActiveStatusDict and the priority map are keyed by type and have to be kept in step: a priority
 * is written once an effect runs and drops to 0 when it is removed. Removal is re-entrant, because
 * a finishing effect calls back into RemoveStatus.
 */
#include "game/combat/StatusEffectEquip.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/Character.h"
#include "game/combat/BuffDebuff.h"
#include "game/core/DataManager.h"
#include "game/progression/ConsumableManager.h"
#include "game/stages/CameraController.h"
#include "game/stages/GeneralObjectManager.h"

namespace game {

namespace {
const StatusEffect* TemplateEffect(const eng::GameObject* statusTemplate) {
    return statusTemplate ? statusTemplate->GetComponent<StatusEffect>() : nullptr;
}
eng::GameObject* StatusTemplate(StatusEffectType type) {
    GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
    return objects ? objects->GetStatusPrefab(type) : nullptr;
}
}  // namespace

// Prepares the two lists by kind of fighter. The player's are replaced by the saved player data,
// so authored entries do not survive when a DataManager exists; the other listed kinds keep their
// entries and only have the chances overwritten.
void StatusEffectEquip::Awake() {
    Owner = GetComponent<Character>();
    Character* owner = Owner.get();
    if (!owner) return;
    switch (owner->CharacterType) {
        case CharacterTypes::Player: {
            if (DataManager* data = DataManager::TryGetInstance()) {
                StatusEffectEquipList = data->ActivePlayerData.StatusEffectList;
                ResistStatusList = data->ActivePlayerData.ResistanceList;
            }
            ConsumableManager* consumables = ConsumableManager::TryGetInstance();
            if (!consumables) break;
            static const std::pair<ConsumableType, StatusEffectType> kAntidotes[] = {
                {ConsumableType::AntiPoison, StatusEffectType::Poison}, {ConsumableType::AntiFreeze, StatusEffectType::Freeze},
                {ConsumableType::AntiBurn, StatusEffectType::Burn},     {ConsumableType::AntiBlind, StatusEffectType::Blind},
                {ConsumableType::AntiConfuse, StatusEffectType::Confuse}};
            for (const auto& [consumable, resisted] : kAntidotes) {
                // Antidotes in use become resistances. The check avoids a duplicate when the
                // player data already lists the type, and the push goes to this holder's own list.
                if (consumables->IsUseItem(consumable) && !Resists(resisted)) ResistStatusList.push_back(resisted);
            }
            break;
        }
        case CharacterTypes::Enemy:
        case CharacterTypes::Familiar:
        case CharacterTypes::Boss:
            for (StatusEffectInEquipment& entry : StatusEffectEquipList) {
                // Every entry gets the same chance, whatever was authored for it.
                entry.Chance = owner->CurrentCharacterStatus.StatusChanceMultiplier;
            }
            break;
        default:
            break;
    }
}

void StatusEffectEquip::OnEnable() {
    _alive = true;
    // Each entry contributes 100 to the range of the roll, so the list must be filled before this
    // runs. Two entries give a total of 200, and a Chance of 30 is then 30 in 200.
    _allChance = static_cast<int>(StatusEffectEquipList.size()) * 100;
}

// A missing entry and a stored 0 look the same to callers, so an inactive type never blocks a new
// effect.
int StatusEffectEquip::StoredPriority(StatusEffectType type) const {
    auto it = _activeStatusPriorityDict.find(type);
    return it == _activeStatusPriorityDict.end() ? 0 : it->second;
}

bool StatusEffectEquip::Resists(StatusEffectType type) const {
    return std::find(ResistStatusList.begin(), ResistStatusList.end(), type) != ResistStatusList.end();
}

void StatusEffectEquip::ShowResistPopup() {
    GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
    if (!objects || !objects->ResistPopupParticle) return;
    _tempStatusPrefab = eng::Pool::Spawn(*objects->ResistPopupParticle, transform().position());
    if (eng::GameObject* popup = _tempStatusPrefab.get()) {
        if (auto* particle = popup->GetComponent<eng::ParticleSystem>()) particle->Play();
    }
}

float StatusEffectEquip::TemplateLifespan(StatusEffectType type) const {
    const StatusEffect* effect = TemplateEffect(StatusTemplate(type));
    return effect ? effect->StatusLifespan : 0.0f;
}

int StatusEffectEquip::DrawOnHitRoll() const {
    // 1 to the total, both ends: the last entry keeps its full weight.
    return eng::Random::Range(1, _allChance + 1);
}

void StatusEffectEquip::ApplyStatusOnHit(StatusEffectEquip* target, bool showIcon) {
    // An empty list has to stop here, since its total of 0 would leave no valid range to draw
    // from.
    if (!target || StatusEffectEquipList.empty() || !target->Alive() || !GeneralObjectManager::TryGetInstance()) return;
    ApplyRolledStatus(*target, showIcon, DrawOnHitRoll());
}

// Adds up the chances and takes the first entry whose running sum reaches r. With chances 30 and
// 50 and r = 40 the sums are 30 and 80, so the second entry is chosen; r = 150 is reached by
// neither and nothing is inflicted.
void StatusEffectEquip::ApplyRolledStatus(StatusEffectEquip& target, bool showIcon, int r) {
    int sum = 0;
    for (const StatusEffectInEquipment& entry : StatusEffectEquipList) {
        sum += entry.Chance;
        if (sum < r) continue;
        const StatusEffectType type = entry.StatusType;
        // A zone or the reel holds this type on the victim: try the next entry.
        if (target.StoredPriority(type) > 0) continue;
        if (target.Resists(type)) {
            target.ShowResistPopup();
            return;
        }
        eng::GameObject* statusTemplate = StatusTemplate(type);
        const StatusEffect* templateEffect = TemplateEffect(statusTemplate);
        if (!templateEffect) return;
        // Buffs take their own path because they may cancel an active opposite; here they go in
        // with a rate of 20 and priority 0.
        if (IsBuffType(type)) {
            target.ApplyBuffOnThisCharacter(ConvertToBuff(type), 20, 0, templateEffect->StatusLifespan,
                                            templateEffect->NonLifespan, showIcon);
            return;
        }
        _tempActiveStatus = target.StartOrRefresh(type, statusTemplate, templateEffect->StatusLifespan,
                                                  templateEffect->NonLifespan, false, showIcon);
        // Only adds a missing entry; a stored priority can only be 0 here, since higher ones were
        // skipped above.
        if (_tempActiveStatus || target.HasEffect(type)) target._activeStatusPriorityDict.try_emplace(type, 0);
        return;
    }
}

StatusEffect* StatusEffectEquip::StartOrRefresh(StatusEffectType type, const eng::GameObject* statusTemplate,
                                                float lifespan, bool nonLifespan, bool refreshNonLifespan,
                                                bool showIcon) {
    // Refreshing keeps the running object: the new lifespan replaces the old one and the timers
    // restart, but a one-time action that has already run is not repeated.
    if (auto it = ActiveStatusDict.find(type); it != ActiveStatusDict.end()) {
        StatusEffect* active = it->second.get();
        if (!active) return nullptr;
        active->StatusLifespan = lifespan;
        // Hits pass false for refreshNonLifespan, so they leave an endless effect endless; the
        // direct applications pass true and may switch it either way.
        if (refreshNonLifespan) active->NonLifespan = nonLifespan;
        active->StartEffect();
        return active;
    }
    // Callers that know only the type pass null and get the template registered for it.
    if (!statusTemplate) statusTemplate = StatusTemplate(type);
    if (!TemplateEffect(statusTemplate)) return nullptr;
    eng::GameObject* spawned = eng::Pool::Spawn(*statusTemplate, transform().position(), std::nullopt, &transform());
    if (!spawned) return nullptr;
    spawned->transform().SetLocalPosition(eng::Vector3(0.0f, 0.0f, 0.0f));
    spawned->transform().SetLocalScale(eng::Vector3(1.0f, 1.0f, 1.0f));
    StatusEffect* effect = spawned->GetComponent<StatusEffect>();
    // Update does nothing until the owner is set. The lifespan settings that follow replace
    // whatever the spawned instance brought along.
    effect->SetStatusOwner(Owner.get());
    effect->StatusLifespan = lifespan;
    effect->NonLifespan = nonLifespan;
    // The finishing effect asks for removal by its own StatusType, so the template's type has to
    // equal this key or the entry would stay behind.
    ActiveStatusDict[type] = effect;
    // Icons go to the owner's status bar once the bar has its icon row (showIcon).
    (void)showIcon;
    return effect;
}

// An equal priority refreshes, a lower one is ignored: an effect held at 2 by a zone rejects a hit
// at 0, while one held at 0 is taken over by the zone. The resist popup only appears after the
// priority and health checks have passed.
void StatusEffectEquip::ApplyStatusOnThisCharacter(StatusEffectType type, float duration, bool nonLifespan,
                                                   bool showIcon, int priority) {
    if (IsBuffType(type)) {
        ApplyBuffOnThisCharacter(ConvertToBuff(type), 20, priority, duration, nonLifespan, showIcon);
        return;
    }
    Character* owner = Owner.get();
    if (!owner || StoredPriority(type) > priority || owner->CurrentHealth <= 0) return;
    if (Resists(type)) {
        ShowResistPopup();
        return;
    }
    // A duration of 5 is used as it is and -1 takes the template's lifespan. A duration of 0 is
    // kept as well and ends the effect on its first timed update.
    const float lifespan = duration > -1.0f ? duration : TemplateLifespan(type);
    if (!StartOrRefresh(type, nullptr, lifespan, nonLifespan, true, showIcon)) return;
    _activeStatusPriorityDict[type] = priority;
}

// The duration is not translated here, except for buffs: their method still turns -1 into the
// template's lifespan. The fixed priority of 1 takes over effects stored at 0 or 1 and yields to
// those at 2.
void StatusEffectEquip::ApplyStatusOnThisCharacter(const eng::GameObject& statusTemplate, float duration,
                                                   bool nonLifespan, bool showIcon) {
    const StatusEffect* templateEffect = TemplateEffect(&statusTemplate);
    if (!templateEffect) return;
    const StatusEffectType type = templateEffect->StatusType;
    if (IsBuffType(type)) {
        ApplyBuffOnThisCharacter(ConvertToBuff(type), 20, 1, duration, nonLifespan, showIcon);
        return;
    }
    Character* owner = Owner.get();
    if (!owner || StoredPriority(type) > 1 || owner->CurrentHealth <= 0) return;
    if (Resists(type)) {
        ShowResistPopup();
        return;
    }
    if (!StartOrRefresh(type, &statusTemplate, duration, nonLifespan, true, showIcon)) return;
    _activeStatusPriorityDict[type] = 1;
}

void StatusEffectEquip::ApplyBuffOnThisCharacter(BuffType buffType, int effectRate, int priority, float duration,
                                                 bool nonLifespan, bool showIcon) {
    Character* owner = Owner.get();
    if (!owner || owner->CurrentHealth <= 0) return;
    const StatusEffectType type = ConvertFromBuff(buffType);
    const StatusEffectType opposite = GetReverseTypeBuff(buffType);
    if (Resists(type)) {
        ShowResistPopup();
        return;
    }
    // A buff and its opposite cancel instead of coexisting.
    if (HasEffect(opposite)) {
        // The new buff is used up by the cancellation and does not start, even when the opposite
        // stays. AtkUp at 0 against AtkDown at 0 leaves neither; against AtkDown at 2 it leaves
        // AtkDown running.
        if (StoredPriority(opposite) <= priority) RemoveStatus(opposite);
        return;
    }
    if (StoredPriority(type) > priority) return;
    // Has to be read before StartOrRefresh, which adds the type to the active effects.
    const bool wasActive = HasEffect(type);
    const float lifespan = duration > -1.0f ? duration : TemplateLifespan(type);
    StatusEffect* effect = StartOrRefresh(type, nullptr, lifespan, nonLifespan, true, showIcon);
    if (!effect) return;
    // A refresh keeps the rate the buff started with; only a newly spawned one receives
    // effectRate.
    if (!wasActive) {
        if (auto* buff = dynamic_cast<BuffDebuff*>(effect)) buff->EffectRate = effectRate;
    }
    _activeStatusPriorityDict[type] = priority;
    if (owner->CharacterType != CharacterTypes::Player) return;
    if (CameraController* camera = CameraController::TryGetInstance()) {
        if (type == StatusEffectType::AtkUp || type == StatusEffectType::DefUp) {
            camera->BuffParticle(true);
        } else {
            camera->DebuffParticle(true);
        }
    }
}

// Serves both directions. When the holder starts the removal, the effect's OnFinish calls this
// method again, and that inner call erases the entry before the outer one continues. When the
// effect expires by itself, only the call from its OnFinish takes place.
void StatusEffectEquip::RemoveStatus(StatusEffectType type) {
    auto it = ActiveStatusDict.find(type);
    if (it == ActiveStatusDict.end()) return;
    // Copied because the nested call erases the map entry and leaves the iterator invalid.
    eng::Ref<StatusEffect> effect = it->second;
    // Its finish comes back here for the same type and finds it finished.
    if (StatusEffect* running = effect.get()) running->RemoveStatus();
    // Erased by key, which is harmless when the nested call has already done it. The glow check
    // below relies on the type being gone.
    ActiveStatusDict.erase(type);
    if (auto p = _activeStatusPriorityDict.find(type); p != _activeStatusPriorityDict.end()) p->second = 0;
    StopGlowWhenLast(type);
}

// Up and down kinds are judged separately: when AtkUp ends while DefUp still runs, the buff glow
// stays on, and active debuffs have no say in it.
void StatusEffectEquip::StopGlowWhenLast(StatusEffectType type) {
    Character* owner = Owner.get();
    if (!owner || owner->CharacterType != CharacterTypes::Player) return;
    CameraController* camera = CameraController::TryGetInstance();
    if (!camera) return;
    if ((type == StatusEffectType::AtkUp || type == StatusEffectType::DefUp) && !HasEffect(StatusEffectType::AtkUp) &&
        !HasEffect(StatusEffectType::DefUp)) {
        camera->BuffParticle(false);
    }
    if ((type == StatusEffectType::AtkDown || type == StatusEffectType::DefDown) &&
        !HasEffect(StatusEffectType::AtkDown) && !HasEffect(StatusEffectType::DefDown)) {
        camera->DebuffParticle(false);
    }
}

void StatusEffectEquip::RemoveStatus(StatusEffect& effect) {
    auto it = ActiveStatusDict.find(effect.StatusType);
    // Compares the object as well as the type, so an effect that is no longer the registered one
    // cannot end its successor.
    if (it == ActiveStatusDict.end() || it->second.get() != &effect) return;
    effect.RemoveStatus();
    ActiveStatusDict.erase(effect.StatusType);
}

void StatusEffectEquip::RemoveAllStatus() {
    _tempActiveStatusList.clear();
    // Works on a copy, since each finishing effect erases itself from ActiveStatusDict and would
    // break a loop over the map. The copy is in type order and is walked backwards.
    for (const auto& [type, effect] : ActiveStatusDict) _tempActiveStatusList.push_back(effect);
    for (auto it = _tempActiveStatusList.rbegin(); it != _tempActiveStatusList.rend(); ++it) {
        StatusEffect* effect = it->get();
        if (!effect) continue;
        if (auto p = _activeStatusPriorityDict.find(effect->StatusType); p != _activeStatusPriorityDict.end()) {
            // Cleared before the effect ends, so no old priority can block a later application of
            // the type.
            p->second = 0;
        }
        effect->RemoveStatus();
    }
    _tempActiveStatusList.clear();
    // Entries whose effect object is gone never finish by themselves.
    std::erase_if(ActiveStatusDict, [](const auto& entry) { return !entry.second; });
}

bool StatusEffectEquip::IsBuffType(StatusEffectType type) {
    return type == StatusEffectType::AtkUp || type == StatusEffectType::DefUp || type == StatusEffectType::AtkDown ||
           type == StatusEffectType::DefDown;
}

// Anything that is not one of the four buff kinds becomes None, so callers test IsBuffType first.
StatusEffectEquip::BuffType StatusEffectEquip::ConvertToBuff(StatusEffectType type) {
    switch (type) {
        case StatusEffectType::AtkUp:
            return BuffType::AtkUp;
        case StatusEffectType::DefUp:
            return BuffType::DefUp;
        case StatusEffectType::AtkDown:
            return BuffType::AtkDown;
        case StatusEffectType::DefDown:
            return BuffType::DefDown;
        default:
            return BuffType::None;
    }
}

// The default covers AtkUp and also None, so None does not survive a round trip through the two
// conversions.
StatusEffectType StatusEffectEquip::ConvertFromBuff(BuffType type) {
    switch (type) {
        case BuffType::DefUp:
            return StatusEffectType::DefUp;
        case BuffType::AtkDown:
            return StatusEffectType::AtkDown;
        case BuffType::DefDown:
            return StatusEffectType::DefDown;
        default:
            return StatusEffectType::AtkUp;
    }
}

// Swaps up and down within the same stat, and None is treated like AtkUp. ApplyBuffOnThisCharacter
// uses the result to find the effect to cancel.
StatusEffectType StatusEffectEquip::GetReverseTypeBuff(BuffType type) {
    switch (type) {
        case BuffType::DefUp:
            return StatusEffectType::DefDown;
        case BuffType::AtkDown:
            return StatusEffectType::AtkUp;
        case BuffType::DefDown:
            return StatusEffectType::DefUp;
        default:
            return StatusEffectType::AtkDown;
    }
}

// Only the lists and the speed factor are registered; active effects and their priorities are
// built up at run time.
void StatusEffectEquip::Reflect(eng::TypeBuilder<StatusEffectEquip>& t) {
    t.Field("StatusEffectEquipList", &StatusEffectEquip::StatusEffectEquipList)
        .Field("ResistStatusList", &StatusEffectEquip::ResistStatusList)
        .Field("SpeedFactor", &StatusEffectEquip::SpeedFactor);
}

ENG_REGISTER(StatusEffectEquip, eng::Behaviour)

}  // namespace game
