#pragma once
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/CharacterEmoticon.h"
#include "game/characters/CharacterFacing.h"
#include "game/characters/DashState.h"
#include "game/characters/FootCollider.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The knight's controller: turns the touch input into walking, dashing, attack combos,
// hold-charges and the ultimate; gains energy with every hit he lands; his defeat ends
// the stage as lost.
class PlayerController : public CharacterControllerBase {
public:
    float ComboInputCutLimit = 0.3f;  // queued follow-ups are dropped this long after the last press
    eng::Ref<FootCollider> Foot;
    eng::Ref<CharacterEmoticon> PlayerEmoticon;
    int EnergyPointPerHit = 10;
    float MaxDashPoint = 3.0f;
    float UseDashPoint = 1.0f;
    float DashRecoverSpeed = 1.0f;  // dash points per second
    eng::Ref<eng::GameObject> DashParticle;
    eng::Ref<eng::GameObject> ThrustParticle;
    eng::Ref<eng::GameObject> WalkParticle;
    eng::Ref<eng::ParticleSystem> ChargeParticle;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override { CharacterControllerBase::LateUpdate(); }

    void Attack() override;
    void ChargeAttack() override;
    void MoveCharacter() override;
    void OnUpdateEnergy(int energyPoint) override;
    void OnHitTarget() override;
    void OnGetDefeated() override;

    // Walks the knight to a point (no clamping); onComplete runs once on arrival.
    void MoveToward(const eng::Vector3& targetPos, std::function<void()> onComplete);
    void FlipDashParticle(CharacterFacing currentFacing);
    // The first entry of the ability set that is exactly an UltimateAbility, -1 for none.
    int GetUltimateAbilityIndex() const;

    float CurrentDashPoint() const { return _currentDashPoint; }
    void SetCurrentDashPoint(float value) { _currentDashPoint = value; }
    bool IsCharging() const { return _isCharging; }
    float InputTimer() const { return _inputTimer; }

    static void Reflect(eng::TypeBuilder<PlayerController>& t);

private:
    void ComboWindow();
    void Dash();
    void Charge();
    void EndCharge();
    void SetChargeParticle(bool on);
    void PlaySound(const std::string& name) const;
    // Whether the ability set's entry i may be used now; false cancels the whole attack.
    bool PassesUltimateChecks(int index) const;
    eng::Routine WalkTo(eng::Vector3 targetPos);

    float _inputTimer = 0.0f;
    bool _chargeAttack = false;
    eng::Vector3 _clampedPos{0.0f, 0.0f, 0.0f};
    std::unique_ptr<DashState> _dashState;
    float _currentDashPoint = 0.0f;
    int _ultimateAbilityIndex = -1;
    eng::RoutineHandle _moveRoutine;
    std::function<void()> _onArrive;
    bool _isCharging = false;
};

}  // namespace game
