#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The world map's view: one finger pans the virtual camera inside the map's bounds, two
// fingers pinch its size (only while both stay down), the back key asks whether to go back
// to the title, and the map's buttons open the other home screens. It sits on the real camera.
class MapController : public eng::Behaviour {
public:
    eng::Ref<eng::VirtualCamera> VCamera;
    eng::Ref<eng::Collider2D> BoundShape2D;  // only its axis-aligned bounds count
    float PanSpeed = 1.0f;                   // per viewport unit dragged
    bool Inverse = true;                     // true: the map follows the finger
    eng::Ref<eng::GameObject> Follow;        // not read
    float ZoomSpeed = 0.05f;                 // size units per screen pixel of pinch change
    float ZoomBoundMin = 1.0f;
    float ZoomBoundMax = 10.0f;

    void Awake() override;
    void Update() override;

    // Scene buttons; each is ignored while a scene is loading.
    void GoToEquipment();
    void GoToArmorWorkshop();
    void GoToFamiliarWorkshop();
    void GoToTitleScreen();

    void HandleTouch();
    // Mouse drag and wheel. Nothing calls it: the window turns the mouse into touches.
    void HandleMouse();
    void PanCamera(const eng::Vector3& newPanPosition);
    void ZoomCamera(float offset, float speed);

    bool WasZoomingLastFrame() const { return _wasZoomingLastFrame; }
    float CurrentOrthoSize() const { return _currentOrthoSize; }

    static void Reflect(eng::TypeBuilder<MapController>& t);

private:
    void CheckBackKey();
    void LoadScene(const char* sceneName, bool withSound);
    void ResetZoom();

    eng::Ref<eng::Camera> _cam;
    float _cameraHalfHeight = 0.0f;
    float _cameraHalfWidth = 0.0f;
    eng::Vector3 _minBounds;
    eng::Vector3 _maxBounds;
    eng::Vector3 _lastPanPosition;
    int _panFingerId = 0;
    bool _wasZoomingLastFrame = false;
    float _currentOrthoSize = 0.0f;
    std::array<eng::Vector2, 2> _lastZoomPositions{};
};

}  // namespace game
