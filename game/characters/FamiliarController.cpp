/*
 * Drives a companion that walks to a station near its owner, widens its search to the whole floor
 * once an opponent enters its patrol box, and attacks in rows split by a cool-down.
 * InitializeFamiliar must have bound an owner and a station, or following and fighting are
 * skipped. Update searches, runs the timer and decides while the action is Idle; FixedUpdate takes
 * the steps while it is Move. Both go through CheckAbilityRange into Attack, which strikes at once
 * or hands over to a walking or charging routine. _isAttacking marks that hand-over, and whoever
 * ends the attack has to clear it.
 */
#include "game/characters/FamiliarController.h"

#include <cmath>
#include <span>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Physics2D.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/PatrolSearch.h"
#include "game/characters/WalkableFloor.h"
#include "game/combat/Ability.h"
#include "game/combat/AbilityHandle.h"
#include "game/progression/FamiliarEquip.h"
#include "game/stages/LevelManager.h"

namespace game {

namespace {

using Action = CharacterStates::ActionState;

constexpr float kArrival = 0.001f;
constexpr float kAttackSpot = 0.02f;
// Marks an ability without a height of its own. Attack compares with ==, which works because -1 is
// exact in a float.
constexpr float kNoMinHeight = -1.0f;
constexpr float kFullCharge = 3.0f;


bool BattleReady() {
    LevelManager* level = LevelManager::TryGetInstance();
    return !level || level->BattleReady;
}

// The patrol box is pushed half a unit inside the floor on the side where it sticks out.
}  // namespace

void FamiliarController::InitializeFamiliar(Character& owner) {
    Owner = &owner;
    _ownerFamiliarEquip = owner.GetComponent<FamiliarEquip>();
    _familiarStationTransform.reset();
    if (FamiliarEquip* equip = _ownerFamiliarEquip.get()) {
        _familiarStationTransform = Type == FamiliarType::Fly ? equip->FlyingStation : equip->GroundStation;
    }
    if (!_familiarStationTransform) {
        eng::Log::Warning("FamiliarController on '" + gameObject().name + "': the owner '" + owner.gameObject().name +
                          "' has no " + (Type == FamiliarType::Fly ? "FlyingStation" : "GroundStation") +
                          " in a FamiliarEquip; the familiar stays where it is. Give the owner a FamiliarEquip "
                          "with both stations.");
    }
}

void FamiliarController::Awake() {
    CharacterControllerBase::Awake();
    _currentControlPermit = ControlPermited;
    _attackCounter = MaxConsecutiveAttack;  // the row starts spent: the first attack waits for the cool-down
    _attackCoolDownTimer = AttackCoolDown;
    _moveTarget = Position();
    _combatMode = false;
    const eng::Transform* root = transform().parent();
    _diffToParent = root ? root->position() - Position() : eng::Vector3(0.0f, 0.0f, 0.0f);
}

void FamiliarController::OnEnable() {
    // Kept for the zone flag and the bars: a familiar taken back from the pool stands in no zone.
    CharacterControllerBase::OnEnable();
    PatrolArea.center = Position();
    FitPatrolAreaToFloor();
    _currentPatrolArea = PatrolArea;
}

void FamiliarController::FitPatrolAreaToFloor() {
    if (!WalkableFloor::TryGetInstance()) return;
    const eng::Bounds floor = WalkableFloor::AreaOrZero();
    const eng::Vector3 offset = PatrolSearch::OffsetIntoFloor(PatrolArea, floor);
    if (offset.x != 0.0f || offset.y != 0.0f) PatrolArea.center = Position() + offset;
}

void FamiliarController::OnDisable() {
    // A familiar disabled in mid-fight may still carry the floor-sized box. Without this the next
    // OnEnable, which resets the centre but takes the extents as they are, would store the whole
    // floor as the normal patrol size.
    PatrolArea = _currentPatrolArea;
    CharacterControllerBase::OnDisable();
}

eng::Vector3 FamiliarController::Position() const { return transform().position(); }

eng::Vector3 FamiliarController::StationPoint() const {
    const eng::Transform* station = _familiarStationTransform.get();
    if (!station) return Position();
    const eng::Vector3 p = station->position();
    return eng::Vector3(p.x, p.y, Position().z);
}

AbilityHandle* FamiliarController::Abilities() const {
    Character* c = _character.get();
    return c ? c->CharacterAbilityHandle.get() : nullptr;
}

Ability* FamiliarController::CurrentAbility() const {
    AbilityHandle* handle = Abilities();
    return handle ? handle->CurrentAbility.get() : nullptr;
}

bool FamiliarController::TargetIsOwner() const { return _target && _target.get() == Owner.get(); }

bool FamiliarController::WithinLeash() const {
    Character* owner = Owner.get();
    if (!owner) return false;
    return eng::Vector3::Distance(owner->transform().position(), Position()) < MaxDistanceToOwner;
}

// The bounds come from _moveAreaBounds, which in this class IdleAction and Attack refresh, so
// other callers work with the floor as it was then. In x the point keeps half a collider from
// either side: a floor from -10 to 10 and a width of 2 allow -9 to 9.
eng::Vector3 FamiliarController::ClampToMoveArea(eng::Vector3 point) {
    if (!WalkableFloor::TryGetInstance()) return point;  // no floor, nothing to stay inside
    const eng::Vector3 size = ColliderSize();
    point.x = eng::Mathf::Clamp(point.x, _moveAreaBounds.min().x + size.x / 2.0f, _moveAreaBounds.max().x - size.x / 2.0f);
    point.y = eng::Mathf::Clamp(point.y, _moveAreaBounds.min().y + size.y / 2.0f, _moveAreaBounds.max().y + size.y / 2.0f);
    return point;
}

eng::Vector3 FamiliarController::NearEdge(Character& target, float side) const {
    CharacterControllerBase* controller = target.CharacterController.get();
    if (!controller) return target.transform().position();
    return side != 1.0f ? controller->ColliderRight() : controller->ColliderLeft();
}

void FamiliarController::Update() {
    Character* c = _character.get();
    if (!c || !ControlPermited || !BattleReady()) return;
    // Without an owner and his station there is nobody to follow or to fight for.
    if (Owner && _familiarStationTransform) {
        if (_combatPermit) CheckTargetInPatrolArea();
        _attackCoolDownTimer += eng::Time::deltaTime();
        if (_target && (!_target->gameObject().activeInHierarchy() || !_combatPermit)) RemoveTarget(false, false);
        if (c->CharacterCurrentAction() == Action::Idle) IdleAction();
    }
    CharacterControllerBase::Update();
}

void FamiliarController::FixedUpdate() {
    CharacterControllerBase::FixedUpdate();
    Character* c = _character.get();
    if (!c || !ControlPermited || c->CharacterCurrentAction() != Action::Move) return;
    if (!Owner || !_familiarStationTransform) return;
    MoveAction();
}

bool FamiliarController::AnyCandidateInSlots() const {
    for (const auto& slot : _colliiderInsidePatrol) {
        const eng::Collider2D* col = slot.get();
        if (!col || &col->gameObject() == &gameObject()) continue;
        if (col->gameObject().GetComponent<Character>()) return true;
    }
    return false;
}

// Raises the alarm without choosing anyone: _target stays empty and IdleAction picks an ability
// first, since the ability decides which layers and which fighter suit it. Stretching PatrolArea
// to the floor's extents makes that later query search a floor-sized box.
void FamiliarController::CheckTargetInPatrolArea() {
    if (_target) return;
    PatrolArea.center = Position();
    const eng::Vector3 size = PatrolArea.size();
    const int hits = eng::Physics2D::OverlapBox(eng::Vector2(PatrolArea.center.x, PatrolArea.center.y),
                                                eng::Vector2(size.x, size.y), 0.0f, std::span(_colliiderInsidePatrol),
                                                TargetLayerMask);
    if (hits == 0 || !AnyCandidateInSlots() || !WithinLeash()) return;
    _combatMode = true;
    const eng::Bounds floor = WalkableFloor::AreaOrZero();
    PatrolArea.center = floor.center;
    PatrolArea.extents = floor.extents;
}

void FamiliarController::CheckAbilityTargetInPatrolArea(int targetLayer) {
    PatrolArea.center = Position();
    const eng::Vector3 size = PatrolArea.size();
    const int hits = eng::Physics2D::OverlapBox(eng::Vector2(PatrolArea.center.x, PatrolArea.center.y),
                                                eng::Vector2(size.x, size.y), 0.0f, std::span(_colliiderInsidePatrol),
                                                targetLayer);
    if (hits == 0 || !AnyCandidateInSlots() || !WithinLeash()) return;
    _tempCharacterInsidePatrol.clear();
    for (auto& slot : _colliiderInsidePatrol) {
        eng::Collider2D* col = slot.get();
        if (!col || &col->gameObject() == &gameObject()) continue;
        if (!col->gameObject().activeInHierarchy()) {
            slot.reset();
            continue;
        }
        Character* candidate = col->gameObject().GetComponent<Character>();
        if (candidate && (targetLayer & (1 << (candidate->gameObject().layer & 31))) != 0) {
            _tempCharacterInsidePatrol.push_back(candidate);
        }
    }
    Ability* ability = CurrentAbility();
    if (_tempCharacterInsidePatrol.empty() || !ability) return;
    _target = ability->ChooseTarget(_tempCharacterInsidePatrol);
}

// Makes a support ability current and looks for somebody to use it on. True means that an ability
// was picked, not that a target was found, so a caller that needs one must look at _target.
bool FamiliarController::SupportPick() {
    AbilityHandle* handle = Abilities();
    Character* owner = Owner.get();
    if (!handle || !owner) return false;
    const int layer = owner->gameObject().layer;
    if (!handle->AnyAbilityAtLayer(layer)) return false;
    Ability* support = handle->GetRandomAbilityAtLayer(layer);
    if (!support) return false;
    handle->CurrentAbility = support;
    CheckAbilityTargetInPatrolArea(support->TargetLayerMask);
    return true;
}

void FamiliarController::IdleAction() {
    // With no fight on, the familiar returns to its station first and looks for support work once
    // there. The base MoveCharacter is called rather than the override, so the override takes no
    // step here; FixedUpdate does the walking once the action is Move.
    if (!_combatMode && !_target && Owner) {
        _moveAreaBounds = WalkableFloor::AreaOrZero();
        _moveTarget = ClampToMoveArea(StationPoint());
        if (eng::Vector3::Distance(Position(), _moveTarget) >= kArrival) {
            CharacterControllerBase::MoveCharacter();
            return;
        }
        if (!SupportPick()) _moveTarget = Position();
        return;
    }
    if (_combatMode) {
        if (!WithinLeash()) {
            RemoveTarget(false, false);
            _combatMode = false;
            PatrolArea = _currentPatrolArea;
            return;
        }
        if (!_target) {
            AbilityHandle* handle = Abilities();
            Ability* ability = handle ? handle->GetRandomAbility(-1.0f, false) : nullptr;
            if (!ability) return;
            handle->CurrentAbility = ability;
            CheckAbilityTargetInPatrolArea(ability->TargetLayerMask);
            return;
        }
    }
    if (!_target) return;
    const eng::Vector3 size = ColliderSize();
    const eng::Vector3 p = Position();
    const eng::Vector3 reference = TargetIsOwner() ? StationPoint() : _target->transform().position();
    const bool outOfReach =
        eng::Mathf::Abs(reference.x - p.x) > size.x / 2.0f || eng::Mathf::Abs(reference.y - p.y) > size.y / 2.0f;
    // The ability is tried before walking. An immediate attack clears both _isAttacking and
    // _target, so MoveToTarget can be reached without a target and relies on its own null check.
    CheckAbilityRange();
    if (outOfReach && !_isAttacking) MoveToTarget();
}

void FamiliarController::MoveAction() {
    if (!_combatMode || !_target) {
        SupportPick();
        if (_target) {
            const float dy = eng::Mathf::Abs(_target->transform().position().y - Position().y);
            // A support target is served on the way if it is within a quarter of the leash in
            // height: with the default 8 that is less than 2 units. Otherwise the familiar keeps
            // heading for its station.
            if (dy < MaxDistanceToOwner * 0.25f) {
                CheckAbilityRange();
            } else {
                _moveTarget = StationPoint();
            }
        } else {
            _moveTarget = StationPoint();
        }
    } else {
        CheckAbilityRange();
        if (!_isAttacking) MoveToTarget();
    }
    if (eng::Vector3::Distance(Position(), _moveTarget) >= kArrival) MoveCharacter();
}

// Reach is measured sideways to the edge of an opponent's box that faces the familiar, so a wide
// target can be hit from farther off; for the owner it is measured to the station.
void FamiliarController::CheckAbilityRange() {
    if (_isAttacking || !_target) return;
    Ability* ability = CurrentAbility();
    Character* c = _character.get();
    if (!ability || !c) return;
    const eng::Vector3 p = Position();
    eng::Vector3 reference;
    if (!TargetIsOwner()) {
        const eng::Vector3 targetPos = _target->transform().position();
        const eng::Vector3 edge = NearEdge(*_target, eng::Mathf::Sign(targetPos.x - p.x));
        if (eng::Mathf::Abs(edge.x - p.x) > ability->Range) return;
        reference = targetPos;
    } else {
        reference = StationPoint();
        if (eng::Mathf::Abs(reference.x - p.x) > ability->Range) return;
    }
    if (!(eng::Mathf::Abs(reference.y - p.y) < MaxDistanceToOwner)) return;
    if (c->CharacterCurrentAction() != Action::Attack) LockFacingToTarget();
    // One call either attacks or reopens the row, not both. With a row of 2 and a cool-down of 2
    // seconds, the second attack brings the counter to 2 and the timer to 0; the first call after
    // more than 2 seconds sets the counter to 0, and a later call attacks.
    if (!_isAttacking && _attackCounter < MaxConsecutiveAttack) {
        Attack();
    } else if (_attackCounter >= MaxConsecutiveAttack && _attackCoolDownTimer > AttackCoolDown) {
        _attackCounter = 0;
    }
}

void FamiliarController::MoveToTarget() {
    if (!_target) return;
    Ability* ability = CurrentAbility();
    const float range = ability ? ability->Range : 0.0f;
    const eng::Vector3 size = ColliderSize();
    const eng::Vector3 p = Position();
    if (!TargetIsOwner()) {
        const eng::Vector3 targetPos = _target->transform().position();
        const float side = eng::Mathf::Sign(targetPos.x - p.x);
        const eng::Vector3 edge = NearEdge(*_target, side);
        // Close enough needs both axes: the edge inside the ability's range and the height within
        // half the collider. Otherwise the goal is the facing edge moved out by half the
        // familiar's width: a left edge at x 6 and a width of 2 give a goal of 5.
        if (eng::Mathf::Abs(edge.x - p.x) <= range && eng::Mathf::Abs(targetPos.y - p.y) < size.y / 2.0f) return;
        _moveTarget = eng::Vector3(edge.x, edge.y, p.z);
        // Stand beside the target, not inside it.
        _moveTarget.x += side != 1.0f ? size.x * 0.5f : -size.x * 0.5f;
    } else {
        const eng::Vector3 station = StationPoint();
        if (eng::Mathf::Abs(station.x - p.x) <= range && eng::Mathf::Abs(station.y - p.y) < size.y / 2.0f) return;
        _moveTarget = station;
    }
    MoveCharacter();
}

void FamiliarController::MoveCharacter() {
    CharacterControllerBase::MoveCharacter();
    Character* c = _character.get();
    if (!c) return;
    // The clamped goal is stored back, so a goal outside the floor turns into one that can be
    // reached; otherwise the arrival test below might never pass and the walk would go on.
    _moveTarget = ClampToMoveArea(_moveTarget);
    const float step = c->CurrentCharacterStatus.Speed * eng::Time::deltaTime();
    const eng::Vector3 next = eng::Vector3::MoveTowards(Position(), _moveTarget, step);
    PlaceAt(next);
    if (step > 1.0f && _target) {
        LockFacingToTarget();
    } else {
        FaceAlongWalk(*c, next.x, _moveTarget.x);
    }
    if (eng::Vector3::Distance(next, _moveTarget) <= kArrival) {
        if (State* current = _stateMachine.CurrentState()) current->Exit();
        _moveTarget = Position();
    }
}

// Once the row is full nothing changes here. Restarting the timer then would put off the end of
// the cool-down.
void FamiliarController::CountAttack() {
    if (_attackCounter < MaxConsecutiveAttack) {
        _attackCoolDownTimer = 0.0f;
        _attackCounter += 1;
    }
}

void FamiliarController::Attack() {
    _isAttacking = true;
    Ability* ability = CurrentAbility();
    if (!ability || !_target) {
        _isAttacking = false;
        return;
    }
    const eng::Vector3 p = Position();
    const eng::Vector3 targetPos = _target->transform().position();
    const float dx = targetPos.x - p.x;
    const bool anyHeight = ability->MinHeight == kNoMinHeight;
    // Without a set height the familiar aims two thirds of its own collider height below the
    // target's position: a height of 3 gives 3 / -1.5 = -2.
    const float height = anyHeight ? ColliderSize().y / -1.5f : ability->MinHeight;
    eng::Vector3 spot(p.x, targetPos.y + height, p.z);
    // Inside the range x stays as it is; outside, the spot lies one range away on the near side.
    // From x 3 with a range of 4 and a target at 10, dx is 7 and the spot is 10 - 4 = 6.
    if (eng::Mathf::Abs(dx) > ability->Range) {
        spot.x = eng::Mathf::Sign(dx) == 1.0f ? targetPos.x - ability->Range : targetPos.x + ability->Range;
    }
    _moveAreaBounds = WalkableFloor::AreaOrZero();
    spot = ClampToMoveArea(spot);
    _moveTarget = spot;
    const bool arrived = eng::Mathf::Abs(spot.x - p.x) < kAttackSpot &&
                         (anyHeight || eng::Mathf::Abs(spot.y - p.y) < kAttackSpot);
    if (arrived) {
        if (ability->ChargeableAbility) {
            ChargingAbility = StartRoutine(ChargeAndAttack());
            return;
        }
        // The goal is set back to where the familiar stands, which cancels the walk to the spot.
        // The facing is set while _target still exists, as RemoveTarget below drops it.
        _moveTarget = p;
        LockFacingToTarget();
        CountAttack();
        _isAttacking = false;
        CharacterControllerBase::Attack();
        RemoveTarget(false, false);
        return;
    }
    if (eng::Mathf::Abs(spot.x - p.x) <= ability->Range) _moveTarget.x = p.x;  // only the height is corrected
    CharacterControllerBase::MoveCharacter();
    StartRoutine(MoveAndAttack());
}

eng::Routine FamiliarController::MoveAndAttack() {
    // The distance is tested before the action, since MoveCharacter leaves the running state on
    // arrival and the action may no longer be Move. A Move that ends earlier was interrupted: the
    // attack is given up and _isAttacking cleared, so that a new one can start.
    while (eng::Vector3::Distance(Position(), _moveTarget) >= kArrival) {
        Character* c = _character.get();
        if (!c || c->CharacterCurrentAction() != Action::Move) {
            _isAttacking = false;
            _moveTarget = Position();
            co_return;
        }
        MoveCharacter();
        co_await eng::NextFrame{};
    }
    Ability* ability = CurrentAbility();
    if (ability && ability->ChargeableAbility) {
        // _isAttacking stays set across the hand-over; ChargeAndAttack clears it.
        ChargingAbility = StartRoutine(ChargeAndAttack());
        co_return;
    }
    if (_attackCounter < MaxConsecutiveAttack) _attackCounter += 1;
    _isAttacking = false;
    _moveTarget = Position();
    _attackCoolDownTimer = 0.0f;
    LockFacingToTarget();
    CharacterControllerBase::Attack();
    RemoveTarget(false, false);
}

eng::Routine FamiliarController::ChargeAndAttack() {
    _chargeAbility = 0.0f;
    LockFacingToTarget();
    // Each frame asks for the charge again until it reaches 3.0. This routine does not raise
    // _chargeAbility after the reset, so the loop depends on the charge itself for its progress.
    while (_chargeAbility < kFullCharge) {
        ChargeAttack();
        Character* c = _character.get();
        // A charge refused (a stronger state runs) would otherwise be asked for forever.
        if (!c || c->CharacterCurrentAction() != Action::Charge) {
            _isAttacking = false;
            co_return;
        }
        co_await eng::NextFrame{};
    }
    _moveTarget = Position();
    // Counted before the last check, so a charge cut off in its final frame still uses up one
    // attack of the row, whereas one that ends inside the loop does not.
    CountAttack();
    Character* c = _character.get();
    if (!c || _stateMachine.CurrentState() != _chargeState.get() || c->CharacterCurrentAction() != Action::Charge) {
        _isAttacking = false;  // a charge ended from outside must not leave the familiar waiting for it
        co_return;
    }
    _chargeState->Exit();
    // The charge may overshoot by part of a frame: 3.02 is floored to 3, and the clamp keeps the
    // level within 0 to 3.
    CurrentChargeLevel = eng::Mathf::Clamp(static_cast<int>(std::floor(_chargeAbility)), 0, 3);
    _isAttacking = false;
    CharacterControllerBase::Attack();
    if (eng::Animator* animator = c->CharacterAnimator.get()) animator->SetBool("IsCharge", false);
    RemoveTarget(false, false);
}

void FamiliarController::LockFacingToTarget() {
    Character* c = _character.get();
    if (!_target || !c) return;
    FaceToward(*c, Position().x, _target->transform().position().x);
}

void FamiliarController::OnGetDamage(const CharacterStatus& attacker, float skillVal, float knockbackForce,
                                     ForceDirection forceDirection) {
    CharacterControllerBase::OnGetDamage(attacker, skillVal, knockbackForce, forceDirection);
    if (!_target) {
        // A hit makes the familiar look over the whole floor around itself.
        const eng::Bounds floor = WalkableFloor::AreaOrZero();
        PatrolArea.center = floor.center;
        PatrolArea.extents = floor.extents;
    }
    // With HitUntilKnockback at 3, hit counts of 3, 6 and 9 break the attack; the Max avoids a
    // division by zero when it is 0. A stopped routine can no longer clear _isAttacking, so it is
    // done here. MoveAndAttack has no stored handle and gives up by itself when the action is no
    // longer Move.
    if (_hitCount % eng::Mathf::Max(1, HitUntilKnockback) == 0) {
        if (ChargingAbility.running()) StopRoutine(ChargingAbility);
        _isAttacking = false;
    }
}

// The target goes in every case, the rest by flag. After an attack both flags are false, so a
// familiar in combat mode stays in it and IdleAction picks a fresh random ability and target.
void FamiliarController::RemoveTarget(bool revertCombatMode, bool resetTargetLayer) {
    CharacterControllerBase::RemoveTarget(revertCombatMode, resetTargetLayer);
    _target.reset();
    if (resetTargetLayer) {
        for (auto& slot : _colliiderInsidePatrol) slot.reset();
    }
    if (revertCombatMode) _combatMode = false;
}

void FamiliarController::Reflect(eng::TypeBuilder<FamiliarController>& t) {
    t.Field("Owner", &FamiliarController::Owner)
        .Field("Type", &FamiliarController::Type)
        .Field("MaxDistanceToOwner", &FamiliarController::MaxDistanceToOwner)
        .Field("PatrolArea", &FamiliarController::PatrolArea)
        .Field("MaxConsecutiveAttack", &FamiliarController::MaxConsecutiveAttack)
        .Field("AttackCoolDown", &FamiliarController::AttackCoolDown)
        .Method("ChangeCombatPermit", &FamiliarController::ChangeCombatPermit);
}

ENG_REGISTER(FamiliarController, CharacterControllerBase)

}  // namespace game
