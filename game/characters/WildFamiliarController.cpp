/*
 * Runs a roaming creature from spawn to defeat. OnEnable resets it and builds the patrol box
 * around the spawn position. Update counts idle time and picks a random target, FixedUpdate walks
 * towards it, and arrival exits the running state and restarts the count. OnGetDefeated branches
 * on the tamed flag, which has to be set before it, and hands the root back to the pool, so the
 * same object can pass through OnEnable many times.
 */
#include "game/characters/WildFamiliarController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/CharacterAudioController.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/characters/Character.h"
#include "game/characters/PatrolSearch.h"
#include "game/characters/WalkableFloor.h"
#include "game/core/PointTools.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/ItemDropper.h"
#include "game/stages/LevelManager.h"
#include "game/story/QuestObject.h"

namespace game {

namespace {

using Action = CharacterStates::ActionState;

// MoveAction still steps at this distance or farther, and MoveCharacter ends the walk at this
// distance or nearer.
constexpr float kArrival = 0.001f;
constexpr float kSoundFade = 0.2f;

}  // namespace

void WildFamiliarController::Awake() {
    CharacterControllerBase::Awake();
    _idleTimer = 0.0f;
    _moveTarget = transform().position();
    _currentControlPermit = ControlPermited;
    const eng::Transform* root = transform().parent();
    // Root position minus own position: a root at y 0 and a body at y 1 give -1, so adding it to a
    // body position yields the root's.
    _diffToParent = root ? root->position() - transform().position() : eng::Vector3(0.0f, 0.0f, 0.0f);
}

void WildFamiliarController::OnEnable() {
    CharacterControllerBase::OnEnable();
    // One tamed during its invincibility came back from the pool untouchable and dark.
    Invincible = false;
    // This only grants control; if the battle isn't ready, the flag keeps the value it had.
    if (LevelManager* level = LevelManager::TryGetInstance(); level && level->BattleReady) ControlPermited = true;
    _currentControlPermit = ControlPermited;
    const eng::Vector3 p = transform().position();
    PatrolExcludeArea.center = p;
    PatrolArea.center = p;
    // Needs the centre set just above, because the fit measures how far the centred box sticks out
    // of the floor. Only PatrolArea is shifted; the exclude box stays on the spawn point.
    FitPatrolAreaToFloor();
    _currentPatrolArea = PatrolArea;
    _hitCount = 0;
    if (_characterSpriteRenderer) _characterSpriteRenderer->color = eng::Color::white();
    ClearFlash();
    // Dropped without Exit, so a state left from the previous spawn raises no completion now.
    _stateMachine.SetCurrentState(nullptr);
    if (Character* c = _character.get()) c->SetCharacterCurrentAction(Action::Idle);
    RemoveTarget(false, false);
    PlaySpawnSound();
}

void WildFamiliarController::FitPatrolAreaToFloor() {
    if (!WalkableFloor::TryGetInstance()) return;
    const eng::Bounds floor = WalkableFloor::AreaOrZero();
    const eng::Vector3 floorSize = floor.size();
    eng::Vector3 size = PatrolArea.size();
    // A box 12 wide on a floor 8 wide becomes 8 wide. Either cut also sets the depth to 0.
    if (size.x > floorSize.x) size = eng::Vector3(floorSize.x, size.y, 0.0f);
    if (size.y > floorSize.y) size = eng::Vector3(size.x, floorSize.y, 0.0f);
    PatrolArea.SetSize(size);
    const eng::Vector3 offset = PatrolSearch::OffsetIntoFloor(PatrolArea, floor);
    // The box is still centred on this position, so adding the offset here shifts it by exactly
    // that much.
    if (offset.x != 0.0f || offset.y != 0.0f) PatrolArea.center = transform().position() + offset;
}

void WildFamiliarController::PlaySpawnSound() {
    CharacterAudioController* audio = _audioController.get();
    if (!audio) return;
    const bool audible = Audible(transform().position());
    // A loop that is already playing goes on while audible and is stopped when not; the spawn
    // sound starts only when no loop plays.
    if (!audio->IsPlayingLoopAudio && audible) {
        audio->PlaySound(SoundType::Spawn);
    } else if (audio->IsPlayingLoopAudio && !audible) {
        audio->StopAudio(true, kSoundFade);
    }
}

void WildFamiliarController::OnDisable() {
    _idleTimer = 0.0f;
    // Puts back the box as OnEnable fitted it, undoing any change made to PatrolArea since.
    PatrolArea = _currentPatrolArea;
    _moveTarget = transform().position();
    if (_characterSpriteRenderer) _characterSpriteRenderer->color = eng::Color::white();
    CharacterControllerBase::OnDisable();
}

void WildFamiliarController::Update() {
    if (!ControlPermited) return;
    Character* c = _character.get();
    if (c && c->CharacterCurrentAction() == Action::Idle) IdleAction();
    CharacterControllerBase::Update();
}

void WildFamiliarController::FixedUpdate() {
    // The base step runs even without control; only the walking below depends on it.
    CharacterControllerBase::FixedUpdate();
    Character* c = _character.get();
    if (ControlPermited && c && c->CharacterCurrentAction() == Action::Move) MoveAction();
}

void WildFamiliarController::IdleAction() {
    _idleTimer += eng::Time::deltaTime();
    // The count goes on for a creature that stays in place, but no target is ever picked for it.
    if (!(_idleTimer > PatrolIdleTime) || StayInPlace) return;
    const eng::Vector3 point = PointTools::GetRandomPosInsideSquare(PatrolArea.center, PatrolArea.size(),
                                                                    PatrolExcludeArea.center, PatrolExcludeArea.size());
    _moveTarget = eng::Vector3(point.x, point.y, transform().position().z);
    // The qualified call bypasses this class's override, so its walking step isn't taken here;
    // those steps come from FixedUpdate while the action is Move. The timer isn't cleared until
    // arrival.
    CharacterControllerBase::MoveCharacter();
}

void WildFamiliarController::MoveAction() {
    if (eng::Vector3::Distance(transform().position(), _moveTarget) >= kArrival) MoveCharacter();
}

eng::Vector3 WildFamiliarController::ClampToMoveArea(eng::Vector3 point) {
    if (!WalkableFloor::TryGetInstance()) return point;  // no floor, nothing to stay inside
    const eng::Vector3 size = ColliderSize();
    point.x = eng::Mathf::Clamp(point.x, _moveAreaBounds.min().x + size.x / 2.0f, _moveAreaBounds.max().x - size.x / 2.0f);
    // The bottom keeps half the body inside while the top lets the point go half a height beyond:
    // a floor from y -3 to 1 and a body 2 high allow -2 to 2.
    point.y = eng::Mathf::Clamp(point.y, _moveAreaBounds.min().y + size.y / 2.0f, _moveAreaBounds.max().y + size.y / 2.0f);
    return point;
}

void WildFamiliarController::MoveCharacter() {
    CharacterControllerBase::MoveCharacter();
    Character* c = _character.get();
    if (!c) return;
    // The target is clamped rather than the step, so a pick outside the area becomes a point the
    // walk can reach. Clamping only the step would leave such a target out of reach and the walk
    // without an end.
    _moveTarget = ClampToMoveArea(_moveTarget);
    const float step = c->CurrentCharacterStatus.Speed * eng::Time::deltaTime();
    const eng::Vector3 next = eng::Vector3::MoveTowards(transform().position(), _moveTarget, step);
    PlaceAt(next);
    FaceAlongWalk(*c, next.x, _moveTarget.x);
    if (eng::Vector3::Distance(next, _moveTarget) <= kArrival) {
        // The completion raised by Exit lets the machine take the next queued state or fall idle.
        if (State* current = _stateMachine.CurrentState()) current->Exit();
        _idleTimer = 0.0f;
        _moveTarget = transform().position();
    }
}

void WildFamiliarController::OnGetDefeated() {
    CharacterControllerBase::OnGetDefeated();
    if (GameplayAudioManager* sounds = GameplayAudioManager::TryGetInstance()) {
        sounds->PlaySound("Poof");
        if (_tamed) {
            sounds->PlaySound("Fanfare");
            sounds->PlaySound("To Familiar");
        }
    }
    if (_tamed) {
        if (QuestObject* quest = GetComponent<QuestObject>()) quest->SubmitQuestObject();
    }
    // Stopping the routines would freeze a running invincibility half way.
    EndRunningInvincibleFrames();
    StopAllRoutines();
    if (_tamed) {
        if (ItemDropper* dropper = GetComponent<ItemDropper>()) dropper->DropItem(false);
    }
    if (GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance()) {
        eng::GameObject* particle = _tamed ? objects->FamiliarGetParticle.get() : objects->FamiliarFleeParticle.get();
        if (particle) {
            eng::Pool::Spawn(*particle, transform().position() + eng::Vector3(0.0f, -0.5f, 0.0f),
                             particle->transform().rotation());
        }
    }
    // Done before the despawn, so the running state's Exit happens while the creature is still in
    // play.
    _stateMachine.ClearStateMachine();
    // The parent is what returns to the pool, taking this child with it; without a parent nothing
    // is despawned.
    if (eng::Transform* root = transform().parent()) eng::Pool::Despawn(&root->gameObject());
}

void WildFamiliarController::Reflect(eng::TypeBuilder<WildFamiliarController>& t) {
    t.Field("StayInPlace", &WildFamiliarController::StayInPlace)
        .Field("PatrolArea", &WildFamiliarController::PatrolArea)
        .Field("PatrolExcludeArea", &WildFamiliarController::PatrolExcludeArea)
        .Field("PatrolIdleTime", &WildFamiliarController::PatrolIdleTime);
}

ENG_REGISTER(WildFamiliarController, CharacterControllerBase)

}  // namespace game
