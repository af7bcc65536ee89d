/*
 * Converts points between world, viewport and screen space for an orthographic view and finds
 * cameras in the scene. The world side uses the camera's position and rotation, with the view
 * height taken from orthographicSize and the width from aspect; the screen side only scales by
 * pixelSize. Conversions between world and screen chain the two through viewport space. A camera
 * is on the RenderSystem's list from OnEnable to OnDisable.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/RenderSystem.h"

namespace eng {

Event<Camera&> Camera::onPreRender;
Event<Camera&> Camera::onPostRender;

// Disabled cameras are passed over, so with several tagged objects the first enabled camera in
// search order wins.
Camera* Camera::main() {
    for (GameObject* g : GameObject::FindGameObjectsWithTag("MainCamera")) {
        for (Camera* c : g->GetComponents<Camera>()) {
            if (c->enabled()) return c;
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : FindObjectsOfType<Camera>()) {
        if (c->enabled()) out.push_back(c);
    }
    return out;
}

// Size 5 and aspect 2 at the origin give a view 20 wide and 10 high, with its corner at (-10, -5).
Rect Camera::WorldViewRect() const {
    Vector3 p = transform().position();
    float h = orthographicSize * 2.0f;
    float w = h * aspect;
    return Rect(p.x - w * 0.5f, p.y - h * 0.5f, w, h);
}

Vector2 Camera::pixelSize() const {
    if (RenderTexture* t = targetTexture.get()) {
        return Vector2(static_cast<float>(t->width), static_cast<float>(t->height));
    }
    return Vector2(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    // The position comes off before the rotation is undone, which leaves the point in camera axes
    // with z as the distance ahead.
    const Vector3 local = Quaternion::Inverse(transform().rotation()) * (world - transform().position());
    const float h = orthographicSize * 2.0f;
    const float w = h * aspect;
    // Adding 0.5 moves the origin from the view centre to the bottom left: in a 20 by 10 view,
    // local (5, -5) becomes (0.75, 0). A view of zero extent maps to the centre instead of
    // dividing by zero.
    return Vector3(w != 0.0f ? local.x / w + 0.5f : 0.5f, h != 0.0f ? local.y / h + 0.5f : 0.5f, local.z);
}

// Undoes WorldToViewportPoint in reverse order: scale, rotate, then translate.
Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float h = orthographicSize * 2.0f;
    const float w = h * aspect;
    const Vector3 local((viewport.x - 0.5f) * w, (viewport.y - 0.5f) * h, viewport.z);
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    const Vector2 px = pixelSize();
    return Vector3(px.x != 0.0f ? screen.x / px.x : 0.0f, px.y != 0.0f ? screen.y / px.y : 0.0f, screen.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    const Vector2 px = pixelSize();
    return Vector3(viewport.x * px.x, viewport.y * px.y, viewport.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::OnEnable() { Runtime::Current().System<RenderSystem>().AddCamera(*this); }

void Camera::OnDisable() {
    // Tolerates a missing Runtime or RenderSystem, since then there is no list to leave.
    if (Runtime* rt = Runtime::TryCurrent()) {
        if (RenderSystem* sys = rt->TrySystem<RenderSystem>()) sys->RemoveCamera(*this);
    }
}

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("aspect", &Camera::aspect)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("depth", &Camera::depth)
        .Field("pixelWidth", &Camera::pixelWidth)
        .Field("pixelHeight", &Camera::pixelHeight)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("targetTexture", &Camera::targetTexture);
}

ENG_REGISTER(Camera, Behaviour)

}  // namespace eng
