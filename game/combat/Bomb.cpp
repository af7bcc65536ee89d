/*
 * Runs one timed blast per spawn, with the damage collider off until HitDelay has passed. Once it
 * is on, the trigger callbacks bring each contact to Touch, which delays hits on breakables and
 * hurts a fighter only if its feet are inside the blast. A fighter touched with its feet outside
 * waits in _hitCandidateList until OnTriggerStay2D finds them inside or it leaves. Awake stores
 * the authored values and OnDisable puts them back, so spawners change them only after the bomb is
 * enabled.
 */
#include "game/combat/Bomb.h"

#include <algorithm>

#include "engine/anim/SpriteRenderer.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/FadeShortcuts.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/combat/DamageArea.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/core/LayerTools.h"
#include "game/stages/BreakableObject.h"

namespace game {

namespace {
constexpr float kMarkerFadeIn = 0.25f;
constexpr float kBreakableDelay = 0.25f;

// Compares by address. A reference whose collider is gone gives null and matches nothing.
bool Listed(const std::vector<eng::Ref<eng::Collider2D>>& list, const eng::Collider2D& c) {
    return std::any_of(list.begin(), list.end(), [&](const eng::Ref<eng::Collider2D>& r) { return r.get() == &c; });
}
}  // namespace

void Bomb::Awake() {
    _damageCollider = GetComponent<eng::Collider2D>();
    // Copied before a spawner calls the setters; taken later, one spawner's values would become
    // the defaults for all later uses.
    _defaults.hitPercent = HitPercent;
    _defaults.hitDelay = HitDelay;
    _defaults.targetLayer = TargetLayer;
    _defaults.statusEffects = StatusEffectList;
    _defaults.scale = transform().localScale();
    if (IndicatorParticle) {
        _defaults.indicatorShown = IndicatorParticle->gameObject().activeSelf();
        _defaults.indicatorLocalPos = IndicatorParticle->transform().localPosition();
    }
}

void Bomb::OnEnable() {
    _active = false;
    _lifeTimer = 0.0f;
    _hitDelayTimer = 0.0f;
    // Contacts during the delay must not hurt, so the collider stays off until Update sets the
    // blast off.
    if (_damageCollider) _damageCollider->SetEnabled(false);
    if (IndicatorParticle) IndicatorParticle->Play();
    if (Marker) {
        Marker->SetActive(true);
        if (auto* sprite = Marker->GetComponent<eng::SpriteRenderer>()) {
            // The last use left the marker opaque; it starts at alpha 0 again so that the fade is
            // seen.
            sprite->color = eng::Color(1.0f, 1.0f, 1.0f, 0.0f);
            eng::tween::Fade(*sprite, 1.0f, kMarkerFadeIn);
        }
    }
    _hasHitList.clear();
}

void Bomb::Update() {
    const float dt = eng::Time::deltaTime();
    _hitDelayTimer += dt;
    // _active lets this block run once per spawn, although the delay timer keeps growing past
    // HitDelay.
    if (_hitDelayTimer >= HitDelay && !_active) {
        _active = true;
        if (_damageCollider) _damageCollider->SetEnabled(true);
        if (ExplosionParticle) ExplosionParticle->Play();
        if (!SfxName.empty()) {
            if (GameplayAudioManager* audio = GameplayAudioManager::TryGetInstance()) {
                audio->PlaySound(SfxName, false, &transform());
            }
        }
        if (Marker) Marker->SetActive(false);
    }
    _lifeTimer += dt;
    // Both timers start together, so the delay is added here: with HitDelay 0.75 and Lifespan 2,
    // the blast goes off at 0.75 s and the bomb leaves at 2.75 s.
    if (_lifeTimer >= Lifespan + HitDelay) {
        _lifeTimer = 0.0f;
        eng::Pool::Despawn(&gameObject());
    }
}

void Bomb::OnDisable() {
    _lifeTimer = 0.0f;
    _hitDelayTimer = 0.0f;
    _active = false;
    if (_damageCollider) _damageCollider->SetEnabled(false);
    // Both lists belong to one blast. A collider left in _hasHitList would be passed over by
    // OnTriggerStay2D in the next one.
    _hasHitList.clear();
    _hitCandidateList.clear();
    HitPercent = _defaults.hitPercent;
    HitDelay = _defaults.hitDelay;
    TargetLayer = _defaults.targetLayer;
    StatusEffectList = _defaults.statusEffects;
    transform().SetLocalScale(_defaults.scale);
    if (SeparateIndicator()) {
        IndicatorParticle->transform().SetLocalPosition(_defaults.indicatorLocalPos);
        IndicatorParticle->gameObject().SetActive(_defaults.indicatorShown);
    }
}

bool Bomb::SeparateIndicator() const {
    // An indicator on the bomb's own object cannot be hidden without hiding the bomb.
    return IndicatorParticle && &IndicatorParticle->gameObject() != &gameObject();
}

// Moves only the indicator, in world space, and leaves the bomb where it is. OnDisable later
// restores the indicator's local position, so it sits on the bomb again for the next use.
void Bomb::SetPosition(const eng::Vector3& indicatorPos, bool withIndicator) {
    if (!SeparateIndicator()) return;
    IndicatorParticle->gameObject().SetActive(withIndicator);
    if (withIndicator) IndicatorParticle->transform().SetPosition(indicatorPos);
}

void Bomb::SetBombSize(float size) { transform().SetLocalScale({size, size, size}); }

bool Bomb::BlastEnabled() const { return _damageCollider && _damageCollider->enabled(); }

bool Bomb::FeetInside(eng::Collider2D& other) const {
    if (!_damageCollider) return false;
    // Depth plays no part: the feet are compared in x and y only.
    const eng::Vector3 feet = DamageArea::RootOf(other.gameObject()).position();
    // The bounding box is tested, not the collider's exact shape, and its edges count as inside.
    // For a box from -2 to 2 in x and 0 to 1 in y, feet at (2, 1) are hit and feet at (2.1, 0.5)
    // are not.
    const eng::Bounds blast = _damageCollider->bounds();
    const eng::Vector3 mn = blast.min(), mx = blast.max();
    return feet.x >= mn.x && feet.x <= mx.x && feet.y >= mn.y && feet.y <= mx.y;
}

void Bomb::Touch(eng::Collider2D& other) {
    eng::GameObject& touched = other.gameObject();
    if (!LayerTools::LayerInLayerMask(touched.layer, TargetLayer)) return;
    if (touched.tag == "Breakable") {
        // Breakables need no feet test; contact alone starts the delayed hit. A flower ends here,
        // while other breakables go on to the fighter check and stop there if they have no
        // character controller.
        StartRoutine(HitBreakableLater(eng::Ref<eng::GameObject>(&touched)));
        auto* breakable = touched.GetComponent<BreakableObject>();
        if (breakable && breakable->ObjectType == BreakableObject::BreakableType::Flower) return;
    }
    auto* victim = touched.GetComponent<CharacterControllerBase>();
    if (!victim) return;
    if (!FeetInside(other)) {
        // Only the body overlaps so far. The collider is remembered once, and OnTriggerStay2D
        // tries again while the overlap lasts.
        if (!Listed(_hitCandidateList, other)) _hitCandidateList.emplace_back(&other);
        return;
    }
    victim->OnGetDamagePercent(HitPercent);
    if (auto* effector = touched.GetComponent<StatusEffectEquip>()) {
        for (StatusEffectType type : StatusEffectList) effector->ApplyStatusOnThisCharacter(type, -1.0f, false, true, 0);
    }
    // Pushes away from the centre: a bomb at x 5 and feet at x 3 give Left. With equal x there is
    // no side to choose, so the fighter's facing decides.
    const float bombX = transform().position().x;
    const float feetX = DamageArea::RootOf(touched).position().x;
    const DamageArea::ForceDirection direction = bombX > feetX   ? DamageArea::ForceDirection::Left
                                                 : bombX < feetX ? DamageArea::ForceDirection::Right
                                                                 : DamageArea::ForceDirection::SameAsCharacterFacing;
    victim->KnockbackCharacterWithoutIFrame(KnockbackForce, direction);
    // Moved from waiting to hit, so OnTriggerStay2D does not hurt the same collider on every step
    // it remains inside.
    RemoveCandidate(other);
    if (!Listed(_hasHitList, other)) _hasHitList.emplace_back(&other);
}

// Takes the reference by value, because the object may be destroyed during the wait; a plain
// pointer could then dangle.
eng::Routine Bomb::HitBreakableLater(eng::Ref<eng::GameObject> object) {
    co_await eng::WaitForSeconds{kBreakableDelay};
    // A box broken or returned meanwhile takes no late hit.
    if (!object || !object->activeInHierarchy()) co_return;
    if (auto* breakable = object->GetComponent<BreakableObject>()) breakable->TakeDamage();
}

void Bomb::RemoveCandidate(eng::Collider2D& other) {
    // References to destroyed colliders are dropped in the same pass, so they do not pile up among
    // the candidates.
    std::erase_if(_hitCandidateList, [&](const eng::Ref<eng::Collider2D>& r) { return !r || r.get() == &other; });
}

void Bomb::OnTriggerEnter2D(eng::Collider2D& other) { Touch(other); }

void Bomb::OnTriggerStay2D(eng::Collider2D& other) {
    // Only colliders that Touch put on the waiting list get another try. A fighter whose body
    // enters first is hit at the first stay callback that finds its feet inside the box.
    if (Listed(_hasHitList, other)) return;
    if (!LayerTools::LayerInLayerMask(other.gameObject().layer, TargetLayer)) return;
    if (!Listed(_hitCandidateList, other)) return;
    if (FeetInside(other)) {
        Touch(other);
        RemoveCandidate(other);
    }
}

// Leaving ends the wait; a fighter that comes back is judged afresh by OnTriggerEnter2D.
void Bomb::OnTriggerExit2D(eng::Collider2D& other) { RemoveCandidate(other); }

void Bomb::Reflect(eng::TypeBuilder<Bomb>& t) {
    t.Field("TargetLayer", &Bomb::TargetLayer)
        .Field("HitPercent", &Bomb::HitPercent)
        .Field("HitDelay", &Bomb::HitDelay)
        .Field("KnockbackForce", &Bomb::KnockbackForce)
        .Field("Lifespan", &Bomb::Lifespan)
        .Field("IndicatorParticle", &Bomb::IndicatorParticle)
        .Field("ExplosionParticle", &Bomb::ExplosionParticle)
        .Field("SfxName", &Bomb::SfxName)
        .Field("Marker", &Bomb::Marker)
        .Field("StatusEffectList", &Bomb::StatusEffectList);
}

ENG_REGISTER(Bomb, eng::Behaviour)

}  // namespace game
