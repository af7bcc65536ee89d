/*
 * Counts hits on a prop up to a limit, then breaks it, and returns the same object to its unbroken
 * state whenever it is enabled or disabled. A hit enters through TakeDamage, which saves the rest
 * pose on the first one, runs the break in the order sound, bomb, event, removal, and then starts
 * the Shake routine if the prop is still active. Awake has to run before the first ResetState,
 * since it records the sprite that ResetState puts back.
 */
#include "game/stages/BreakableObject.h"

#include "engine/anim/Animator.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/ItemDropper.h"
#include "game/stages/LevelManager.h"

namespace game {

namespace {

// One frame of wobble around the rest pose; z stays at rest.
void Wobble(eng::Transform& t, const eng::Vector3& restPos, const eng::Quaternion& restRot, float amplitude,
            float angle) {
    // The point lies inside a ball of radius amplitude, so with 0.1 neither x nor y strays more
    // than 0.1. Starting from the rest pose, not the current one, keeps the offsets from adding up
    // over the frames.
    eng::Vector3 offset = eng::Random::insideUnitSphere() * amplitude;
    offset.z = 0.0f;
    t.SetPosition(restPos + offset);
    t.SetRotation(restRot * eng::Quaternion::AngleAxis(eng::Random::Range(-angle, angle), {0.0f, 0.0f, 1.0f}));
}

}  // namespace

void BreakableObject::Awake() {
    if (auto* renderer = gameObject().GetComponent<eng::SpriteRenderer>()) _defaultSprite = renderer->sprite;
    if (auto* animator = gameObject().GetComponent<eng::Animator>()) {
        _breakableAnimator = animator;
        animator->SetEnabled(false);
    }
    if (!ShakeObject) ShakeObject = &gameObject();

    if (!SetItemDropFromData) return;
    LevelManager* level = LevelManager::TryGetInstance();
    if (!level || !level->Stage) return;
    if (ObjectType != BreakableType::Chest && ObjectType != BreakableType::Box) return;
    // A prop without a dropper simply has nothing to drop.
    ItemDropper* dropper = gameObject().GetComponent<ItemDropper>();
    if (!dropper) return;
    if (ObjectType == BreakableType::Chest) {
        dropper->SetDrop(level->Stage->ChestDropList, level->Stage->ChestMoneyDrop);
    } else {
        dropper->SetDrop(level->Stage->BoxDropList, level->Stage->BoxMoneyDrop);
    }
}

// Clears the hit count and the pose mark, so a reused prop needs the full number of hits again and
// saves its pose anew at the next first hit.
void BreakableObject::ResetState() {
    if (_breakableAnimator) _breakableAnimator->SetEnabled(false);
    if (auto* renderer = gameObject().GetComponent<eng::SpriteRenderer>()) renderer->sprite = _defaultSprite;
    _currentDamageTaken = 0;
    _shaked = false;
    _shouldDespawn = false;
}

void BreakableObject::OnEnable() { ResetState(); }

void BreakableObject::OnDisable() {
    ResetState();
    if (_shakeRoutine) StopRoutine(_shakeRoutine);
    _shakeRoutine.reset();
}

eng::Transform& BreakableObject::ShakeTransform() const {
    return ShakeObject ? ShakeObject->transform() : transform();
}

void BreakableObject::TakeDamage() {
    // With MaxDamageTaken at 3, the third hit breaks the prop. Later hits stop here until
    // ResetState clears the count, and so does a hit made by an OnObjectBreak listener, because
    // the count is raised before the event goes out.
    if (_currentDamageTaken >= MaxDamageTaken) return;
    GameplayAudioManager* sounds = GameplayAudioManager::TryGetInstance();
    if (sounds) sounds->PlayCharacterSound(SoundType::GetDamage, &transform());
    ++_currentDamageTaken;
    // Saved before the first shake has moved anything, so it stays the true rest pose even when
    // later hits land in mid-shake.
    if (!_shaked) {
        _defaultPos = ShakeTransform().position();
        _defaultRot = ShakeTransform().rotation();
        _shaked = true;
    }

    if (_currentDamageTaken >= MaxDamageTaken) {
        if (!SfxName.empty() && sounds) sounds->PlaySound(SfxName, false, &transform());
        if (SelfDestruct) Destruct();
        OnObjectBreak.Invoke();
        RemoveAfterBreak();
    }

    if (!ShakeOnTakeDamage) return;
    // Shake takes the pose it finds at its start as its rest pose. Without putting the saved one
    // back first, a hit in mid-shake would make a wobbled pose the new rest and the prop would
    // creep away.
    if (_shakeRoutine) {
        StopRoutine(_shakeRoutine);
        ShakeTransform().SetPosition(_defaultPos);
        ShakeTransform().SetRotation(_defaultRot);
    }
    _shakeRoutine.reset();
    // A prop taken away by its breaking hit does not shake.
    if (gameObject().activeInHierarchy()) _shakeRoutine = StartRoutine(Shake(ShakeDuration, DecreasePoint));
}

// The parent, when there is one, is what goes away, and its other children with it. Despawning
// wins over deactivating when both are set.
void BreakableObject::RemoveAfterBreak() {
    eng::Transform* parent = transform().parent();
    eng::GameObject* target = parent ? &parent->gameObject() : &gameObject();
    if (DespawnOnBreak) {
        eng::Pool::Despawn(target);
    } else if (DeactivateOnBreak) {
        target->SetActive(false);
    }
    // Set after the deactivation, because the ResetState in OnDisable clears this flag.
    if (DespawnOnInvisible && !DespawnOnBreak) _shouldDespawn = true;
}

void BreakableObject::OnBecameInvisible() {
    if (!_shouldDespawn) return;
    eng::Transform* parent = transform().parent();
    // An inactive parent is passed over and the prop itself is despawned.
    if (parent && parent->gameObject().activeInHierarchy()) {
        eng::Pool::Despawn(&parent->gameObject());
    } else {
        eng::Pool::Despawn(&gameObject());
    }
    _shouldDespawn = false;
}

void BreakableObject::Destruct() {
    GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
    if (!objects) return;
    eng::GameObject* bombTemplate = objects->GetBombPrefab(BombType::Normal);
    if (!bombTemplate) return;
    // Centred at the parent; a prop standing alone is its own centre.
    eng::Transform* parent = transform().parent();
    const eng::Vector3 centre = parent ? parent->position() : transform().position();
    _lastBomb = eng::Pool::Spawn(*bombTemplate, centre);
}

// Full wobble until decreasePoint, then a fade that lasts decreasePoint again: with 0.5 and 0.3,
// about 0.3 s at full strength and 0.3 s of fading.
eng::Routine BreakableObject::Shake(float totalShakeDuration, float decreasePoint) {
    if (decreasePoint >= totalShakeDuration) {
        eng::Log::Error("decreasePoint must be less than totalShakeDuration...Exiting");
        co_return;
    }
    eng::Transform& t = ShakeTransform();
    const eng::Vector3 restPos = t.position();
    const eng::Quaternion restRot = t.rotation();
    float counter = 0.0f;
    bool fade = false;
    while (counter < totalShakeDuration) {
        counter += eng::Time::deltaTime();
        Wobble(t, restPos, restRot, 0.1f, 10.0f);
        co_await eng::NextFrame{};
        if (counter >= decreasePoint) {
            fade = true;
            break;
        }
    }
    // Without a fading length there is nothing to fade (and t would be 0/0).
    if (fade && decreasePoint > 0.0f) {
        counter = 0.0f;
        while (counter <= decreasePoint) {
            counter += eng::Time::deltaTime();
            // At counter 0.15 of 0.3, k is 0.5, which gives an amplitude of 0.05 and 5 degrees.
            // The Min holds k at 0 when the last frame overshoots.
            const float k = 1.0f - eng::Mathf::Min(counter / decreasePoint, 1.0f);
            Wobble(t, restPos, restRot, 0.1f * k, 10.0f * k);
            co_await eng::NextFrame{};
        }
    }
    // Needed above all when there was no fade: the last wobble then left the object off its rest
    // pose.
    t.SetPosition(restPos);
    t.SetRotation(restRot);
    _shakeRoutine.reset();
}

eng::Routine BreakableObject::SelfDestruction() {
    Destruct();
    float left = 1.2f;
    while (left > 0.0f) {
        left -= eng::Time::deltaTime();
        co_await eng::NextFrame{};
    }
    OnObjectBreak.Invoke();
    RemoveAfterBreak();
}

void BreakableObject::Reflect(eng::TypeBuilder<BreakableObject>& t) {
    t.Field("ObjectType", &BreakableObject::ObjectType)
        .Field("ShakeObject", &BreakableObject::ShakeObject)
        .Field("SfxName", &BreakableObject::SfxName)
        .Field("MaxDamageTaken", &BreakableObject::MaxDamageTaken)
        .Field("SetItemDropFromData", &BreakableObject::SetItemDropFromData)
        .Field("DeactivateOnBreak", &BreakableObject::DeactivateOnBreak)
        .Field("DespawnOnBreak", &BreakableObject::DespawnOnBreak)
        .Field("SelfDestruct", &BreakableObject::SelfDestruct)
        .Field("DestructionTargetLayer", &BreakableObject::DestructionTargetLayer)
        .Field("DespawnOnInvisible", &BreakableObject::DespawnOnInvisible)
        .Field("ShakeOnTakeDamage", &BreakableObject::ShakeOnTakeDamage)
        .Field("ShakeDuration", &BreakableObject::ShakeDuration)
        .Field("DecreasePoint", &BreakableObject::DecreasePoint)
        .Field("OnObjectBreak", &BreakableObject::OnObjectBreak)
        .Method("TakeDamage", &BreakableObject::TakeDamage)
        .Method("Destruct", &BreakableObject::Destruct);
}

ENG_REGISTER(BreakableObject, eng::Behaviour)

}  // namespace game
