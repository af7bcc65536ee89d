/*
 * Runs an enemy fighter from spawn to defeat. Update looks for opponents and, while the fighter is
 * idle, lets IdleAction wander, flee or pick an ability and target; FixedUpdate continues a walk
 * through MoveAction. CheckAbilityRange leads to Attack, which strikes at once or starts a routine
 * that approaches or charges first, with _isAttacking blocking a second attack meanwhile.
 * _attackCounter and the cooldown timer shape combos. Defeat stops the routines before the root
 * goes back to the pool, and OnEnable and OnDisable reset the state for the next use.
 */
#include "game/characters/EnemyController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/CharacterAudioController.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/WalkableFloor.h"
#include "game/combat/Ability.h"
#include "game/combat/AbilityHandle.h"
#include "game/combat/Bomb.h"
#include "game/combat/Irregularity.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/core/GameManager.h"
#include "game/core/PointTools.h"
#include "game/stages/ComboCounter.h"
#include "game/stages/EnemySpawnerManager.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/ItemDropper.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageData.h"
#include "game/story/QuestObject.h"

namespace game {

namespace {

// Shared by MoveAction, MoveCharacter and MoveAndAttack, so that all three agree on when a walk
// has arrived.
constexpr float kArrival = 0.001f;
constexpr float kDelayDeadSeconds = 1.6f;
constexpr float kSelfDestructSeconds = 1.2f;
const eng::Vector3 kParticleDrop{0.0f, -0.5f, 0.0f};

using Action = Character::ActionState;

// The stage's chance, 0 without a stage to ask.
int IrregularChance() {
    LevelManager* level = LevelManager::TryGetInstance();
    if (!level || !level->Stage) return 0;
    return level->Stage->IrregularEnemyChance;
}

}  // namespace

AbilityHandle* EnemyController::Handle() const {
    Character* c = _character.get();
    return c ? c->CharacterAbilityHandle.get() : nullptr;
}

Ability* EnemyController::CurrentAbility() const {
    AbilityHandle* handle = Handle();
    return handle ? handle->CurrentAbility.get() : nullptr;
}

void EnemyController::SetSpriteWhite() {
    if (_characterSpriteRenderer) _characterSpriteRenderer->color = eng::Color::white();
}

void EnemyController::Awake() {
    CharacterControllerBase::Awake();
    _attackCounter = 0;
    _idleTimer = 0.0f;
    _attackCoolDownTimer = 0.0f;
    _moveTarget = transform().position();
    _currentControlPermit = ControlPermited;
    // Root and body are separate transforms; this offset between them is measured once, before the
    // enemy moves.
    if (eng::Transform* root = transform().parent()) _diffToParent = root->position() - transform().position();
    _combatMode = false;
    _irregularity = GetComponent<Irregularity>();
}

// A pooled enemy is enabled again and again, so whatever the last life left behind is reset here
// rather than in Awake, which runs once.
void EnemyController::OnEnable() {
    CharacterControllerBase::OnEnable();
    _isDefeated = false;
    _isRunningAway = false;
    _moveHorizontalOnly = eng::Random::Range(0, 2) == 1;
    // A ready battle grants the permit; otherwise ControlPermited keeps the value it had. The copy
    // in _currentControlPermit is taken further down, after this decision.
    if (LevelManager* level = LevelManager::TryGetInstance(); level && level->BattleReady) ControlPermited = true;

    eng::GameObject* particle = SpawnParticleOverride.get();
    if (!particle) {
        GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
        if (objects) particle = objects->SpawnParticle.get();
    }
    if (particle) {
        const eng::Transform* root = transform().parent();
        eng::Pool::Spawn(*particle, (root ? root->position() : transform().position()) + kParticleDrop);
    }

    _currentControlPermit = ControlPermited;
    ResetPatrolArea();
    _hitCount = 0;
    _attackInSamePlaceCounter = 0;
    // Copied after the area has been centred and fitted. OnDisable restores this copy, which
    // undoes the growth that CoverFloor causes during a fight.
    _currentPatrolArea = PatrolArea;

    SetSpriteWhite();
    _stateMachine.SetCurrentState(nullptr);
    if (Character* c = _character.get()) c->SetCharacterCurrentAction(Action::Idle);
    // Only the target is dropped by these arguments; the search buffer and the combat mode are
    // cleared by the lines that follow.
    RemoveTarget(false, false);
    PatrolSearch::Clear(_colliiderInsidePatrol);
    _combatMode = false;

    if (CharacterAudioController* audio = _audioController.get()) {
        const bool audible = Audible(transform().position());
        if (!audio->IsPlayingLoopAudio && audible) audio->PlaySound(SoundType::Spawn);
        else if (audio->IsPlayingLoopAudio && !audible) audio->StopAudio(true, 0.2f);
    }
    if (CharacterManager* registry = CharacterManager::TryGetInstance()) registry->AddInvisibleEnemy(_character.get());

    _randomDynamicMoveDuration = eng::Random::Range(1.0f, 10.0f);
    _randomDynamicMoveTimer = 0.0f;
    if (CanBeIrregular) {
        const int r = eng::Random::Range(1, 99);
        // r is at least 1, so a chance of 0, which is also the answer without a stage, never makes
        // an irregular enemy. With a chance of 30, rolls 1 to 30 do.
        _irregular = r <= IrregularChance();
    }
}

// Shrinks the area first and shifts it second, since an area wider than the floor could not be
// shifted into it. On a floor 20 wide, an area 30 wide becomes 20. The exclude area stays centred
// on the enemy even when the patrol area is shifted.
void EnemyController::ResetPatrolArea() {
    const eng::Vector3 position = transform().position();
    PatrolExcludeArea.center = position;
    PatrolArea.center = position;
    if (!PatrolSearch::HasFloor()) return;  // nothing to fit into
    const eng::Bounds floor = WalkableFloor::AreaOrZero();
    if (PatrolArea.size().x > floor.size().x) {
        PatrolArea.SetSize(eng::Vector3(floor.size().x, PatrolArea.size().y, 0.0f));
    }
    if (PatrolArea.size().y > floor.size().y) {
        PatrolArea.SetSize(eng::Vector3(PatrolArea.size().x, floor.size().y, 0.0f));
    }
    const eng::Vector3 offset = PatrolSearch::OffsetIntoFloor(PatrolArea, floor);
    if (offset != eng::Vector3(0.0f, 0.0f, 0.0f)) PatrolArea.center = position + offset;
}

void EnemyController::Update() {
    // Without the permit the timers stand still too, so no cooldown or combo time passes.
    if (!ControlPermited) return;
    if (!_isDefeated) CheckTargetInPatrolArea();
    if (Irregularity* traits = _irregularity.get()) {
        // Stealth is called only when the trait's state changes; _isStealth remembers the last
        // state applied, so the layer and material are not rewritten each frame.
        if (traits->StealthActive() && !_isStealth) {
            _isStealth = true;
            Stealth(true);
        } else if (!traits->StealthActive() && _isStealth) {
            _isStealth = false;
            Stealth(false);
        }
    }
    const float dt = eng::Time::deltaTime();
    _attackCoolDownTimer += dt;
    _comboTimer += dt;
    if (_randomDynamicMoveTimer < _randomDynamicMoveDuration) {
        _randomDynamicMoveTimer += dt;
    } else {
        _randomDynamicMoveTimer = 0.0f;
        // While fleeing the bonus is never negative, so the random part cannot slow the escape.
        // Otherwise it varies from -1.75 to 1.75 and is drawn anew after each interval, whose
        // length was chosen in OnEnable.
        const float low = _isRunningAway ? 0.0f : -1.75f;
        _randomProximity = eng::Random::Range(2.5f, 5.0f);
        _randomAddedSpeed = eng::Random::Range(low, 1.75f);
        _randomFarAddedSpeed = eng::Random::Range(low, 1.75f);
    }
    if (_character && _character->CharacterCurrentAction() == Action::Idle) IdleAction();
    CharacterControllerBase::Update();
}

void EnemyController::FixedUpdate() {
    CharacterControllerBase::FixedUpdate();
    if (ControlPermited && _character && _character->CharacterCurrentAction() == Action::Move) MoveAction();
}

// Finding an opponent here only switches to combat mode and widens the area. The target itself is
// set later by CheckAbilityTargetInPatrolArea, because the choice depends on the ability picked.
void EnemyController::CheckTargetInPatrolArea() {
    if (_target) return;
    if (PatrolSearch::Query(PatrolArea.center, PatrolArea.size(), _colliiderInsidePatrol, TargetLayerMask) == 0) return;
    // Every slot is looked at, left-overs of earlier queries included.
    if (!PatrolSearch::AnyCounting(_colliiderInsidePatrol, gameObject()) || _isDefeated) return;
    _combatMode = true;
    if (!StayInPlace) {
        PatrolSearch::CoverFloor(PatrolArea);
    }
}

// Without a target it either wanders (outside combat) or picks an ability and looks for a target
// (in combat). With a target it flees, attacks or walks closer. The search branch returns at once,
// so a target found there is acted on in a later frame.
void EnemyController::IdleAction() {
    _idleTimer += eng::Time::deltaTime();
    Ability* current = CurrentAbility();
    if (_comboTimer > ComboCutLimit && InCombo() && current) {
        _comboTimer = 0.0f;
        // Filling the counter ends the combo and brings in the cooldown. With a maximum of 3 and
        // one hit landed, 1 becomes 3, InCombo turns false, and CheckAbilityRange waits for
        // AttackCoolDown before it starts again from 0.
        _attackCounter = current->MaxConsecutiveAction;
        RemoveTarget(false, false);
    }
    if (!_combatMode) {
        if (!_target && _idleTimer > PatrolIdleTime && !StayInPlace) {
            const eng::Vector3 point = PointTools::GetRandomPosInsideSquare(
                PatrolArea.center, PatrolArea.size(), PatrolExcludeArea.center, PatrolExcludeArea.size());
            _moveTarget = eng::Vector3(point.x, point.y, 0.0f);
            // The base version is called by name, because the override would also take a step and
            // fit the target to the floor. Steps follow from MoveAction once the action is Move.
            CharacterControllerBase::MoveCharacter();
            return;
        }
    } else if (!_target) {
        // After MaxAttackInSamePlace attacks from one spot, the enemy walks to a random point up
        // to 3 units away on each axis. One with StayInPlace skips this and keeps searching.
        if (_attackInSamePlaceCounter < MaxAttackInSamePlace || StayInPlace) {
            AbilityHandle* handle = Handle();
            if (!handle) return;
            // The ability comes before the target: its layer mask decides who is searched for, and
            // its ChooseTarget makes the final choice.
            handle->CurrentAbility = handle->GetRandomAbility(-1.0f, false);
            if (Ability* picked = handle->CurrentAbility.get()) CheckAbilityTargetInPatrolArea(picked->TargetLayerMask);
            return;
        }
        _attackInSamePlaceCounter = 0;
        const eng::Vector3 p = transform().position();
        _moveTarget = eng::Vector3(eng::Random::Range(p.x - 3.0f, p.x + 3.0f), eng::Random::Range(p.y - 3.0f, p.y + 3.0f), 0.0f);
        CharacterControllerBase::MoveCharacter();
        return;
    }
    if (!_target) return;
    if (RunAwayFromPlayer) {
        // A flight still running is stopped first, so that two routines never steer the same
        // enemy.
        if (_runAwayRoutine.running()) StopRoutine(_runAwayRoutine);
        _isRunningAway = true;
        _runAwayRoutine = StartRoutine(RunFromTarget());
        CharacterControllerBase::MoveCharacter();
        return;
    }
    current = CurrentAbility();
    if (current && !current->UseFromAnywhere) {
        const eng::Vector3 size = ColliderSize();
        const eng::Vector3 t = _target->transform().position();
        const eng::Vector3 p = transform().position();
        // Outside half its own collider size on either axis, the enemy tries to attack and
        // otherwise walks closer, but holds its ground in mid-combo. With a 2 by 4 collider, a
        // target 0.5 across and 1 up is close enough to skip the walk.
        if (eng::Mathf::Abs(t.x - p.x) > size.x / 2.0f || eng::Mathf::Abs(t.y - p.y) > size.y / 2.0f) {
            CheckAbilityRange();
            if (!_isAttacking && !InCombo()) MoveToTarget();
            return;
        }
    }
    CheckAbilityRange();
}

void EnemyController::CheckAbilityTargetInPatrolArea(int targetLayer) {
    // In combat the search is centred on the floor, so opponents far from the enemy are found;
    // outside combat, or with StayInPlace, it stays around the enemy.
    PatrolArea.center = (!_combatMode || StayInPlace) ? transform().position() : PatrolSearch::FloorCenter(transform().position());
    if (PatrolSearch::Query(PatrolArea.center, PatrolArea.size(), _colliiderInsidePatrol, targetLayer) == 0) {
        // An empty search uses up the allowance for this spot, so the next idle pass moves
        // elsewhere instead of searching here again.
        _attackInSamePlaceCounter = MaxAttackInSamePlace;
        return;
    }
    if (!PatrolSearch::AnyCounting(_colliiderInsidePatrol, gameObject()) || _isDefeated) return;
    _tempCharacterInsidePatrol.clear();
    for (auto& slot : _colliiderInsidePatrol) {
        Character* found = PatrolSearch::Counting(slot, gameObject());
        if (!found) continue;
        if (slot->gameObject().activeInHierarchy()) _tempCharacterInsidePatrol.push_back(found);
        else slot = nullptr;
    }
    Ability* current = CurrentAbility();
    if (!_tempCharacterInsidePatrol.empty() && current) _target = current->ChooseTarget(_tempCharacterInsidePatrol);
}

// Gives the side of the target's collider that faces this enemy. From x = 0, a target 2 wide
// centred at 5 gives x = 4. Without a controller its position is used. _target must be set; both
// callers check that first.
eng::Vector3 EnemyController::NearEdge(float& side) const {
    Character* target = _target.get();
    const eng::Vector3 t = target->transform().position();
    side = eng::Mathf::Sign(t.x - transform().position().x);
    CharacterControllerBase* other = target->CharacterController.get();
    if (!other) return t;
    return side != 1.0f ? other->ColliderRight() : other->ColliderLeft();
}

// Range is measured horizontally to the near edge: with a Range of 3, an edge 4 away is too far.
// Abilities bound to a place also need a height difference under half the collider, except in
// mid-combo. The rest ignore height and, when out of range, walk closer or drop the target.
void EnemyController::CheckAbilityRange() {
    if (_isAttacking || !_target) return;
    Ability* ability = CurrentAbility();
    if (!ability) return;
    float s = 0.0f;
    const eng::Vector3 edge = NearEdge(s);
    const eng::Vector3 p = transform().position();
    const float d = eng::Mathf::Abs(edge.x - p.x);
    const float h = ColliderSize().y;
    if (!ability->UseFromAnywhere) {
        if (d > ability->Range) return;
        if (eng::Mathf::Abs(_target->transform().position().y - p.y) >= h / 2.0f && !InCombo()) return;
    } else if (d > ability->Range) {
        if (!InCombo()) {
            if (!StayInPlace) MoveToTarget();
            else RemoveTarget(false, false);
        }
        return;
    }
    // _character needs no test here: a non-null ability can only have come through it, by way of
    // Handle.
    if (_character->CharacterCurrentAction() != Action::Attack) LockFacingToTarget();
    if (!_isAttacking && _attackCounter < ability->MaxConsecutiveAction) {
        Attack();
    } else if (_attackCounter >= ability->MaxConsecutiveAction && _attackCoolDownTimer > AttackCoolDown) {
        // The cooldown only reopens the counter; the attack itself starts on the next call.
        _attackCounter = 0;
    }
}

void EnemyController::MoveToTarget() {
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
    // Stops half its own width short of the edge. With the target on the right, its edge at 4 and
    // an own width of 2, the walk ends at x = 3, where the colliders meet.
    if (s != 1.0f) _moveTarget.x += size.x * 0.5f;
    else _moveTarget.x -= size.x * 0.5f;
    MoveCharacter();
}

void EnemyController::MoveAction() {
    // Walking means leaving the spot, so the count of attacks made from it starts over.
    _attackInSamePlaceCounter = 0;
    if (_target && !_isRunningAway) {
        CheckAbilityRange();
        if (!_isAttacking) MoveToTarget();
    }
    if (eng::Vector3::Distance(transform().position(), _moveTarget) >= kArrival) MoveCharacter();
}

// Adds the actual step to the base behaviour. The target is fitted to the floor before the
// distance is measured, since a point outside the floor would never be reached and the walk would
// never end.
void EnemyController::MoveCharacter() {
    CharacterControllerBase::MoveCharacter();
    Character* c = _character.get();
    if (!c) return;
    const eng::Vector3 size = ColliderSize();
    _moveTarget = PatrolSearch::KeepOnFloor(_moveTarget, _moveAreaBounds, size);
    const eng::Vector3 p = transform().position();
    eng::Vector3 destination = _moveTarget;
    float added = _randomAddedSpeed;
    // Some enemies first walk level and turn diagonal only when near. From (0, 0) to (8, 3) with a
    // proximity of 4, y stays 0 until x reaches 4.
    if (eng::Mathf::Abs(_moveTarget.x - p.x) > _randomProximity && _moveHorizontalOnly) {
        destination = eng::Vector3(_moveTarget.x, p.y, _moveTarget.z);
        added = _randomFarAddedSpeed;
    }
    const float step = StepLength(c->CurrentCharacterStatus.Speed, added, eng::Time::deltaTime());
    const eng::Vector3 next = eng::Vector3::MoveTowards(p, destination, step);
    PlaceAt(next);

    if (step > 1.0f && _target) {
        LockFacingToTarget();
    } else {
        FaceAlongWalk(*c, next.x, _moveTarget.x);
    }
    if (eng::Vector3::Distance(transform().position(), _moveTarget) < kArrival) {
        if (_stateMachine.CurrentState()) _stateMachine.CurrentState()->Exit();
        // Idle time counts from arrival, so PatrolIdleTime is a full pause between two walks.
        _idleTimer = 0.0f;
        _moveTarget = transform().position();
    }
}

float EnemyController::StepLength(float speed, float addedSpeed, float dt) {
    // A slow fighter with a negative bonus would get a negative step: speed 1 and bonus -1.75 give
    // -0.75 per second, which becomes 0, so it stands still.
    return eng::Mathf::Max(0.0f, (speed + addedSpeed) * dt);
}

void EnemyController::Attack() {
    if (_isRunningAway || !_target) return;
    Ability* ability = CurrentAbility();
    if (!ability) return;
    // Set before any walk or charge begins, because CheckAbilityRange reads it and would otherwise
    // start another attack during the approach.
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
    // Within 0.02 on both axes counts as standing on the spot. A running combo strikes from
    // wherever the enemy is, so its hits are not broken up by walking.
    if ((eng::Mathf::Abs(spot.x - p.x) < 0.02f && eng::Mathf::Abs(spot.y - p.y) < 0.02f) || InCombo()) {
        AttackFromHere(*ability);
        return;
    }
    // The walk starts before the routine, which gives up as soon as it finds an action other than
    // Move.
    MoveCharacter();
    StartRoutine(MoveAndAttack());
}

void EnemyController::AttackFromHere(Ability& ability) {
    if (ability.ChargeableAbility) {
        // _isAttacking stays set during the charge; ChargeAndAttack clears it when it strikes or
        // gives up.
        ChargingAbility = StartRoutine(ChargeAndAttack());
        return;
    }
    _moveTarget = transform().position();
    AttackInPlace(ability);
}

void EnemyController::AttackInPlace(Ability& ability) {
    LockFacingToTarget();
    if (_attackCounter < ability.MaxConsecutiveAction) {
        _attackCoolDownTimer = 0.0f;
        _attackCounter += 1;
    }
    _isAttacking = false;
    CharacterControllerBase::Attack();
    _comboTimer = 0.0f;
    _attackInSamePlaceCounter += 1;
    // Checked after the counter has gone up. With a maximum of 3, hits 1 and 2 keep the target and
    // hit 3 drops it; with a maximum of 1 it is dropped after every attack.
    if (!InCombo()) RemoveTarget(false, false);
}

// Aiming the walk at the current position stops it, and the cooldown starts over. _attackCounter
// is left alone, since no hit was made.
void EnemyController::GiveUpAttack() {
    _isAttacking = false;
    _moveTarget = transform().position();
    _attackCoolDownTimer = 0.0f;
}

// Steps once per frame and strikes on arrival. Distance is tested before the action, because
// MoveCharacter leaves the walking state when it arrives, and that must not be taken for an
// interruption.
eng::Routine EnemyController::MoveAndAttack() {
    while (eng::Vector3::Distance(transform().position(), _moveTarget) >= kArrival) {
        if (_character && _character->CharacterCurrentAction() == Action::Move && _currentControlPermit) {
            MoveCharacter();
            co_await eng::NextFrame{};
            continue;
        }
        GiveUpAttack();
        co_return;
    }
    Ability* ability = CurrentAbility();
    if (ability && ability->ChargeableAbility) {
        ChargingAbility = StartRoutine(ChargeAndAttack());
        co_return;
    }
    if (ability && _attackCounter < ability->MaxConsecutiveAction) _attackCounter += 1;
    _isAttacking = false;
    _moveTarget = transform().position();
    _attackCoolDownTimer = 0.0f;
    LockFacingToTarget();
    CharacterControllerBase::Attack();
    _comboTimer = 0.0f;
    _attackInSamePlaceCounter += 1;
    if (!InCombo()) RemoveTarget(false, false);
}

eng::Routine EnemyController::ChargeAndAttack() {
    _chargeAbility = 0.0f;
    LockFacingToTarget();
    while (_chargeAbility < 3.0f) {
        // A withdrawn permit ends the charge the way it ends an approach.
        if (!_currentControlPermit) {
            GiveUpAttack();
            co_return;
        }
        ChargeAttack();
        co_await eng::NextFrame{};
    }
    // The permit can be withdrawn during the last wait, after which the loop ends without testing
    // it again.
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
    // The strike goes ahead only if the charge is still the current state and action; something
    // else may have replaced it while the routine waited.
    if (!c || _stateMachine.CurrentState() != _chargeState.get() || c->CharacterCurrentAction() != Action::Charge) {
        co_return;
    }
    _stateMachine.CurrentState()->Exit();
    // Whole charge units make the level: the loop ends at 3 or slightly above, so 3.02 gives 3. It
    // is set before the attack is carried out.
    CurrentChargeLevel = eng::Mathf::Clamp(static_cast<int>(eng::Mathf::Floor(_chargeAbility)), 0, 3);
    _isAttacking = false;
    CharacterControllerBase::Attack();
    if (eng::Animator* animator = c->CharacterAnimator.get()) animator->SetBool("IsCharge", false);
    _comboTimer = 0.0f;
    _attackInSamePlaceCounter += 1;
    RemoveTarget(false, false);
}

bool EnemyController::InCombo() const {
    Ability* ability = CurrentAbility();
    // True strictly between the first hit and the last: with a maximum of 3, for counts 1 and 2.
    // An ability with a maximum of 1 is never in a combo.
    return ability && _attackCounter > 0 && _attackCounter < ability->MaxConsecutiveAction;
}

void EnemyController::LockFacingToTarget() {
    Character* c = _character.get();
    if (!_target || !c) return;
    FaceToward(*c, transform().position().x, _target->transform().position().x);
}

void EnemyController::MoveAwayFromTarget() {
    if (!_target) return;
    const eng::Vector3 p = transform().position();
    const eng::Vector3 size = ColliderSize();
    const float s = eng::Mathf::Sign(_target->transform().position().x - p.x);
    const float right = _moveAreaBounds.max().x - size.x / 2.0f;
    const float left = _moveAreaBounds.min().x + size.x / 2.0f;
    const bool nearRight = eng::Mathf::Abs(p.x - right) < 2.0f;
    const bool nearLeft = eng::Mathf::Abs(p.x - left) < 2.0f;
    float x = (nearRight || (s == 1.0f && nearLeft)) ? p.x - 50.0f : p.x + 50.0f;
    // The 50 units are meant to overshoot and be cut to the floor's edge. On a floor from -20 to
    // 20 with a width of 2, the limits are -19 and 19: an enemy at 18 aims for -32 and gets -19.
    x = eng::Mathf::Clamp(x, left, right);
    const float y = eng::Random::Range(_moveAreaBounds.min().y + size.y / 2.0f, _moveAreaBounds.max().y - 5.0f);
    _moveTarget = eng::Vector3(x, y, 0.0f);
}

// Flees until the target is 5 units away or gone, choosing a new point whenever one is reached.
// Leaving combat mode at the end sends the enemy back to patrolling.
eng::Routine EnemyController::RunFromTarget() {
    MoveAwayFromTarget();
    while (_target && eng::Vector3::Distance(transform().position(), _target->transform().position()) < 5.0f) {
        if (eng::Vector3::Distance(transform().position(), _moveTarget) < 0.01f) MoveAwayFromTarget();
        MoveCharacter();
        co_await eng::NextFrame{};
    }
    RemoveTarget(true, false);
    _isRunningAway = false;
    _runAwayRoutine.reset();
}

// Layer and Invincible change together, so a hidden enemy is out of reach by both. On the way out
// the layer comes from the character's normal status, not from a saved value.
void EnemyController::Stealth(bool isStealth) {
    Character* c = _character.get();
    if (eng::SpriteRenderer* sprite = _characterSpriteRenderer.get()) {
        _matBlock.SetFloat(_alphaShaderID, isStealth ? 0.7f : 0.0f);
        if (isStealth) _matBlock.SetTexture(_texShaderID, sprite->sprite);
        sprite->SetPropertyBlock(_matBlock);
    }
    if (isStealth) {
        gameObject().layer = kInvincibleLayer;
        Invincible = true;
    } else {
        if (c) gameObject().layer = c->CharacterStatusNormal.CharacterLayer;
        Invincible = false;
    }
}

void EnemyController::OnGetDamage(const CharacterStatus& attacker, float skillVal, float knockbackForce,
                                  ForceDirection forceDirection) {
    if (_isDefeated || _isStealth) return;
    CharacterControllerBase::OnGetDamage(attacker, skillVal, knockbackForce, forceDirection);
    // _isDefeated is tested again because the base call applies the damage and may have defeated
    // the enemy.
    if (!_target && !_isDefeated) {
        PatrolSearch::CoverFloor(PatrolArea);
    }
    // With HitUntilKnockback at 3, every third hit breaks a charge and frees the enemy to attack
    // anew; other hits only blink. A count just reset to 0 by KnockbackCharacter qualifies as
    // well. Max guards against division by zero.
    if (_hitCount % eng::Mathf::Max(1, HitUntilKnockback) == 0) {
        if (ChargingAbility.running()) StopRoutine(ChargingAbility);
        _isAttacking = false;
    } else {
        BlinkCharacter();
    }
}

void EnemyController::KnockbackCharacter(float force, ForceDirection forceDirection) {
    // A refused knockback returns before the reset, so the hits counted so far remain.
    if (RefusesForcedMovement()) return;
    CommonKnockback(force, forceDirection, !_isStealth);
    _hitCount = 0;
}

// AlwaysSelfDestructOnDead holds for every spawn, while SelfDestructOnDead needs the irregular
// roll made in OnEnable.
bool EnemyController::SelfDestructOnDefeat() const {
    Irregularity* traits = _irregularity.get();
    if (!traits) return false;
    if (_irregular) return traits->AlwaysSelfDestructOnDead || traits->SelfDestructOnDead;
    return traits->AlwaysSelfDestructOnDead;
}

void EnemyController::OnGetDefeated() {
    Character* c = _character.get();
    if (!c) return;
    if (auto* holder = GetComponent<StatusEffectEquip>()) {
        holder->OnDefeated();
        holder->RemoveAllStatus();
    }
    CharacterControllerBase::OnGetDefeated();
    if (_audioController) _audioController->PlaySound(SoundType::Defeated);
    if (auto* quest = GetComponent<QuestObject>()) quest->SubmitQuestObject();

    // Has to come before DelayDead or SelfDestruct is started below, or it would stop them as
    // well.
    StopAllRoutines();
    SetSpriteWhite();
    Invincible = false;
    gameObject().layer = c->CharacterStatusNormal.CharacterLayer;
    if (auto* dropper = GetComponent<ItemDropper>()) dropper->DropItem(true);

    ClearStateMachine();
    // Set before the root is switched off: OnBecameInvisible reads it and would otherwise put the
    // defeated enemy back on the invisible list.
    _isDefeated = true;
    const bool selfDestruct = SelfDestructOnDefeat();
    if (!c->ExcludeFromActiveList) {
        if (EnemySpawnerManager* spawners = EnemySpawnerManager::TryGetInstance()) spawners->DecreaseCurrentEnemy(c);
    }
    // The edge arrows must not point at a fighter that is gone.
    if (CharacterManager* registry = CharacterManager::TryGetInstance()) {
        registry->RemoveInvisibleEnemy(c);
        registry->RemoveVisibleEnemy(c);
    }

    GameManager* game = GameManager::TryGetInstance();
    const bool paused = game && game->Paused();
    // A time scale below 1 without a pause means slow motion; it takes precedence, so even a
    // self-destructing enemy then only waits out DelayDead.
    if (eng::Time::timeScale() < 1.0f && !paused) {
        StartRoutine(DelayDead());
    } else if (selfDestruct) {
        StartRoutine(SelfDestruct());
    } else {
        SpawnKilledParticle();
        ReturnRoot();
    }
    if (ComboCounter* combo = ComboCounter::TryGetInstance()) combo->AddKillCounter();
}

void EnemyController::SpawnKilledParticle() {
    eng::GameObject* particle = KilledParticleOverride.get();
    if (!particle) {
        GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
        if (objects) particle = objects->KilledParticle.get();
    }
    if (particle) eng::Pool::Spawn(*particle, transform().position() + kParticleDrop);
}

void EnemyController::ReturnRoot() {
    eng::Transform* root = transform().parent();
    if (!root) return;
    // An enemy placed in the scene by hand has no pool to go back to: it is switched off
    // as a pooled one would be, rather than destroyed.
    if (eng::Pool::IsSpawned(&root->gameObject())) eng::Pool::Despawn(&root->gameObject());
    else root->gameObject().SetActive(false);
}

eng::Routine EnemyController::DelayDead() {
    // Counted in real time: slow motion must not keep a defeated enemy on the floor.
    float timer = kDelayDeadSeconds;
    while (timer > 0.0f) {
        co_await eng::NextFrame{};
        timer -= eng::Time::unscaledDeltaTime();
    }
    SpawnKilledParticle();
    ReturnRoot();
}

// Freezes the pose and waits 1.2 s of scaled time, longer than the 0.75 delay given to the bomb.
// The animator is switched on again before the root is returned, since the pooled enemy will be
// reused.
eng::Routine EnemyController::SelfDestruct() {
    float timer = kSelfDestructSeconds;
    eng::Animator* animator = _character ? _character->CharacterAnimator.get() : nullptr;
    if (animator) animator->SetEnabled(false);
    Destruct();
    while (timer > 0.0f) {
        co_await eng::NextFrame{};
        timer -= eng::Time::deltaTime();
    }
    if (_character && _character->CharacterAnimator) _character->CharacterAnimator->SetEnabled(true);
    SpawnKilledParticle();
    ReturnRoot();
}

// A missing trait, manager or template only means no bomb; SelfDestruct still counts down and
// returns the root.
void EnemyController::Destruct() {
    Irregularity* traits = _irregularity.get();
    if (!traits) return;
    GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
    eng::GameObject* prefab = objects ? objects->GetBombPrefab(traits->Bomb) : nullptr;
    if (!prefab) {
        eng::Log::Warning("EnemyController on '" + gameObject().name +
                          "': no bomb template for its self-destruction; nothing explodes. Set the bomb templates "
                          "on the General Object Manager.");
        return;
    }
    eng::GameObject* spawned = eng::Pool::Spawn(*prefab, ColliderBottom());
    Bomb* bomb = spawned ? spawned->GetComponent<Bomb>() : nullptr;
    if (!bomb) return;
    bomb->SetPosition(ColliderMid(), true);
    bomb->SetDelay(0.75f);
    bomb->SetTarget(traits->DestructionTarget);
    bomb->SetStatusEffect(traits->SelfDestructInflictList);
    bomb->SetBombSize(1.0f);
}

// Dropping the target while staying in combat mode makes IdleAction pick a new ability and target
// instead of going on patrol.
void EnemyController::RemoveTarget(bool revertCombatMode, bool resetTargetLayer) {
    _target = nullptr;
    if (resetTargetLayer) PatrolSearch::Clear(_colliiderInsidePatrol);
    if (revertCombatMode) _combatMode = false;
}

// Together with OnBecameInvisible this moves the enemy from one list to the other, so that it is
// not kept on both.
void EnemyController::OnBecameVisible() {
    CharacterManager* registry = CharacterManager::TryGetInstance();
    if (!registry) return;
    registry->AddVisibleEnemy(_character.get());
    registry->RemoveInvisibleEnemy(_character.get());
}

void EnemyController::OnBecameInvisible() {
    CharacterManager* registry = CharacterManager::TryGetInstance();
    if (!registry) return;
    if (!_isDefeated) {
        registry->AddInvisibleEnemy(_character.get());
        registry->RemoveVisibleEnemy(_character.get());
    } else {
        registry->RemoveVisibleEnemy(_character.get());
    }
}

// A routine cut short by the switch-off cannot clear _isAttacking itself, and a value left set
// would block attacks in the next life.
void EnemyController::OnDisable() {
    CharacterControllerBase::OnDisable();
    PatrolArea = _currentPatrolArea;
    _attackCounter = 0;
    _idleTimer = 0.0f;
    _attackCoolDownTimer = 0.0f;
    _isAttacking = false;
    _chargeAbility = 0.0f;
    _combatMode = false;
    _moveTarget = transform().position();
    SetSpriteWhite();
}

void EnemyController::Reflect(eng::TypeBuilder<EnemyController>& t) {
    t.Field("StayInPlace", &EnemyController::StayInPlace)
        .Field("RunAwayFromPlayer", &EnemyController::RunAwayFromPlayer)
        .Field("CanBeIrregular", &EnemyController::CanBeIrregular)
        .Field("PatrolArea", &EnemyController::PatrolArea)
        .Field("PatrolExcludeArea", &EnemyController::PatrolExcludeArea)
        .Field("PatrolIdleTime", &EnemyController::PatrolIdleTime)
        .Field("AttackCoolDown", &EnemyController::AttackCoolDown)
        .Field("ComboCutLimit", &EnemyController::ComboCutLimit)
        .Field("MaxAttackInSamePlace", &EnemyController::MaxAttackInSamePlace)
        .Field("SpawnParticleOverride", &EnemyController::SpawnParticleOverride)
        .Field("KilledParticleOverride", &EnemyController::KilledParticleOverride);
}

ENG_REGISTER(EnemyController, CharacterControllerBase)

}  // namespace game
