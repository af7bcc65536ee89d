/*
 * Turns a fighter's settings into live stats and keeps its health, energy, facing and action.
 * InitializeCharacter runs on Awake and on each enable: it settles the level first, because the
 * stats are computed from it, then fills them from data, adds player bonuses and a carried
 * consumable, and joins the registry. Damage that empties health sets the Defeated action;
 * OnActionChange carries that to OnChangeState, which calls the controller's OnGetDefeated. Facing
 * and action should change through their setters, since listeners hear of changes only from there.
 */
#include "game/characters/Character.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/CharacterManager.h"
#include "game/combat/Ability.h"
#include "game/combat/AbilityHandle.h"
#include "game/core/DataManager.h"
#include "game/progression/ConsumableManager.h"
#include "game/stages/ComboCounter.h"
#include "game/stages/LevelManager.h"

namespace game {

void Character::SetCurrentFacing(CharacterFacing facing) {
    // Turning is done by negating the x scale, so a repeated call with the same facing would
    // mirror the fighter back.
    if (facing == _currentFacing) return;
    eng::Vector3 scale = transform().localScale();
    scale.x = -scale.x;
    transform().SetLocalScale(scale);
    if (CharacterAbilityHandle) CharacterAbilityHandle->FlipAllAbility();
    _currentFacing = facing;
    OnCharacterFlip.Raise(facing);
}

void Character::SetCharacterCurrentAction(ActionState state) {
    _currentAction = state;
    // Raised even when the state is unchanged, so the damage methods test for Defeated themselves
    // before setting it again.
    OnActionChange.Raise(state);
}

void Character::Awake() { InitializeCharacter(); }

void Character::SetUpLevel() {
    auto drawLevel = [this] {
        const int lowest = static_cast<int>(RandLevelBetween.x);
        const int highest = static_cast<int>(RandLevelBetween.y);
        // Levels 3 to 5 are drawn with Range(3, 6); fractions in RandLevelBetween are cut off by
        // the casts.
        Level = eng::Random::Range(lowest, highest + 1);
    };
    switch (CharacterType) {
        case CharacterTypes::Player:
            if (OverrideLevel) drawLevel();
            break;
        case CharacterTypes::Familiar: {
            DataManager* data = DataManager::TryGetInstance();
            if (!data) break;
            const int slot = data->ActivePlayerData.EquippedFamiliarId;
            // A negative slot means no familiar is equipped, and the stage level is used. If the
            // slot holds no item, Level keeps its value. OverrideLevel plays no part for
            // familiars.
            if (slot < 0) {
                if (LevelManager* level = LevelManager::TryGetInstance()) Level = level->StageLevel;
            } else if (const CollectibleItem* item = data->ActivePlayerData.GetItemBySlotId(slot)) {
                Level = item->Level;
            }
            break;
        }
        default:
            // A drawn level takes precedence over the stage's; without either, the authored Level
            // stays.
            if (OverrideLevel) {
                drawLevel();
            } else if (LevelManager* level = LevelManager::TryGetInstance()) {
                Level = level->StageLevel;
            }
            break;
    }
}

void Character::FillStatsFromData() {
    const CharacterData& data = *_data;
    // Both statuses get the same figures, while CharacterLayer is left as InitializeCharacter set
    // it. The caller must have checked _data.
    for (CharacterStatus* s : {&CurrentCharacterStatus, &CharacterStatusNormal}) {
        s->Speed = data.Speed;
        s->Strength = data.CalculateStrength(Level);
        s->Defense = data.CalculateDefense(Level);
        s->MaxHealth = data.CalculateHP(Level);
        s->MaxEnergy = data.MaxEnergy;
        s->CriticalRate = data.CalculateCriticalRate(Level);
        s->CriticalMultiplier = data.CalculateCriticalMultiplier(Level);
        s->StatusChanceMultiplier = data.CalculateStatusChance(Level);
    }
    CurrentHealth = CurrentCharacterStatus.MaxHealth;
    CurrentEnergy = 0;
}

void Character::AddPlayerBonuses() {
    DataManager* data = DataManager::TryGetInstance();
    if (!data) return;
    const WeaponStatus& e = data->ActivePlayerData.EquipmentStatus;
    const WeaponStatus& r = data->ActivePlayerData.RuneEquipStatus;
    // A scene without a stage run, or a run without a stage yet, gives no stage bonus.
    int bonusStr = 0;
    int bonusDef = 0;
    if (LevelManager* level = LevelManager::TryGetInstance(); level && level->Stage) {
        bonusStr = level->Stage->BonusStr;
        bonusDef = level->Stage->BonusDef;
    }
    // Bonuses are added onto the present values, so these must be free of earlier bonuses: own
    // strength 10, equipment 5, rune 2 and stage 3 give 20.
    CharacterStatus& s = CurrentCharacterStatus;
    s.Speed = e.Speed + r.Speed + s.Speed;
    s.Strength = e.Strength + r.Strength + s.Strength + bonusStr;
    s.Defense = e.Defense + r.Defense + s.Defense + bonusDef;
    s.MaxHealth = e.MaxHealth + r.MaxHealth + s.MaxHealth;
    s.MaxEnergy = e.MaxEnergy + r.MaxEnergy + s.MaxEnergy;
    s.CriticalRate = e.CriticalRate + r.CriticalRate + s.CriticalRate;
    s.CriticalMultiplier = e.CriticalMultiplier + r.CriticalMultiplier + s.CriticalMultiplier;
    s.StatusChanceMultiplier = e.StatusChanceMultiplier + r.StatusChanceMultiplier + s.StatusChanceMultiplier;
    // The whole-struct copy would also overwrite the layer, so it is set aside and put back.
    const int layer = CharacterStatusNormal.CharacterLayer;
    CharacterStatusNormal = s;
    CharacterStatusNormal.CharacterLayer = layer;
    CurrentHealth = s.MaxHealth;
}

void Character::ApplyCarriedConsumable() {
    ConsumableManager* consumables = ConsumableManager::TryGetInstance();
    if (!consumables) return;
    if (consumables->IsUseItem(ConsumableType::MaxHPUp)) {
        // A factor of 0.2 on a maximum of 500 adds 100, giving 600. This runs after the equipment
        // bonuses so that they count in the share, and CharacterStatusNormal stays without it.
        const int bonus = eng::Mathf::RoundToInt(consumables->GetEffectFactor() *
                                                 static_cast<float>(CurrentCharacterStatus.MaxHealth));
        CurrentCharacterStatus.MaxHealth += bonus;
        CurrentHealth = CurrentCharacterStatus.MaxHealth;
    }
    // The asset's energy, without equipment or runes; nothing to fill from without one.
    if (consumables->IsUseItem(ConsumableType::UltimateMax) && _data) CurrentEnergy = _data->MaxEnergy;
}

void Character::InitializeCharacter() {
    SetUpLevel();

    CharacterAnimator = GetComponent<eng::Animator>();
    _characterSpriteRenderer = GetComponent<eng::SpriteRenderer>();
    CharacterController = GetComponent<CharacterControllerBase>();
    CharacterAbilityHandle = GetComponent<AbilityHandle>();
    if (CharacterAbilityHandle) CharacterAbilityHandle->Initialize();

    const bool player = CharacterType == CharacterTypes::Player;
    if (player && !_data) {
        // Without data nothing rewrites the authored stats, and a second run would add the bonuses
        // again: 10 plus 5 would become 20 instead of 15. The first run therefore keeps a copy,
        // and each run starts from it.
        if (!_statusBeforeSetUp) {
            _statusBeforeSetUp = CurrentCharacterStatus;
            _normalStatusBeforeSetUp = CharacterStatusNormal;
        }
        CurrentCharacterStatus = *_statusBeforeSetUp;
        CharacterStatusNormal = *_normalStatusBeforeSetUp;
    }

    CurrentCharacterStatus.CharacterLayer = gameObject().layer;
    CharacterStatusNormal.CharacterLayer = gameObject().layer;

    if (_data) FillStatsFromData();

    if (CharacterType == CharacterTypes::Nature) {
        // A Nature character's ability is initialised directly, and such a character stays out of
        // the registry below.
        if (auto* ability = GetComponent<Ability>()) ability->Initialize();
    }

    if (player) {
        AddPlayerBonuses();
        ApplyCarriedConsumable();
    }

    if (CharacterType != CharacterTypes::Nature && !ExcludeFromActiveList) {
        if (CharacterManager* registry = CharacterManager::Instance()) registry->AddCharacter(this);
    }
}

void Character::GetDamage(int damage, DamageType damageType) {
    // Defeat is final for this method: later hits change neither health nor combo.
    if ((CharacterController && CharacterController->Invincible) || _currentAction == ActionState::Defeated) return;
    CurrentHealth = eng::Mathf::Clamp(CurrentHealth - damage, 0, CurrentCharacterStatus.MaxHealth);

    // Counts only enemy-attack damage to a fighter on the Enemy layer, and only if the counter's
    // type matches the moment asked about.
    auto countCombo = [this, damageType](ComboType when) {
        if (damageType != DamageType::EnemyAttack) return;
        if (gameObject().layer != eng::LayerMask::NameToLayer("Enemy")) return;
        ComboCounter* combo = ComboCounter::TryGetInstance();
        if (combo && combo->Type == when) combo->AddComboCounter();
    };
    // Counted before the health test, so the finishing blow counts as damage too.
    countCombo(ComboType::EveryDamage);
    if (CurrentHealth > 0) return;

    if (CharacterType == CharacterTypes::Player) {
        ConsumableManager* consumables = ConsumableManager::TryGetInstance();
        if (consumables && consumables->IsUseItem(ConsumableType::LastChance)) {
            // Health is 0 here after the clamp, so a factor of 0.5 on a maximum of 400 brings the
            // player back at 200.
            const int heal = eng::Mathf::RoundToInt(consumables->GetEffectFactor() *
                                                    static_cast<float>(CurrentCharacterStatus.MaxHealth));
            if (CharacterController) CharacterController->OnGetHeal(heal);
            else GetHeal(heal);
            // Used up before the health test, so the item is spent even if the heal rounds to 0.
            consumables->StopItemUse();
            if (CurrentHealth > 0) return;
        }
        LevelManager* level = LevelManager::TryGetInstance();
        if (level && level->PlayerCantBeDefeated) {
            GetHeal(1);
            if (CurrentHealth > 0) return;
        }
    }

    // Reached only when no rescue raised health above 0, so a saved player is not treated as
    // defeated.
    countCombo(ComboType::EveryDefeated);
    SetCharacterCurrentAction(ActionState::Defeated);
    if (CharacterManager* registry = CharacterManager::TryGetInstance(); registry && !ExcludeFromActiveList) {
        registry->RemoveCharacter(this);
    }
}

void Character::GetDamage(int damage) {
    // A second defeat would drop the loot, count the kill and report the quest again.
    if (_currentAction == ActionState::Defeated) return;
    // This overload tests neither Invincible nor the player's rescues, adds no combo and does not
    // clamp: 10 health less 25 leaves -15.
    CurrentHealth -= damage;
    if (CurrentHealth > 0) return;
    SetCharacterCurrentAction(ActionState::Defeated);
    if (CharacterManager* registry = CharacterManager::TryGetInstance(); registry && !ExcludeFromActiveList) {
        registry->RemoveCharacter(this);
    }
}

void Character::GetHeal(int healPoint) {
    CurrentHealth = eng::Mathf::Clamp(CurrentHealth + healPoint, 0, CurrentCharacterStatus.MaxHealth);
}

void Character::UpdateEnergy(int energyPoint) {
    LevelManager* level = LevelManager::TryGetInstance();
    // The lock holds energy still in both directions, gains as well as spending.
    if (level && level->LockUltimate) return;
    // Anything over the maximum is lost: 95 plus 10 with a maximum of 100 gives 100.
    CurrentEnergy = eng::Mathf::Clamp(CurrentEnergy + energyPoint, 0, CurrentCharacterStatus.MaxEnergy);
}

void Character::OnChangeState(ActionState state) {
    if (state == ActionState::Defeated && CharacterController) CharacterController->OnGetDefeated();
}

void Character::OnEnable() {
    // Repeated on each enable, so a fighter switched back on starts with fresh stats and full
    // health.
    InitializeCharacter();
    OnActionChange.Add(this, &Character::OnChangeState);
}

// Matches the Add in OnEnable; left subscribed, the next enable would make one defeat reach the
// controller twice.
void Character::OnDisable() { OnActionChange.Remove(this, &Character::OnChangeState); }

void Character::Reflect(eng::TypeBuilder<Character>& t) {
    // Binds authored settings and current values by name, along with two methods for healing and
    // energy.
    t.Field("ExcludeFromActiveList", &Character::ExcludeFromActiveList)
        .Field("Level", &Character::Level)
        .Field("OverrideLevel", &Character::OverrideLevel)
        .Field("RandLevelBetween", &Character::RandLevelBetween)
        .Field("CharacterType", &Character::CharacterType)
        .Field("_currentFacing", &Character::_currentFacing)
        .Field("CurrentCharacterStatus", &Character::CurrentCharacterStatus)
        .Field("CharacterStatusNormal", &Character::CharacterStatusNormal)
        .Field("CurrentHealth", &Character::CurrentHealth)
        .Field("CurrentEnergy", &Character::CurrentEnergy)
        .Field("_data", &Character::_data)
        .Method("GetHeal", &Character::GetHeal)
        .Method("UpdateEnergy", &Character::UpdateEnergy);
}

ENG_REGISTER(Character, eng::Behaviour)

}  // namespace game
