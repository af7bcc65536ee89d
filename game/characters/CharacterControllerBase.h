#pragma once
#include <memory>

#include "engine/anim/MaterialPropertyBlock.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "game/characters/AttackState.h"
#include "game/characters/ChargeState.h"
#include "game/characters/CharacterStatus.h"
#include "game/characters/DeadState.h"
#include "game/characters/KnockbackState.h"
#include "game/characters/MoveState.h"
#include "game/characters/StateMachine.h"
#include "game/combat/DamageArea.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;
class CharacterAudioController;
class DamagePopup;
class StatusUIController;

// Base of every fighter's controller, on the body next to its Character: the action state
// machine with the common states, requests to walk, attack and charge, the permit, the
// body box, the hit flash, and the one damage intake with knockback and invincibility.
class CharacterControllerBase : public eng::Behaviour {
public:
    using ForceDirection = DamageArea::ForceDirection;

    static constexpr int kInvincibleLayer = 22;  // hit volumes never target it
    static constexpr int kUltimateLayer = 23;    // invincibility never moves a body off it

    bool ControlPermited = true;
    bool Invincible = false;  // hits are ignored while set
    float CharacterMass = 1.0f;
    int HitUntilKnockback = 2;  // at least 1
    float InvincibleFrameDuration = 2.0f;
    float ChargeTimeMultiplier = 1.0f;
    bool UseColliderBounds = true;
    eng::Bounds CharacterBounds;
    eng::Vector3 BoundsOffset{0.0f, 0.0f, 0.0f};
    int TargetLayerMask = 0;
    int CurrentChargeLevel = 0;  // 0 to 3, read by the ability in use
    bool CantForceStepBack = false;

    // Set while the fighter stands in a no-knockback zone.
    bool NoKnockback() const { return _noKnockback; }
    void SetNoKnockback(bool value) { _noKnockback = value; }
    // Damage taken since the controller was last enabled.
    int DamageTakenCumulative() const { return _damageTakenCumulative; }
    void SetDamageTakenCumulative(int value) { _damageTakenCumulative = value; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    // Ends the knockback and the invincibility with the controller (see the .cpp).
    void OnDisable() override;

    virtual void Attack();
    virtual void ChargeAttack();
    virtual void MoveCharacter();
    virtual void OnGetDamagePercent(int percent);
    virtual void OnGetDamage(const CharacterStatus& attacker, float skillVal, float knockbackForce,
                             ForceDirection forceDirection);
    virtual void OnGetDamage(int damage);
    virtual void OnGetHeal(int heal);
    virtual void OnUpdateEnergy(int energyPoint);
    // Told on the attacker when one of its hits lands.
    virtual void OnHitTarget() {}
    virtual void KnockbackCharacter(float force, ForceDirection forceDirection);
    virtual void KnockbackCharacterWithoutIFrame(float force, ForceDirection forceDirection);
    virtual eng::Routine Knockback(float force, ForceDirection forceDirection);
    virtual eng::Routine InvincibleFrame(float duration);
    virtual void OnGetDefeated();
    virtual void RemoveTarget(bool revertCombatMode, bool resetTargetLayer);

    void StepBackCharacter(float force, ForceDirection forceDirection);
    void BlinkCharacter();
    // Empties the queue of follow-up states; the running one goes on.
    void ClearStateMachine() { _stateMachine.NextStateList.clear(); }

    eng::Vector3 ColliderMid() const;
    eng::Vector3 ColliderTop();
    eng::Vector3 ColliderBottom();
    eng::Vector3 ColliderRight();
    eng::Vector3 ColliderLeft();
    // The body box size; the authored CharacterBounds until the box was filled.
    eng::Vector3 ColliderSize();

    StateMachine& stateMachine() { return _stateMachine; }
    Character* character() const { return _character.get(); }
    DamagePopup* LastDamagePopup() const { return _damagePopup.get(); }
    float ChargeMeter() const { return _chargeAbility; }
    int HitCount() const { return _hitCount; }
    bool IsBlinking() const { return _isBlinking; }
    bool InKnockbackMotion() const { return _knockbackRoutine.running(); }
    bool InInvincibleFrames() const { return _iframeActive; }

    static void Reflect(eng::TypeBuilder<CharacterControllerBase>& t);

protected:
    // The three damage operations do nothing on an invincible or defeated fighter or
    // before the battle is ready.
    bool CanTakeDamage() const;
    // Everywhere is audible without a listener area in the scene.
    static bool Audible(const eng::Vector3& position);
    void ShowDamageNumber(int damage, bool critical, ForceDirection direction);
    // Steps 9 to 11 of a hit: bar, sound, then whether the hit may knock back.
    bool AfterDamage();
    void CommonKnockback(float force, ForceDirection forceDirection, bool withIFrame);
    bool RefusesForcedMovement() const;
    bool IsFrozen() const;
    void ClearFlash();
    void ApplyOverlay(const eng::Color& color);
    // A dropped permit withdraws the running action once.
    void HandlePermitDrop();
    void RefillBounds();
    void MoveBoundsToBody();
    // Puts the body at point (and the root at point plus the offset).
    void PlaceAt(const eng::Vector3& point);
    // Turns c to the side of towardX seen from fromX (right when level with it).
    static void FaceToward(Character& c, float fromX, float towardX);
    // Turns c along a walk from standX to goalX; standing on the goal's x, it keeps its side
    // unless it faced right of a goal on its left.
    static void FaceAlongWalk(Character& c, float standX, float goalX);
    // The end step of the invincibility: overlay cleared, hits taken again, the layer it
    // found given back (unless something moved the body off the invincible layer).
    void EndInvincibleFrames(int rememberedLayer, const eng::Color& rememberedColor);
    // Ends a running invincibility at once, as its own end step would.
    void EndRunningInvincibleFrames();
    bool StateAbove(int priority) const;

    int _hitCount = 0;
    eng::Ref<Character> _character;
    StateMachine _stateMachine;
    std::unique_ptr<AttackState> _attackState;
    std::unique_ptr<ChargeState> _chargeState;
    std::unique_ptr<MoveState> _moveState;
    std::unique_ptr<KnockbackState> _knockbackState;
    std::unique_ptr<DeadState> _deadState;
    eng::Ref<eng::Collider2D> _characterCollider;
    eng::Vector3 _colliderTop, _colliderBottom, _colliderRight, _colliderLeft;
    float _chargeAbility = 0.5f;
    eng::Ref<DamagePopup> _damagePopup;
    eng::Ref<StatusUIController> _statusUIController;
    eng::Ref<CharacterAudioController> _audioController;
    eng::RoutineHandle _knockbackRoutine;
    eng::Vector3 _diffToParent{0.0f, 0.0f, 0.0f};  // root position minus body position
    eng::Vector3 _boundsRelativePos{0.0f, 0.0f, 0.0f};
    eng::Bounds _characterBounds;
    eng::Bounds _moveAreaBounds;
    bool _currentControlPermit = false;
    eng::Ref<eng::SpriteRenderer> _characterSpriteRenderer;
    eng::RoutineHandle _iframeRoutine;
    eng::MaterialPropertyBlock _matBlock;
    float _blinkTimer = 0.0f;
    bool _isBlinking = false;
    int _colorShaderID = 0;
    int _alphaShaderID = 0;
    int _texShaderID = 0;

private:
    bool _noKnockback = false;
    int _damageTakenCumulative = 0;
    // What the running invincibility will restore, for an end forced by a disable.
    bool _iframeActive = false;
    int _iframeLayer = 0;
    eng::Color _iframeColor = eng::Color::white();
};

}  // namespace game
