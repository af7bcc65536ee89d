/*
 * Draws ellipses with pooled line objects and gives them back. Each successful ProjectAttack adds
 * one more to _projectors, so several can be visible together, until StopProjection empties the
 * list. Update offers a developer key that shows one.
 */
#include "game/combat/RemoteAttackProjection.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/LineRenderer.h"
#include "game/stages/GeneralObjectManager.h"

namespace game {

namespace {
constexpr float kStartDegrees = 20.0f;
}

void RemoteAttackProjection::ProjectAttack(float, const eng::Vector3&) {
    // No segment, no ellipse (and no division by zero).
    if (SegmentNumber < 1) return;
    GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
    if (!objects || !objects->LineProjector) return;
    eng::GameObject* shown =
        eng::Pool::Spawn(*objects->LineProjector, transform().position(), eng::Quaternion::identity());
    if (!shown) return;
    // Listed before the line is looked up, so an object without a line renderer is returned to the
    // pool as well.
    _projectors.emplace_back(shown);
    auto* line = shown->GetComponent<eng::LineRenderer>();
    if (!line) return;
    // One point more than there are segments, so the outline ends where it began: 4 segments give
    // 20, 110, 200, 290 and 380 degrees, and 380 is 20 again.
    line->SetPositionCount(SegmentNumber + 1);
    const float step = 360.0f / static_cast<float>(SegmentNumber);
    for (int i = 0; i <= SegmentNumber; ++i) {
        const float a = (kStartDegrees + static_cast<float>(i) * step) * (eng::Mathf::PI / 180.0f);
        // Sine goes to x and cosine to y, so angle 0 is the top of the ellipse and 90 degrees its
        // right end, at XRadius.
        line->SetPosition(i, eng::Vector3(std::sin(a) * XRadius, std::cos(a) * YRadius, 0.0f));
    }
    line->loop = true;
}

void RemoteAttackProjection::StopProjection() {
    for (const eng::Ref<eng::GameObject>& shown : _projectors) {
        // An object that is gone or already back in the pool is skipped, so nothing is despawned
        // twice.
        if (shown && eng::Pool::IsSpawned(shown.get())) eng::Pool::Despawn(shown.get());
    }
    _projectors.clear();
}

void RemoteAttackProjection::Update() {
    if (eng::Input::GetDeveloperKeyDown(eng::KeyCode::U)) ProjectAttack(0.0f, transform().position());
}

void RemoteAttackProjection::Reflect(eng::TypeBuilder<RemoteAttackProjection>& t) {
    t.Field("SegmentNumber", &RemoteAttackProjection::SegmentNumber)
        .Field("XRadius", &RemoteAttackProjection::XRadius)
        .Field("YRadius", &RemoteAttackProjection::YRadius);
}

ENG_REGISTER(RemoteAttackProjection, eng::Behaviour)

}  // namespace game
