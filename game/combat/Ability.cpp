/*
 * Holds the shared part of a skill: a use state stepped every frame, an optional forward step and
 * the choice of a target. UseAbility enters InUse and may schedule MoveStep as a delayed call;
 * StopAbility and CancelAbility enter AfterUse, from which the next ProcessState returns to Idle.
 * The ids of waiting calls stay in a list until each one fires or OnDisable kills it.
 */
#include "game/combat/Ability.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Tweening.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/WalkableFloor.h"
#include "game/stages/CameraController.h"

namespace game {

void Ability::Awake() {
    if (eng::Transform* parent = transform().parent()) {
        // MoveStep adds this to the body's position to place the root.
        _diffToParent = parent->position() - transform().position();
    }
    Initialize();
}

void Ability::Initialize() {
    CurrentState = AbilityStates::Idle;
    // An owner that is already set is kept; only an empty one is looked up on this object.
    if (!_owner) _owner = GetComponent<Character>();
}

void Ability::SetOwner(Character* owner) { _owner = owner; }

void Ability::FlipFacing() {
    CurrentFacing = CurrentFacing == AbilityFacing::Right ? AbilityFacing::Left : AbilityFacing::Right;
}

void Ability::ProcessState() {
    switch (CurrentState) {
        case AbilityStates::Idle: Idle(); break;
        case AbilityStates::InUse: AbilityInUse(); break;
        case AbilityStates::AfterUse: AfterUseAbility(); break;
        // Charging has no work per frame and lasts until another call changes the state.
        case AbilityStates::Charge: break;
    }
}

void Ability::AfterUseAbility() { CurrentState = AbilityStates::Idle; }

void Ability::ChargeAbility() { CurrentState = AbilityStates::Charge; }

void Ability::UseAbility() {
    // Read anew at each use, because the active round decides the area. The delayed MoveStep
    // clamps against this snapshot.
    _moveAreaBounds = WalkableFloor::AreaOrZero();
    CurrentState = AbilityStates::InUse;
    // Both flags are needed for a shake at this point; ScreenShake alone does nothing here.
    if (ScreenShake && ShakeWithoutTarget) {
        if (CameraController* camera = CameraController::TryGetInstance()) camera->Shake(ShakeParameters);
    }
    if (MoveCharacter) {
        // The id is only known once the call exists, so the call finds itself by a shared slot.
        auto id = std::make_shared<int>(0);
        eng::Tween& step = eng::tween::DelayedCall(DelayMove, [this, id] {
            // Removed before the step runs, so the list names only calls that are still waiting.
            std::erase(_pendingMoveTweenIds, *id);
            MoveStep();
        });
        step.SetTarget(this);
        *id = step.id();
        // This remembers the latest use only. Two uses within DelayMove leave two ids in the list
        // but just the second one here.
        _moveDelayTweenId = *id;
        _pendingMoveTweenIds.push_back(*id);
    }
}

void Ability::MoveStep() {
    Character* owner = _owner.get();
    if (!owner) return;
    eng::Transform& body = transform();
    // Without speed the step is skipped, yet the clamping and the placing of the root below still
    // happen.
    if (owner->CurrentCharacterStatus.Speed > 0.0f) {
        const float step = CurrentFacing == AbilityFacing::Right ? MovePoint : -MovePoint;
        body.SetPosition(body.position() + eng::Vector3(step, 0.0f, 0.0f));
    }
    // Without a controller the width counts as 0, so the body's centre may reach the very edge.
    const float w = owner->CharacterController ? owner->CharacterController->ColliderSize().x : 0.0f;
    _clampedPos = body.position();
    // For an area from x -8 to 8 and a body 2 wide the limits are -7 and 7: a step of 1 from 6.5
    // reaches 7.5 and is pulled back to 7.
    _clampedPos.x = eng::Mathf::Clamp(_clampedPos.x, _moveAreaBounds.min().x + w / 2.0f,
                                      _moveAreaBounds.max().x - w / 2.0f);
    // The root goes first because moving a parent carries its children along; setting the body
    // last leaves it exactly on the clamped point.
    if (eng::Transform* root = body.parent()) root->SetPosition(_clampedPos + _diffToParent);
    body.SetPosition(_clampedPos);
}

void Ability::StopAbility() { CurrentState = AbilityStates::AfterUse; }

// The same as stopping in this base class. A forward step that is still waiting isn't cancelled by
// either.
void Ability::CancelAbility() { CurrentState = AbilityStates::AfterUse; }

void Ability::OnDisable() {
    // The waiting calls hold a plain pointer to this ability, so they must not outlive it.
    for (int id : _pendingMoveTweenIds) eng::tween::Kill(id);
    _pendingMoveTweenIds.clear();
}

namespace {

// A share of the maximum, not points: 50 of 200 gives 0.25 and ranks as weaker than 40 of 80 with
// 0.5.
float HealthRatio(const Character& c) {
    return static_cast<float>(c.CurrentHealth) / static_cast<float>(c.CurrentCharacterStatus.MaxHealth);
}

// The value a rule compares and whether it keeps the lower one.
float RuleValue(TargetAlgorithm rule, const Character& c) {
    const CharacterStatus& s = c.CurrentCharacterStatus;
    switch (rule) {
        case TargetAlgorithm::WeakestMaxHealth:
        case TargetAlgorithm::StrongestMaxHealth: return static_cast<float>(s.MaxHealth);
        case TargetAlgorithm::WeakestStrength:
        case TargetAlgorithm::StrongestStrength: return static_cast<float>(s.Strength);
        case TargetAlgorithm::WeakestDefense:
        case TargetAlgorithm::StrongestDefense: return static_cast<float>(s.Defense);
        // Both current health rules end up here.
        default: return HealthRatio(c);
    }
}

// A rule not named here keeps the lowest value.
bool KeepsStrongest(TargetAlgorithm rule) {
    return rule == TargetAlgorithm::StrongestMaxHealth || rule == TargetAlgorithm::StrongestCurrentHealth ||
           rule == TargetAlgorithm::StrongestStrength || rule == TargetAlgorithm::StrongestDefense;
}

}  // namespace

Character* Ability::ChooseTarget(const std::vector<Character*>& candidates) const {
    Character* chosen = nullptr;
    const bool strongest = KeepsStrongest(TargetType);
    for (Character* candidate : candidates) {
        // Skipped candidates can't win, so a list in which none passes gives null.
        if (!eng::IsAlive(candidate)) continue;
        if (!chosen) {
            chosen = candidate;
            continue;
        }
        const float kept = RuleValue(TargetType, *chosen);
        const float next = RuleValue(TargetType, *candidate);
        // The running choice stays only when strictly better: ties go to the later one.
        const bool keep = strongest ? kept > next : kept < next;
        // With strengths 5, 8 and 8 under StrongestStrength, the first 8 replaces the 5 and the
        // second 8 then replaces the first.
        if (!keep) chosen = candidate;
    }
    return chosen;
}

// The published names are separate from the members: _owner appears as Owner.
void Ability::Reflect(eng::TypeBuilder<Ability>& t) {
    t.Field("InputButtonName", &Ability::InputButtonName)
        .Field("SkillValue", &Ability::SkillValue)
        .Field("MaxConsecutiveAction", &Ability::MaxConsecutiveAction)
        .Field("AnimationHash", &Ability::AnimationHash)
        .Field("AnimationTag", &Ability::AnimationTag)
        .Field("UseFromAnywhere", &Ability::UseFromAnywhere)
        .Field("CurrentState", &Ability::CurrentState)
        .Field("CurrentFacing", &Ability::CurrentFacing)
        .Field("TargetType", &Ability::TargetType)
        .Field("Range", &Ability::Range)
        .Field("MinRange", &Ability::MinRange)
        .Field("MinHeight", &Ability::MinHeight)
        .Field("KnockbackForce", &Ability::KnockbackForce)
        .Field("ChargeableAbility", &Ability::ChargeableAbility)
        .Field("IsDurational", &Ability::IsDurational)
        .Field("Duration", &Ability::Duration)
        .Field("TargetLayerMask", &Ability::TargetLayerMask)
        .Field("ScreenShake", &Ability::ScreenShake)
        .Field("ShakeWithoutTarget", &Ability::ShakeWithoutTarget)
        .Field("ShakeParameters", &Ability::ShakeParameters)
        .Field("ScreenFlash", &Ability::ScreenFlash)
        .Field("FlashParameters", &Ability::FlashParameters)
        .Field("MoveCharacter", &Ability::MoveCharacter)
        .Field("MovePoint", &Ability::MovePoint)
        .Field("DelayMove", &Ability::DelayMove)
        .Field("ForceKnockback", &Ability::ForceKnockback)
        .Field("ForceStepBack", &Ability::ForceStepBack)
        .Field("AbilityParticle", &Ability::AbilityParticle)
        .Field("ParticlePosition", &Ability::ParticlePosition)
        .Field("Owner", &Ability::_owner);
}

ENG_REGISTER(Ability, eng::Behaviour)

}  // namespace game
