#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/AbilityFacing.h"
#include "game/combat/AbilityStates.h"
#include "game/combat/TargetAlgorithm.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;

// Base of every skill: what all kinds share and the use state the fighter's action states
// drive (attack: use, then stop; charge: charge). Kinds override the virtual steps.
class Ability : public eng::Behaviour {
public:
    std::string InputButtonName;
    float SkillValue = 1.0f;
    int MaxConsecutiveAction = 1;
    int AnimationHash = 1;                 // written into the animator's "AttackHash"
    std::string AnimationTag = "Attack";  // "Ultimate" selects the ultimate trigger
    bool UseFromAnywhere = false;
    AbilityStates CurrentState = AbilityStates::Idle;
    AbilityFacing CurrentFacing = AbilityFacing::Right;
    TargetAlgorithm TargetType = TargetAlgorithm::WeakestCurrentHealth;
    float Range = 0.0f;
    float MinRange = 0.0f;  // nearest distance an AI stands from its target to use it
    float MinHeight = -1.0f;
    float KnockbackForce = 0.0f;
    bool ChargeableAbility = false;
    bool IsDurational = false;  // the attack ends after Duration, not after the clip
    float Duration = 0.0f;
    int TargetLayerMask = 0;
    bool ScreenShake = false;
    bool ShakeWithoutTarget = false;
    eng::Vector3 ShakeParameters{1.5f, 0.5f, 1.0f};  // amplitude gain, seconds, frequency gain
    bool ScreenFlash = false;
    eng::Vector2 FlashParameters{0.2f, 0.2f};
    bool MoveCharacter = false;  // step forward by MovePoint, DelayMove seconds after use
    float MovePoint = 0.0f;
    float DelayMove = 0.0f;
    bool ForceKnockback = false;
    bool ForceStepBack = false;
    eng::Ref<eng::ParticleSystem> AbilityParticle;
    eng::Vector3 ParticlePosition{0.0f, 0.0f, 0.0f};

    Character* Owner() const { return _owner.get(); }
    void SetOwner(Character* owner);

    // Creation: the offset to the root, then Initialize.
    void Awake() override;
    void Update() override { ProcessState(); }
    virtual void Initialize();
    virtual void FlipFacing();
    virtual void InputHandle() {}
    virtual void ProcessState();
    virtual void Idle() {}
    virtual void AbilityInUse() {}
    virtual void AfterUseAbility();
    virtual void ChargeAbility();
    virtual void UseAbility();
    virtual void StopAbility();
    virtual void CancelAbility();
    // Cancels every step still waiting.
    void OnDisable() override;
    // Folds the candidates first to last; on equal values the later one wins. None for none.
    virtual Character* ChooseTarget(const std::vector<Character*>& candidates) const;

    int MoveDelayTweenId() const { return _moveDelayTweenId; }

    static void Reflect(eng::TypeBuilder<Ability>& t);

protected:
    eng::Vector3 _diffToParent{0.0f, 0.0f, 0.0f};  // root position minus body position
    eng::Vector3 _clampedPos{0.0f, 0.0f, 0.0f};
    eng::Bounds _moveAreaBounds;
    int _moveDelayTweenId = 0;

private:
    void MoveStep();

    eng::Ref<Character> _owner;
    // Each use schedules its own step; all of them go when the ability is disabled.
    std::vector<int> _pendingMoveTweenIds;
};

}  // namespace game
