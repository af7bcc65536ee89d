/*
 * Runs a boss as a loop of spotting, choosing, approaching and striking, driven by the character's
 * current action. Update scans for fighters and, in Idle, lets IdleAction patrol or pick an
 * ability and a target; FixedUpdate walks while the action is Move. CheckAbilityRange turns a
 * target within reach into Attack, which strikes at once or hands over to the MoveAndAttack or
 * ChargeAndAttack routine. _isAttacking keeps a second attack from starting meanwhile, and
 * _attackCounter, read through InCombo, decides whether the target is kept for the next blow.
 */
#include "game/characters/BossController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Tweening.h"
#include "game/characters/Character.h"
#include "game/characters/WalkableFloor.h"
#include "game/combat/Ability.h"
#include "game/combat/AbilityHandle.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/core/PointTools.h"
#include "game/stages/EnemySpawnerManager.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/LevelManager.h"

namespace game {

namespace {

// One arrival distance for MoveAction, MoveCharacter and the MoveAndAttack loop, so they agree on
// when a walk is over.
constexpr float kArrival = 0.001f;
using Action = Character::ActionState;

}  // namespace

// Null when the character or its ability handle is gone; the two lookups below pass that on, so
// callers test a single pointer.
AbilityHandle* BossController::Handle() const {
    Character* c = _character.get();
    return c ? c->CharacterAbilityHandle.get() : nullptr;
}

Ability* BossController::CurrentAbility() const {
    AbilityHandle* handle = Handle();
    return handle ? handle->CurrentAbility.get() : nullptr;
}

Ability* BossController::Ultimate() const {
    AbilityHandle* handle = Handle();
    return handle ? handle->UltimateAbility.get() : nullptr;
}

void BossController::SetSpriteWhite() {
    if (_characterSpriteRenderer) _characterSpriteRenderer->color = eng::Color::white();
}

void BossController::Awake() {
    CharacterControllerBase::Awake();
    _attackCounter = 0;
    _idleTimer = 0.0f;
    _attackCoolDownTimer = 0.0f;
    _moveTarget = transform().position();
    _currentControlPermit = ControlPermited;
    if (eng::Transform* root = transform().parent()) _diffToParent = root->position() - transform().position();
    _combatMode = false;
}

void BossController::OnEnable() {
    CharacterControllerBase::OnEnable();
    // Paired with the removal in OnDisable: subscribed twice, FlipWalkParticle would toggle twice
    // on one turn and end where it began.
    if (Character* c = _character.get()) c->OnCharacterFlip.Add(this, &BossController::FlipWalkParticle);
    _isDefeated = false;
    if (LevelManager* level = LevelManager::TryGetInstance(); level && level->BattleReady) ControlPermited = true;
    _currentControlPermit = ControlPermited;

    // Unlike an enemy's, an oversized box is kept: it is only pushed back onto the floor.
    const eng::Vector3 position = transform().position();
    // Both areas start centred on the boss, but only PatrolArea is shifted onto the floor.
    PatrolExcludeArea.center = position;
    PatrolArea.center = position;
    const eng::Vector3 offset =
        PatrolSearch::HasFloor() ? PatrolSearch::OffsetIntoFloor(PatrolArea, WalkableFloor::AreaOrZero()) : eng::Vector3();
    if (offset != eng::Vector3(0.0f, 0.0f, 0.0f)) PatrolArea.center = position + offset;
    // Saved after the shift, because combat re-centres PatrolArea and OnDisable puts this copy
    // back.
    _currentPatrolArea = PatrolArea;

    // Starts with the cool-down already served, so the first ultimate waits on health;
    // UltimateReady compares with >, which the time added by the first Update satisfies.
    _ultimateTimer = UltimateCooldown;
    _hitCount = 0;
    _attackInSamePlaceCounter = 0;
    SetSpriteWhite();
    _stateMachine.SetCurrentState(nullptr);
    if (Character* c = _character.get()) c->SetCharacterCurrentAction(Action::Idle);
    RemoveTarget(false, false);
    PatrolSearch::Clear(_colliiderInsidePatrol);
    _combatMode = false;
}

void BossController::Update() {
    // Without control the two cool-down timers stand still as well.
    if (!ControlPermited) return;
    if (!_isDefeated) CheckTargetInPatrolArea();
    const float dt = eng::Time::deltaTime();
    _attackCoolDownTimer += dt;
    _ultimateTimer += dt;
    if (_character && _character->CharacterCurrentAction() == Action::Idle) IdleAction();
    CharacterControllerBase::Update();
}

void BossController::FixedUpdate() {
    CharacterControllerBase::FixedUpdate();
    if (ControlPermited && _character && _character->CharacterCurrentAction() == Action::Move) MoveAction();
}

void BossController::CollectCandidates() {
    // Rebuilt for each search, since these plain pointers keep no fighter alive.
    _tempCharacterInsidePatrol.clear();
    for (const auto& slot : _colliiderInsidePatrol) {
        Character* found = PatrolSearch::Counting(slot, gameObject());
        // A left-over slot may hold a fighter that has left the scene since.
        if (found && found->gameObject().activeInHierarchy()) _tempCharacterInsidePatrol.push_back(found);
    }
}

void BossController::CheckTargetInPatrolArea() {
    // Scanning goes on only while no target is held. A find sets combat mode and _mainTarget;
    // _target waits for the ability picked in IdleAction.
    if (_target) return;
    if (PatrolSearch::Query(PatrolArea.center, PatrolArea.size(), _colliiderInsidePatrol, TargetLayerMask) == 0) return;
    if (!PatrolSearch::AnyCounting(_colliiderInsidePatrol, gameObject()) || _isDefeated) return;
    _combatMode = true;
    CollectCandidates();
    if (!_tempCharacterInsidePatrol.empty()) _mainTarget = _tempCharacterInsidePatrol.front();
    PatrolSearch::CoverFloor(PatrolArea);
}

// With HPUltimateThreshold 70 and a maximum health of 1000 the threshold is 700, so 700 health
// qualifies and 701 does not. The timer must be above, not at, UltimateCooldown.
bool BossController::UltimateReady() const {
    // A boss without an ultimate never has one ready.
    if (!Ultimate()) return false;
    LevelManager* level = LevelManager::TryGetInstance();
    if (level && level->LockUltimate) return false;
    Character* c = _character.get();
    if (!c) return false;
    const int threshold = eng::Mathf::RoundToInt(static_cast<float>(HPUltimateThreshold) / 100.0f *
                                                 static_cast<float>(c->CurrentCharacterStatus.MaxHealth));
    return threshold >= c->CurrentHealth && _ultimateTimer > UltimateCooldown;
}

// Called after an attack whatever the ability was, so the test keeps ordinary blows from
// restarting the ultimate's cool-down.
void BossController::ResetUltimate() {
    Ability* ultimate = Ultimate();
    if (ultimate && CurrentAbility() == ultimate) _ultimateTimer = 0.0f;
}

// Out of combat the boss patrols once it has idled long enough. In combat without a target it
// picks an ability first, then a target from that ability's layers. With a target it closes in or
// attacks.
void BossController::IdleAction() {
    const float dt = eng::Time::deltaTime();
    _idleTimer += dt;
    _comboTimer += dt;
    Ability* current = CurrentAbility();
    // A combo left waiting longer than ComboCutLimit is closed by filling the counter: with a
    // maximum of 3 and one blow struck, 1 becomes 3, InCombo turns false and the next blow has to
    // wait for AttackCoolDown.
    if (_comboTimer > ComboCutLimit && InCombo() && current) {
        _comboTimer = 0.0f;
        _attackCounter = current->MaxConsecutiveAction;
        RemoveTarget(false, false);
    }
    if (!_combatMode) {
        if (!_target && _idleTimer > PatrolIdleTime && !StayInPlace) {
            const eng::Vector3 point = PointTools::GetRandomPosInsideSquare(
                PatrolArea.center, PatrolArea.size(), PatrolExcludeArea.center, PatrolExcludeArea.size());
            _moveTarget = eng::Vector3(point.x, point.y, 0.0f);
            // The qualified call bypasses this class's override, so the steps toward _moveTarget
            // are left to MoveAction.
            CharacterControllerBase::MoveCharacter();
            return;
        }
    } else if (!_target) {
        // After MaxAttackInSamePlace attacks from one spot the boss steps aside instead of picking
        // again; StayInPlace lifts that limit.
        if (_attackInSamePlaceCounter < MaxAttackInSamePlace || StayInPlace) {
            AbilityHandle* handle = Handle();
            if (!handle) return;
            // Without a main target -1 is passed, a value no real distance can have.
            const float distX =
                _mainTarget ? eng::Mathf::Abs(_mainTarget->transform().position().x - transform().position().x) : -1.0f;
            handle->CurrentAbility = UltimateReady() ? Ultimate() : handle->GetRandomAbility(distX, false);
            // The mask belongs to the ability, so the search must follow the pick. A target found
            // here is acted on in a later idle pass.
            if (Ability* picked = handle->CurrentAbility.get()) CheckAbilityTargetInPatrolArea(picked->TargetLayerMask);
            return;
        }
        _attackInSamePlaceCounter = 0;
        const eng::Vector3 p = transform().position();
        // A random point up to 3 units away on each axis: from (10, 4), x falls between 7 and 13
        // and y between 1 and 7.
        _moveTarget = eng::Vector3(eng::Random::Range(p.x - 3.0f, p.x + 3.0f), eng::Random::Range(p.y - 3.0f, p.y + 3.0f), 0.0f);
        CharacterControllerBase::MoveCharacter();
        return;
    }
    if (!_target) return;
    current = CurrentAbility();
    if (current && !current->UseFromAnywhere) {
        const eng::Vector3 size = ColliderSize();
        const eng::Vector3 t = _target->transform().position();
        const eng::Vector3 p = transform().position();
        // With a 2 by 3 collider this means a target more than 1 unit away across, or 1.5 up or
        // down. The boss may still strike if the range allows, and walks only when no attack began
        // and no combo is under way.
        if (eng::Mathf::Abs(t.x - p.x) > size.x / 2.0f || eng::Mathf::Abs(t.y - p.y) > size.y / 2.0f) {
            CheckAbilityRange();
            if (!_isAttacking && !InCombo()) MoveToTarget();
            return;
        }
    }
    CheckAbilityRange();
}

void BossController::CheckAbilityTargetInPatrolArea(int targetLayer) {
    PatrolArea.center = _combatMode ? PatrolSearch::FloorCenter(transform().position()) : transform().position();
    if (PatrolSearch::Query(PatrolArea.center, PatrolArea.size(), _colliiderInsidePatrol, targetLayer) == 0) {
        // Filling the counter makes the next idle pass step aside rather than search again from
        // here, unless StayInPlace is set.
        _attackInSamePlaceCounter = MaxAttackInSamePlace;
        return;
    }
    if (!PatrolSearch::AnyCounting(_colliiderInsidePatrol, gameObject()) || _isDefeated) return;
    CollectCandidates();
    Ability* current = CurrentAbility();
    if (!_tempCharacterInsidePatrol.empty() && current) _target = current->ChooseTarget(_tempCharacterInsidePatrol);
}

// Gives the edge of the target's collider that faces the boss, with side 1 for a target to the
// right. For a boss at x 0 and a target at 5 whose left edge is 4.5, the result is 4.5. The caller
// must already hold a target, as it is not tested here.
eng::Vector3 BossController::NearEdge(float& side) const {
    Character* target = _target.get();
    const eng::Vector3 t = target->transform().position();
    side = eng::Mathf::Sign(t.x - transform().position().x);
    CharacterControllerBase* other = target->CharacterController.get();
    if (!other) return t;
    return side != 1.0f ? other->ColliderRight() : other->ColliderLeft();
}

void BossController::CheckAbilityRange() {
    if (_isAttacking || !_target) return;
    AbilityHandle* handle = Handle();
    if (!handle) return;
    // An ultimate picked earlier may have lost its conditions by now, for instance through healing
    // or a level lock, so a random pick replaces it before the range is judged.
    if (handle->CurrentAbility && handle->CurrentAbility.get() == Ultimate() && !UltimateReady()) {
        handle->CurrentAbility = handle->GetRandomAbility(-1.0f, false);
    }
    Ability* ability = CurrentAbility();
    if (!ability) return;
    float s = 0.0f;
    const eng::Vector3 edge = NearEdge(s);
    const eng::Vector3 p = transform().position();
    const float d = eng::Mathf::Abs(edge.x - p.x);
    const float h = ColliderSize().y;
    if (!ability->UseFromAnywhere) {
        if (d > ability->Range) return;
        // A running combo skips the height test, so a target moving up or down does not break the
        // sequence.
        if (eng::Mathf::Abs(_target->transform().position().y - p.y) >= h / 2.0f && !InCombo()) return;
    } else if (d > ability->Range) {
        if (!InCombo()) MoveToTarget();
        return;
    }
    if (_character->CharacterCurrentAction() != Action::Attack) LockFacingToTarget();
    // With a maximum of 3, counters 0 to 2 attack. At 3 the counter returns to 0 once the
    // cool-down has passed, and the attack itself waits for a later call.
    if (!_isAttacking && _attackCounter < ability->MaxConsecutiveAction) {
        Attack();
    } else if (_attackCounter >= ability->MaxConsecutiveAction && _attackCoolDownTimer > AttackCoolDown) {
        _attackCounter = 0;
    }
}

void BossController::MoveToTarget() {
    if (!_target) return;
    Ability* ability = CurrentAbility();
    float s = 0.0f;
    const eng::Vector3 edge = NearEdge(s);
    const eng::Vector3 p = transform().position();
    const eng::Vector3 size = ColliderSize();
    const float d = eng::Mathf::Abs(edge.x - p.x);
    const float range = ability ? ability->Range : 0.0f;
    if (d <= range && eng::Mathf::Abs(_target->transform().position().y - p.y) < size.y / 2.0f) return;
    _moveTarget = eng::Vector3(edge.x, edge.y, 0.0f);
    // The boss's centre stops half its width outside the edge: for a target to the right, edge 4.5
    // and width 1 give x 4.
    if (s != 1.0f) _moveTarget.x += size.x * 0.5f;
    else _moveTarget.x -= size.x * 0.5f;
    MoveCharacter();
}

void BossController::MoveAction() {
    // Walking counts as leaving the spot, so the same-place limit starts over.
    _attackInSamePlaceCounter = 0;
    if (_target) {
        CheckAbilityRange();
        if (!_isAttacking) MoveToTarget();
    }
    if (eng::Vector3::Distance(transform().position(), _moveTarget) >= kArrival) MoveCharacter();
}

void BossController::MoveCharacter() {
    CharacterControllerBase::MoveCharacter();
    Character* c = _character.get();
    if (!c) return;
    // Adjusted before the step, so that the step and the arrival test below use the same point.
    _moveTarget = PatrolSearch::KeepOnFloor(_moveTarget, _moveAreaBounds, ColliderSize());
    // Speed 4 over 0.02 s gives a step of 0.08; a negative speed becomes 0 instead of a negative
    // step.
    const float step = eng::Mathf::Max(0.0f, c->CurrentCharacterStatus.Speed * eng::Time::deltaTime());
    const eng::Vector3 next = eng::Vector3::MoveTowards(transform().position(), _moveTarget, step);
    PlaceAt(next);
    if (step > 1.0f && _target) {
        LockFacingToTarget();
    } else {
        FaceAlongWalk(*c, next.x, _moveTarget.x);
    }
    // Arrival leaves the current state and restarts the idle wait; pinning _moveTarget to the
    // actual position brings the remaining distance to 0.
    if (eng::Vector3::Distance(transform().position(), _moveTarget) < kArrival) {
        if (_stateMachine.CurrentState()) _stateMachine.CurrentState()->Exit();
        _idleTimer = 0.0f;
        _moveTarget = transform().position();
    }
}

void BossController::Attack() {
    if (!_target) return;
    Ability* ability = CurrentAbility();
    if (!ability) return;
    // Set before a routine starts, since CheckAbilityRange can run again during the walk or charge
    // and must not begin a second attack.
    _isAttacking = true;
    const float s = eng::Mathf::Sign(_target->transform().position().x - transform().position().x);
    _moveAreaBounds = WalkableFloor::AreaOrZero();
    if (ability->UseFromAnywhere) {
        AttackFromHere(*ability);
        return;
    }
    const eng::Vector3 spot =
        PatrolSearch::AttackSpot(_target->transform().position(), s, *ability, ColliderSize(), _moveAreaBounds);
    _moveTarget = spot;
    const eng::Vector3 p = transform().position();
    // Within 0.02 on both axes counts as being there. A combo also strikes from where it stands
    // instead of walking between blows.
    if ((eng::Mathf::Abs(spot.x - p.x) < 0.02f && eng::Mathf::Abs(spot.y - p.y) < 0.02f) || InCombo()) {
        AttackFromHere(*ability);
        return;
    }
    // The walk is requested first, because MoveAndAttack gives up when the action is not Move.
    MoveCharacter();
    StartRoutine(MoveAndAttack());
}

void BossController::AttackFromHere(Ability& ability) {
    if (ability.ChargeableAbility) {
        // _isAttacking stays set during the charge, and the handle is kept so that OnGetDamage can
        // stop it.
        ChargingAbility = StartRoutine(ChargeAndAttack());
        return;
    }
    _moveTarget = transform().position();
    AttackInPlace(ability);
}

void BossController::AttackInPlace(Ability& ability) {
    LockFacingToTarget();
    if (_attackCounter < ability.MaxConsecutiveAction) {
        _attackCoolDownTimer = 0.0f;
        // Counted before the blow, because the InCombo test at the end relies on the new value:
        // with a maximum of 3, blows one and two keep the target and the third releases it.
        _attackCounter += 1;
    }
    _isAttacking = false;
    CharacterControllerBase::Attack();
    ResetUltimate();
    _comboTimer = 0.0f;
    _attackInSamePlaceCounter += 1;
    if (!InCombo()) RemoveTarget(false, false);
}

// Ends an attack without a blow: the cool-down starts over, but _attackCounter keeps its value.
void BossController::GiveUpAttack() {
    _isAttacking = false;
    _moveTarget = transform().position();
    _attackCoolDownTimer = 0.0f;
}

// Walks one step a frame to the spot set by Attack, then strikes or begins a charge. The
// conditions are tested again each frame, since the action, the permit or the character itself may
// change between frames.
eng::Routine BossController::MoveAndAttack() {
    while (eng::Vector3::Distance(transform().position(), _moveTarget) >= kArrival) {
        if (!_character || _character->CharacterCurrentAction() != Action::Move || !_currentControlPermit) {
            GiveUpAttack();
            co_return;
        }
        Ability* ability = CurrentAbility();
        if (_target && EnableSkipAbility && ability) {
            // Reach is measured here between the parents' x positions, not to the near edge as in
            // CheckAbilityRange. Roots at 2 and 9 are 7 apart, so with a range of 5 the attack is
            // skipped.
            const eng::Transform* targetRoot = _target->transform().parent();
            const eng::Transform* ownRoot = transform().parent();
            const float tx = targetRoot ? targetRoot->position().x : _target->transform().position().x;
            const float ox = ownRoot ? ownRoot->position().x : transform().position().x;
            if (eng::Mathf::Abs(tx - ox) > ability->Range) {
                GiveUpAttack();
                // Facing needs the target, so it comes before RemoveTarget. A skipped ultimate
                // still pays its cool-down through ResetUltimate.
                LockFacingToTarget();
                ResetUltimate();
                RemoveTarget(false, false);
                if (_stateMachine.CurrentState()) _stateMachine.CurrentState()->Exit();
                co_return;
            }
        }
        MoveCharacter();
        co_await eng::NextFrame{};
    }
    Ability* ability = CurrentAbility();
    // The charge routine does its own counting and striking, so this one ends without touching the
    // counters.
    if (ability && ability->ChargeableAbility) {
        ChargingAbility = StartRoutine(ChargeAndAttack());
        co_return;
    }
    if (ability && _attackCounter < ability->MaxConsecutiveAction) _attackCounter += 1;
    _isAttacking = false;
    _moveTarget = transform().position();
    // Unlike in AttackInPlace, the cool-down restarts here even when the counter is already full.
    _attackCoolDownTimer = 0.0f;
    LockFacingToTarget();
    CharacterControllerBase::Attack();
    ResetUltimate();
    _comboTimer = 0.0f;
    _attackInSamePlaceCounter += 1;
    if (!InCombo()) RemoveTarget(false, false);
}

eng::Routine BossController::ChargeAndAttack() {
    _chargeAbility = 0.0f;
    LockFacingToTarget();
    // Holds the charge until _chargeAbility reaches 3; losing the permit on the way drops the
    // attack.
    while (_chargeAbility < 3.0f) {
        if (!_currentControlPermit) {
            GiveUpAttack();
            co_return;
        }
        ChargeAttack();
        co_await eng::NextFrame{};
    }
    // The permit may have been withdrawn during the last wait, after the loop's own test.
    if (!_currentControlPermit) {
        GiveUpAttack();
        co_return;
    }
    _moveTarget = transform().position();
    Ability* ability = CurrentAbility();
    if (ability && _attackCounter < ability->MaxConsecutiveAction) {
        _attackCoolDownTimer = 0.0f;
        _attackCounter += 1;
    }
    Character* c = _character.get();
    if (!c || _stateMachine.CurrentState() != _chargeState.get() || c->CharacterCurrentAction() != Action::Charge) {
        co_return;
    }
    _stateMachine.CurrentState()->Exit();
    // Whole levels from 0 to 3: a charge of 3.4 gives 3.
    CurrentChargeLevel = eng::Mathf::Clamp(static_cast<int>(eng::Mathf::Floor(_chargeAbility)), 0, 3);
    _isAttacking = false;
    CharacterControllerBase::Attack();
    if (eng::Animator* animator = c->CharacterAnimator.get()) animator->SetBool("IsCharge", false);
    _comboTimer = 0.0f;
    _attackInSamePlaceCounter += 1;
    // A charged blow releases the target whatever the counter says, unlike the other two ways of
    // striking.
    RemoveTarget(false, false);
    ResetUltimate();
}

// True after the first blow and before the last: with a maximum of 3, for counters 1 and 2. An
// ability with a maximum of 1 has no combo.
bool BossController::InCombo() const {
    Ability* ability = CurrentAbility();
    return ability && _attackCounter > 0 && _attackCounter < ability->MaxConsecutiveAction;
}

void BossController::LockFacingToTarget() {
    Character* c = _character.get();
    if (!_target || !c) return;
    FaceToward(*c, transform().position().x, _target->transform().position().x);
}

void BossController::OnGetDamage(const CharacterStatus& attacker, float skillVal, float knockbackForce,
                                 ForceDirection forceDirection) {
    if (_isDefeated) return;
    CharacterControllerBase::OnGetDamage(attacker, skillVal, knockbackForce, forceDirection);
    // The base call may have defeated the boss, hence the second test.
    if (!_target && !_isDefeated) {
        PatrolSearch::CoverFloor(PatrolArea);
    }
    // With HitUntilKnockback 3, hit counts 3 and 6 interrupt and 4 does not. Max keeps the divisor
    // at 1 or more, so a setting of 0 interrupts on each hit instead of dividing by zero.
    if (_hitCount % eng::Mathf::Max(1, HitUntilKnockback) == 0) {
        if (ChargingAbility.running()) StopRoutine(ChargingAbility);
        // A stopped charge cannot release the flag itself, and left set it would block
        // CheckAbilityRange.
        _isAttacking = false;
    }
}

void BossController::OnGetDefeated() {
    Character* c = _character.get();
    if (!c) return;
    CharacterControllerBase::OnGetDefeated();
    // Keeps a walk or charge in progress from striking after the defeat.
    StopAllRoutines();
    SetSpriteWhite();
    Invincible = false;
    gameObject().layer = c->CharacterStatusNormal.CharacterLayer;
    if (auto* holder = GetComponent<StatusEffectEquip>()) holder->RemoveAllStatus();
    ClearStateMachine();
    _isDefeated = true;
    if (EnemySpawnerManager* spawners = EnemySpawnerManager::TryGetInstance()) spawners->DecreaseCurrentEnemy(c);
    eng::Transform* root = transform().parent();
    if (GeneralObjectManager::TryGetInstance()) {
        CancelParticleCall();
        // Due at 1.45 s, just before the root's destruction at 1.5 s, while its position can still
        // be read. The manager is looked up again because it may have gone during the delay.
        eng::Tween& call = eng::tween::DelayedCall(kParticleDelay, [this] {
            // Cleared first, so a later CancelParticleCall does not try to kill a call that has
            // already run.
            _particleTweenId = 0;
            GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
            if (!objects || !objects->SpawnParticle) return;
            const eng::Transform* at = transform().parent();
            eng::Pool::Spawn(*objects->SpawnParticle, at ? at->position() : transform().position());
        });
        call.SetTarget(this);
        _particleTweenId = call.id();
    }
    // The parent is destroyed and takes the boss with it; a boss without a parent is left in place
    // here.
    if (root) eng::Destroy(&root->gameObject(), kDestroyDelay);
}

// An id of 0 means nothing is pending, so repeated calls do no harm.
void BossController::CancelParticleCall() {
    if (_particleTweenId != 0) eng::tween::Kill(_particleTweenId);
    _particleTweenId = 0;
}

// Combat mode and the main target survive unless revertCombatMode is set, so the boss goes on
// fighting between attacks. resetTargetLayer empties the search slots.
void BossController::RemoveTarget(bool revertCombatMode, bool resetTargetLayer) {
    _target = nullptr;
    if (resetTargetLayer) PatrolSearch::Clear(_colliiderInsidePatrol);
    if (revertCombatMode) {
        _combatMode = false;
        _mainTarget = nullptr;
    }
}

void BossController::FlipWalkParticle(CharacterFacing) {
    eng::GameObject* particle = WalkParticle.get();
    if (!particle) return;
    eng::Transform& t = particle->transform();
    eng::Quaternion q = t.localRotation();
    // Toggles between no turn (y 0, w 1) and a half turn about y (y 1, w 0); w is worked out from
    // the new y, so the order matters. The facing passed in is ignored, which works because
    // Character raises the event only on a real change.
    q.y = q.y == 0.0f ? 1.0f : 0.0f;
    q.w = q.y == 0.0f ? 1.0f : 0.0f;
    t.SetLocalRotation(q);
    const eng::Vector3 p = t.localPosition();
    t.SetLocalPosition(eng::Vector3(-p.x, p.y, 0.0f));
}

void BossController::OnDisable() {
    CharacterControllerBase::OnDisable();
    // A boss switched off before its particle is due leaves none behind.
    CancelParticleCall();
    PatrolArea = _currentPatrolArea;
    _idleTimer = 0.0f;
    _ultimateTimer = 0.0f;
    _attackCounter = 0;
    _attackCoolDownTimer = 0.0f;
    _mainTarget = nullptr;
    _moveTarget = transform().position();
    _isAttacking = false;
    _chargeAbility = 0.0f;
    _combatMode = false;
    SetSpriteWhite();
    if (Character* c = _character.get()) c->OnCharacterFlip.Remove(this, &BossController::FlipWalkParticle);
}

// Binds the tuning values by name; timers, counters and targets are runtime state and stay out.
void BossController::Reflect(eng::TypeBuilder<BossController>& t) {
    t.Field("StayInPlace", &BossController::StayInPlace)
        .Field("EnableSkipAbility", &BossController::EnableSkipAbility)
        .Field("PatrolArea", &BossController::PatrolArea)
        .Field("PatrolExcludeArea", &BossController::PatrolExcludeArea)
        .Field("PatrolIdleTime", &BossController::PatrolIdleTime)
        .Field("AttackCoolDown", &BossController::AttackCoolDown)
        .Field("ComboCutLimit", &BossController::ComboCutLimit)
        .Field("MaxAttackInSamePlace", &BossController::MaxAttackInSamePlace)
        .Field("WalkParticle", &BossController::WalkParticle)
        .Field("HPUltimateThreshold", &BossController::HPUltimateThreshold)
        .Field("UltimateCooldown", &BossController::UltimateCooldown);
}

ENG_REGISTER(BossController, CharacterControllerBase)

}  // namespace game
