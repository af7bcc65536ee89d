/*
 * Runs a summoned sword circle from fade-in to despawn and keeps the list of colliders its swords
 * may strike. OnEnable resets the timers, the list and the colour; Update waits out Delay, spawns
 * batches during Lifespan, then fades the circle and despawns the summon's root. The trigger
 * callbacks maintain HitCandidateList meanwhile, and Initialize gives each sword this spawner so
 * that it can consult the list at its own contacts.
 */
#include "game/combat/ErisSwordSpawner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/FadeShortcuts.h"
#include "engine/tween/Tweening.h"
#include "game/combat/ErisSword.h"
#include "game/core/PointTools.h"

namespace game {

namespace {

constexpr float kFadeInSeconds = 0.5f;
constexpr float kFadeOutSeconds = 0.3f;
constexpr float kPulseEndsBefore = 0.5f;

}  // namespace

eng::Transform& ErisSwordSpawner::SummonRoot() {
    // Without a parent the circle acts as its own root, so despawning and the height test still
    // have an object to work on.
    eng::Transform* parent = transform().parent();
    return parent ? *parent : transform();
}

void ErisSwordSpawner::Awake() {
    _magicCircleSpriteRenderer = GetComponent<eng::SpriteRenderer>();
    if (_magicCircleSpriteRenderer) _circleColor = _magicCircleSpriteRenderer->color;
}

void ErisSwordSpawner::OnEnable() {
    _delayTimer = 0.0f;
    _lifeTimer = 0.0f;
    _spawnTimer = 0.0f;
    // A pooled circle must not keep the fighters of its last use.
    HitCandidateList.clear();
    if (eng::SpriteRenderer* circle = _magicCircleSpriteRenderer.get()) {
        // The fade-out of the last use leaves a pooled circle transparent and a cut-off use may
        // not, so the alpha is set to 0 before fading in.
        circle->color = eng::Color(_circleColor.r, _circleColor.g, _circleColor.b, 0.0f);
        eng::tween::Fade(*circle, 1.0f, kFadeInSeconds);
    }
    if (PulseParticle) PulseParticle->Play();
}

void ErisSwordSpawner::Update() {
    const float dt = eng::Time::deltaTime();
    _delayTimer += dt;
    // _lifeTimer stands still during Delay, so the defaults of 2 and 2 give about four seconds
    // before the fade-out. Once Lifespan is reached, this return also keeps the fade and the
    // despawn below from starting again on later frames.
    if (_delayTimer < Delay || _lifeTimer >= Lifespan) return;
    _spawnTimer += dt;
    // At an interval of 0.2, a frame of 0.5 seconds spawns one batch and leaves 0.3, so the next
    // frame spawns another.
    if (_spawnTimer >= SpawnInterval) {
        // One batch per interval; what ran past the interval counts toward the next.
        _spawnTimer -= SpawnInterval;
        SpawnBatch();
    }
    _lifeTimer += dt;
    if (_lifeTimer >= Lifespan - kPulseEndsBefore && PulseParticle && PulseParticle->IsAlive(true)) PulseParticle->Stop();
    if (_lifeTimer < Lifespan) return;
    eng::SpriteRenderer* circle = _magicCircleSpriteRenderer.get();
    // Held as a Ref and tested again in the callback, because the root may be gone before the fade
    // completes.
    eng::Ref<eng::GameObject> root(&SummonRoot().gameObject());
    if (!circle) {
        eng::Pool::Despawn(root.get());
        return;
    }
    eng::tween::Fade(*circle, 0.0f, kFadeOutSeconds).OnComplete([root] {
        if (root) eng::Pool::Despawn(root.get());
    });
}

void ErisSwordSpawner::SpawnBatch() {
    if (!SwordPrefab) return;
    SpawnArea.center = transform().position();
    for (int i = 0; i < AmountPerBatch; ++i) {
        const eng::Vector3 at = PointTools::GetRandomPosInsideSquare(SpawnArea.center, SpawnArea.extents);
        eng::GameObject* sword = eng::Pool::Spawn(*SwordPrefab, at, SwordPrefab->transform().rotation());
        if (auto* s = sword ? sword->GetComponent<ErisSword>() : nullptr) s->Initialize(this, OwnerStatus, SkillValue);
    }
}

bool ErisSwordSpawner::Qualifies(eng::Collider2D& other) {
    // The height compared is that of the summon's root, not of the circle itself.
    return !HitCandidates::Behind(SummonRoot().position().y, other);
}

void ErisSwordSpawner::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!HitCandidates::InMask(TargetLayer, other) || !Qualifies(other)) return;
    if (!HitCandidates::Contains(HitCandidateList, other)) HitCandidateList.push_back(&other);
}

void ErisSwordSpawner::OnTriggerStay2D(eng::Collider2D& other) {
    // A fighter can cross the root's height without leaving the trigger, so its place in the list
    // is decided again on each stay.
    if (!HitCandidates::InMask(TargetLayer, other)) return;
    const bool listed = HitCandidates::Contains(HitCandidateList, other);
    const bool qualifies = Qualifies(other);
    if (!listed && qualifies) HitCandidateList.push_back(&other);
    if (listed && !qualifies) HitCandidates::RemoveAll(HitCandidateList, other);
}

void ErisSwordSpawner::OnTriggerExit2D(eng::Collider2D& other) { HitCandidates::RemoveAll(HitCandidateList, other); }

void ErisSwordSpawner::Reflect(eng::TypeBuilder<ErisSwordSpawner>& t) {
    t.Field("SkillValue", &ErisSwordSpawner::SkillValue)
        .Field("OwnerStatus", &ErisSwordSpawner::OwnerStatus)
        .Field("SpawnArea", &ErisSwordSpawner::SpawnArea)
        .Field("SwordPrefab", &ErisSwordSpawner::SwordPrefab)
        .Field("TargetLayer", &ErisSwordSpawner::TargetLayer)
        .Field("AmountPerBatch", &ErisSwordSpawner::AmountPerBatch)
        .Field("SpawnInterval", &ErisSwordSpawner::SpawnInterval)
        .Field("Delay", &ErisSwordSpawner::Delay)
        .Field("Lifespan", &ErisSwordSpawner::Lifespan)
        .Field("PulseParticle", &ErisSwordSpawner::PulseParticle);
}

ENG_REGISTER(ErisSwordSpawner, eng::Behaviour)

}  // namespace game
