/*
 * Picks a target point at the moment of use and sets strikes down there after a delay. UseAbility
 * fits the box, scans the colliders found for a fighter and otherwise draws a random point. Strike
 * runs later with its own copies of the point, the area and the scatter flag, so several uses can
 * wait side by side. The members hold just the latest choice.
 */
#include "game/combat/RemoteAbility.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/combat/ProjectileLaunch.h"

namespace game {

namespace {
constexpr float kNearest = 3.0f;   // the random point keeps at least this far in x and y
constexpr float kScatter = 7.0f;   // further strikes land within this of the first
}  // namespace

void RemoteAbility::Awake() {
    Ability::Awake();
    UseFromAnywhere = true;
}

void RemoteAbility::Initialize() {
    Ability::Initialize();
    // Range is half a side, so a Range of 4 gives a box 8 by 8.
    EffectArea.SetSize({2.0f * Range, 2.0f * Range, 0.0f});
    _projectileData = ProjectileLaunch::Record(*this);
}

// Each axis is drawn on its own: from x 2 with a Range of 10 the result lies between 5 and 12. The
// bounds are in order only when Range is at least kNearest.
eng::Vector3 RemoteAbility::RandomPointAway(const eng::Vector3& from) const {
    const float x = eng::Random::Range(from.x + kNearest, from.x + Range);
    const float y = eng::Random::Range(from.y + kNearest, from.y + Range);
    return {x, y, 0.0f};
}

void RemoteAbility::UseAbility() {
    Ability::UseAbility();
    const eng::Bounds walkable = _moveAreaBounds;
    const eng::Vector3 p = transform().position();
    EffectAreaFit::Fit(EffectArea, p, walkable);
    _colliiderInsideEffectArea.fill(nullptr);
    const int found = EffectAreaFit::Query(EffectArea, TargetLayerMask, _colliiderInsideEffectArea);

    // anyFighter also counts the user's own body, chosen only another fighter; the pair separates
    // the cases below.
    bool anyFighter = false;
    bool chosen = false;
    for (const eng::Ref<eng::Collider2D>& slot : _colliiderInsideEffectArea) {
        if (!slot || !slot->gameObject().GetComponent<Character>()) continue;
        anyFighter = true;
        if (&slot->gameObject() == &gameObject()) continue;
        // The first other fighter in slot order is taken, with no comparison of distances.
        _targetPos = slot->transform().position();
        chosen = true;
        break;
    }
    // Only its own body in the box counts as nobody there.
    if (found == 0 || (anyFighter && !chosen)) {
        _targetPos = RandomPointAway(p);
        _targetPos.x = eng::Mathf::Clamp(_targetPos.x, walkable.min().x, walkable.max().x);
        _targetPos.y = eng::Mathf::Clamp(_targetPos.y, walkable.min().y, walkable.max().y);
        _lastScatter = true;
    } else if (chosen) {
        _lastScatter = true;
    } else {
        // Colliders were found but no fighter among them: one strike on a random point, which is
        // not clamped to the walkable area.
        _targetPos = RandomPointAway(p);
        _lastScatter = false;
    }
    // Each strike keeps the point and the area of its own use.
    const eng::Vector3 target = _targetPos;
    const bool scatter = _lastScatter;
    _pending.Schedule(AbilityDelay, this, [this, target, walkable, scatter] { Strike(target, walkable, scatter); });
}

void RemoteAbility::SetDown(const eng::Vector3& at) {
    if (!ImmoveableBullet) return;
    _tempProjectile =
        ProjectileLaunch::Fire(*this, *ImmoveableBullet, at, _projectileData, ProjectileBase::ProjectDirection::None);
}

void RemoteAbility::Strike(eng::Vector3 target, eng::Bounds walkable, bool scatter) {
    // The offset is added before scattering, so the further strikes spread around the shifted
    // point.
    const eng::Vector3 first = target + BulletPos;
    SetDown(first);
    if (scatter) {
        // BulletNumber includes the first strike: 4 means three more, and 1 or less means none.
        for (int i = 1; i < BulletNumber; ++i) {
            const float dx = eng::Random::Range(-kScatter, kScatter);
            const float dy = eng::Random::Range(-kScatter, kScatter);
            eng::Vector3 at = first + eng::Vector3(dx, dy, 0.0f);
            // With the first strike at x 10 and the area ending at 15, a draw of 6 gives 16 and is
            // held at 15.
            at.x = eng::Mathf::Clamp(at.x, walkable.min().x, walkable.max().x);
            at.y = eng::Mathf::Clamp(at.y, walkable.min().y, walkable.max().y);
            SetDown(at);
        }
    }
    // The stored point reads zero after a strike; strikes still waiting are unaffected, as they
    // carry copies.
    _targetPos = eng::Vector3(0.0f, 0.0f, 0.0f);
}

void RemoteAbility::OnDisable() {
    Ability::OnDisable();
    _pending.CancelAll();
}

void RemoteAbility::Reflect(eng::TypeBuilder<RemoteAbility>& t) {
    t.Field("ImmoveableBullet", &RemoteAbility::ImmoveableBullet)
        .Field("BulletPos", &RemoteAbility::BulletPos)
        .Field("AbilityDelay", &RemoteAbility::AbilityDelay)
        .Field("BulletNumber", &RemoteAbility::BulletNumber);
}

ENG_REGISTER(RemoteAbility, Ability)

}  // namespace game
