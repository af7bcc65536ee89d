/*
 * Shows a single pooled line per component and takes it back either at once or through a short
 * fade. ProjectAttack replaces the line held in _projector, StopProjection starts the fade
 * routine, and ReturnLine cuts everything short. The line and the fade handle are shared state:
 * whoever swaps or drops the line also has to deal with a fade still running on it.
 */
#include "game/combat/LineAttackProjection.h"

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/LineRenderer.h"
#include "game/stages/GeneralObjectManager.h"

namespace game {

namespace {

constexpr float kFadeSeconds = 0.2f;

void SetAlphas(eng::LineRenderer& line, float alpha) {
    line.startColor.a = alpha;
    line.endColor.a = alpha;
}

}  // namespace

void LineAttackProjection::ReturnLine() {
    // The fade has to stop before alpha is restored, or its next step would dim a line already
    // back in the pool.
    if (_fadeRoutine.running()) StopRoutine(_fadeRoutine);
    _fadeRoutine.reset();
    if (eng::GameObject* line = _projector.get()) {
        if (auto* renderer = line->GetComponent<eng::LineRenderer>()) SetAlphas(*renderer, 1.0f);
        // The line may have gone back to the pool by another route, so it is despawned only while
        // still spawned.
        if (eng::Pool::IsSpawned(line)) eng::Pool::Despawn(line);
    }
    _projector = nullptr;
}

void LineAttackProjection::ProjectAttack(float range, const eng::Vector3& origin) {
    if (_projector) {
        if (eng::Pool::IsSpawned(_projector.get())) eng::Pool::Despawn(_projector.get());
        _projector = nullptr;
    }
    GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
    if (!objects || !objects->LineProjector) return;
    eng::GameObject* line = eng::Pool::Spawn(*objects->LineProjector, transform().position(), eng::Quaternion::identity());
    if (!line) return;
    _projector = line;
    auto* renderer = line->GetComponent<eng::LineRenderer>();
    if (renderer) {
        renderer->startWidth = Width;
        renderer->endWidth = Width;
        // The pooled line is shared with other telegraphs (the remote ability's ellipse).
        SetAlphas(*renderer, 1.0f);
        renderer->SetPositionCount(2);
        renderer->loop = false;
        // From origin x 5, range 2 gives point 0 at 7 and point 1 at 5; range -2 gives point 0 at
        // 5 and point 1 at 3, before OriginAdjustment.
        const eng::Vector3 start = origin + OriginAdjustment;
        const eng::Vector3 end = origin + eng::Vector3(range, 0.0f, 0.0f) + OriginAdjustment;
        // Point 0 is always the right-hand end.
        if (range < 0.0f) {
            renderer->SetPosition(0, start);
            renderer->SetPosition(1, end);
            eng::Log::Info("LineAttackProjection range " + std::to_string(range));
        } else {
            renderer->SetPosition(1, start);
            renderer->SetPosition(0, end);
        }
        renderer->SetEnabled(true);
    }
    // A fade left from the previous line reads _projector when it ends, so left running it would
    // despawn the line just spawned.
    if (_fadeRoutine.running()) StopRoutine(_fadeRoutine);
    _fadeRoutine.reset();
}

void LineAttackProjection::StopProjection() {
    eng::GameObject* line = _projector.get();
    if (!line) return;
    auto* renderer = line->GetComponent<eng::LineRenderer>();
    if (!renderer) {
        ReturnLine();
        return;
    }
    // A second stop during a fade starts over from full alpha.
    if (_fadeRoutine.running()) StopRoutine(_fadeRoutine);
    _fadeRoutine = StartRoutine(FadeOut(*renderer));
}

eng::Routine LineAttackProjection::FadeOut(eng::LineRenderer& line) {
    // Held as a Ref because the line can disappear between frames, which the check in the loop
    // notices.
    eng::Ref<eng::LineRenderer> renderer(&line);
    float elapsed = 0.0f;
    while (elapsed < kFadeSeconds) {
        if (!renderer) co_return;
        // Alpha falls linearly: 0.05 seconds into the 0.2 second fade it is 0.75.
        SetAlphas(*renderer, 1.0f - elapsed / kFadeSeconds);
        elapsed += eng::Time::deltaTime();
        co_await eng::NextFrame{};
    }
    if (eng::GameObject* shown = _projector.get(); shown && eng::Pool::IsSpawned(shown)) eng::Pool::Despawn(shown);
    // Restored so the next user of the pooled line does not receive it nearly transparent.
    if (renderer) SetAlphas(*renderer, 1.0f);
    _projector = nullptr;
    _fadeRoutine.reset();
}

void LineAttackProjection::Update() {
    // Developer aid: the line stays up until it is stopped, returned or replaced.
    if (eng::Input::GetDeveloperKeyDown(eng::KeyCode::U)) ProjectAttack(2.0f, transform().position());
}

void LineAttackProjection::OnDisable() { ReturnLine(); }

void LineAttackProjection::Reflect(eng::TypeBuilder<LineAttackProjection>& t) {
    t.Field("Width", &LineAttackProjection::Width).Field("OriginAdjustment", &LineAttackProjection::OriginAdjustment);
}

ENG_REGISTER(LineAttackProjection, eng::Behaviour)

}  // namespace game
