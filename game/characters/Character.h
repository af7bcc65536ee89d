#pragma once
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/assets/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/characters/CharacterFacing.h"
#include "game/characters/CharacterStates.h"
#include "game/characters/CharacterStatus.h"
#include "game/characters/CharacterTypes.h"
#include "game/core/CharacterData.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class AbilityHandle;
class CharacterControllerBase;

// The data of one fighter on its body object: kind, level, facing, current action, stats,
// health and energy. Controllers decide how much damage a hit does; this only books it.
class Character : public eng::Behaviour {
public:
    using ActionState = CharacterStates::ActionState;
    enum class DamageType : int { None = 0, StatusEffect = 1, FriendAttack = 2, EnemyAttack = 3 };

    bool ExcludeFromActiveList = false;
    int Level = 1;
    bool OverrideLevel = false;
    eng::Vector2 RandLevelBetween{0.0f, 0.0f};  // lowest and highest level, both drawn
    CharacterTypes CharacterType = CharacterTypes::Familiar;

    eng::Event<CharacterFacing> OnCharacterFlip;
    eng::Ref<eng::Animator> CharacterAnimator;
    eng::Event<ActionState> OnActionChange;
    eng::Ref<CharacterControllerBase> CharacterController;
    eng::Ref<AbilityHandle> CharacterAbilityHandle;
    CharacterStatus CurrentCharacterStatus;  // with status effects
    CharacterStatus CharacterStatusNormal;   // as set up; effects restore from it
    int CurrentHealth = 0;
    int CurrentEnergy = 0;
    eng::AssetRef<CharacterData> _data;

    CharacterFacing CurrentFacing() const { return _currentFacing; }
    // Mirrors the body and turns the abilities on a change; the same facing does nothing.
    void SetCurrentFacing(CharacterFacing facing);
    ActionState CharacterCurrentAction() const { return _currentAction; }
    // Raises OnActionChange on every write, also of the same value.
    void SetCharacterCurrentAction(ActionState state);
    eng::SpriteRenderer* CharacterSpriteRenderer() const { return _characterSpriteRenderer.get(); }

    // Fresh stats, level and registry entry; runs at creation and at every enable.
    virtual void InitializeCharacter();
    void Awake() override;
    void Update() override {}
    // Books damage computed by a controller; nothing on an invincible or defeated fighter.
    virtual void GetDamage(int damage, DamageType damageType);
    // Plain removal of clones and tamed familiars; unclamped.
    virtual void GetDamage(int damage);
    virtual void GetHeal(int healPoint);
    // Ignored while the stage locks the ultimate.
    virtual void UpdateEnergy(int energyPoint);
    virtual void OnChangeState(ActionState state);
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(eng::TypeBuilder<Character>& t);

private:
    void SetUpLevel();
    void FillStatsFromData();
    void AddPlayerBonuses();
    void ApplyCarriedConsumable();

    CharacterFacing _currentFacing = CharacterFacing::Right;
    eng::Ref<eng::SpriteRenderer> _characterSpriteRenderer;
    ActionState _currentAction = ActionState::Idle;
    // Without _data the knight's bonuses go onto the stats he had before his first set-up,
    // so setting him up again (every enable) never adds them twice.
    std::optional<CharacterStatus> _statusBeforeSetUp;
    std::optional<CharacterStatus> _normalStatusBeforeSetUp;
};

}  // namespace game
