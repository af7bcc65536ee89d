/*
 * Turns touches into movement of a virtual camera and turns the back key into a confirmed return
 * to the title. Awake measures the real camera and the map's bounds once, and the clamping in
 * PanCamera and the size restored by ResetZoom rest on those values. Each frame Update lets
 * HandleTouch choose between pinch, pan and idle, then checks the back key. The last positions and
 * the pinch flag carry a gesture from one frame to the next. Scene changes all go through
 * LoadScene, which drops requests while a load is running.
 */
#include "game/stages/MapController.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/EventSystem.h"
#include "game/audio_ui/AudioManager.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "game/core/SceneLoader.h"
#include "game/story/DialogueManager.h"
#include "game/story/VideoHandler.h"

namespace game {

namespace {

// The map's event system carries this tag when touches over its UI should still move the map.
constexpr const char* kWorldMapTag = "World Map";

// Pointer 0 is the first finger, -1 the mouse.
bool BlockedByUI(int pointerId) {
    // The tag is tested on the event system's own object, not on the UI element under the pointer,
    // so it lifts the block for the whole scene. Without an event system nothing blocks.
    eng::EventSystem* events = eng::EventSystem::current();
    return events && events->IsPointerOverGameObject(pointerId) && !events->gameObject().CompareTag(kWorldMapTag);
}

// A missing loader counts as not loading.
bool SceneLoading() {
    const SceneLoader* loader = SceneLoader::TryGetInstance();
    return loader && loader->IsLoading();
}

}  // namespace

void MapController::Awake() {
    _cam = GetComponent<eng::Camera>();
    if (BoundShape2D) {
        const eng::Bounds bounds = BoundShape2D->bounds();
        // Read once, so a shape moved or resized later does not change the pan limits.
        _minBounds = bounds.min();
        _maxBounds = bounds.max();
    } else {
        eng::Log::Warning("MapController on '" + gameObject().name +
                          "' has no BoundShape2D; the view is held at the origin. Set the map's bounding shape");
    }
    if (!VCamera) {
        eng::Log::Warning("MapController on '" + gameObject().name +
                          "' has no VCamera; the map neither pans nor zooms. Set the map's virtual camera");
    }
    if (!_cam) {
        eng::Log::Warning("MapController on '" + gameObject().name +
                          "' has no Camera on its object; the map neither pans nor zooms. Put it on the main camera");
        return;
    }
    // The real camera's size at load, not the virtual camera's, is what ResetZoom goes back to
    // after a pinch.
    _currentOrthoSize = _cam->orthographicSize;
    _cameraHalfHeight = _currentOrthoSize;
    const int height = eng::Screen::height();
    // The orthographic size is half the view's height, so the width follows from the aspect: size
    // 5 on a 1920 by 1080 screen gives about 8.89. A screen height of 0 would divide by zero, so
    // the view is then taken as square.
    _cameraHalfWidth = height > 0 ? _cameraHalfHeight * static_cast<float>(eng::Screen::width()) / static_cast<float>(height)
                                  : _cameraHalfHeight;
}

void MapController::Update() {
    HandleTouch();
    CheckBackKey();
}

// Runs on every unblocked frame without exactly two touches, so a lens size set from elsewhere
// lasts only until the next such frame.
void MapController::ResetZoom() {
    _wasZoomingLastFrame = false;
    if (VCamera) VCamera->lens.orthographicSize = _currentOrthoSize;
}

void MapController::HandleTouch() {
    const int count = eng::Input::touchCount();
    // Only the first finger is tested. Leaving here also skips ResetZoom, so the view keeps its
    // size while the UI has the touch.
    if (count > 0 && BlockedByUI(0)) return;
    if (count == 2) {
        const std::array<eng::Vector2, 2> pair{eng::Input::GetTouch(0).position, eng::Input::GetTouch(1).position};
        // The first frame of a pinch only records the positions, as there is no earlier distance
        // to compare with. After that, fingers going from 200 to 240 pixels apart pass an offset
        // of 40.
        if (_wasZoomingLastFrame) {
            const float now = eng::Vector2::Distance(pair[0], pair[1]);
            const float before = eng::Vector2::Distance(_lastZoomPositions[0], _lastZoomPositions[1]);
            ZoomCamera(now - before, ZoomSpeed);
        } else {
            _wasZoomingLastFrame = true;
        }
        _lastZoomPositions = pair;
        // Must return before ResetZoom, which would undo the zoom just applied.
        return;
    }
    // Any other count (none, or three fingers and more) ends a pinch.
    ResetZoom();
    if (count != 1) return;
    const eng::Touch touch = eng::Input::GetTouch(0);
    // Panning is tied to the finger that began it alone; a finger with another id, such as one
    // left over from a pinch, moves nothing until it touches down anew.
    if (touch.phase == eng::TouchPhase::Began) {
        _lastPanPosition = eng::Vector3(touch.position.x, touch.position.y, 0.0f);
        _panFingerId = touch.fingerId;
    } else if (touch.fingerId == _panFingerId && touch.phase == eng::TouchPhase::Moved) {
        PanCamera(eng::Vector3(touch.position.x, touch.position.y, 0.0f));
    }
}

void MapController::HandleMouse() {
    if (BlockedByUI(-1)) return;
    const eng::Vector3 mouse = eng::Input::mousePosition();
    if (eng::Input::GetMouseButtonDown(0)) {
        _lastPanPosition = mouse;
    } else if (eng::Input::GetMouseButton(0)) {
        PanCamera(mouse);
    }
    ZoomCamera(eng::Input::GetAxis("Mouse ScrollWheel"), ZoomSpeed);
}

void MapController::ZoomCamera(float offset, float speed) {
    // A zero offset leaves before the clamp, so a size outside the zoom bounds is pulled in only
    // by a real change.
    if (offset == 0.0f || !VCamera) return;
    // A positive offset shrinks the size and so zooms in: at size 5 and speed 0.05, an offset of
    // 40 gives 3.
    VCamera->lens.orthographicSize =
        eng::Mathf::Clamp(VCamera->lens.orthographicSize - offset * speed, ZoomBoundMin, ZoomBoundMax);
}

void MapController::PanCamera(const eng::Vector3& newPanPosition) {
    if (!_cam || !VCamera) return;
    // Old minus new, as a fraction of the screen, so the same drag counts alike at every
    // resolution. A finger moving right by a tenth of the width gives x = -0.1; with Inverse set
    // the view goes left and the map appears to go right.
    eng::Vector3 delta = _cam->ScreenToViewportPoint(_lastPanPosition - newPanPosition);
    if (!Inverse) delta = delta * -1.0f;
    eng::Transform& view = VCamera->transform();
    eng::Vector3 position = view.position() + eng::Vector3(PanSpeed * delta.x, PanSpeed * delta.y, 0.0f);
    // The view's edge, at the starting size, stays inside the map; crossed limits give one of the two.
    position.x = eng::Mathf::Clamp(position.x, _minBounds.x + _cameraHalfWidth, _maxBounds.x - _cameraHalfWidth);
    // A map from -10 to 10 with a half height of 4 lets the centre move between -6 and 6.
    position.y = eng::Mathf::Clamp(position.y, _minBounds.y + _cameraHalfHeight, _maxBounds.y - _cameraHalfHeight);
    view.SetPosition(position);
    // Stored even when the clamp held the view back, so dragging the other way from an edge moves
    // it at once.
    _lastPanPosition = newPanPosition;
}

// Asks before leaving, but only when nothing else has a claim on the key: an open window or back
// handler, a scene load, a dialogue or chapter card, or a playing video each end the check
// silently.
void MapController::CheckBackKey() {
    if (!eng::Input::GetKeyDown(eng::KeyCode::Escape)) return;
    ModalWindowManager* windows = ModalWindowManager::TryGetInstance();
    if (windows && (!windows->ActiveBackEvent.empty() || !windows->ActiveModalWindowStack.empty() ||
                    !windows->EnableBackButton())) {
        return;
    }
    if (SceneLoading()) return;
    if (const auto* dialogue = DialogueEngine::DialogueManager::TryGetInstance();
        dialogue && (dialogue->IsActive() || dialogue->ChapterInfoActive())) {
        return;
    }
    if (const VideoHandler* video = VideoHandler::TryGetInstance(); video && video->IsPlaying()) return;
    // The tests above accept a missing window manager, but the question cannot be shown without
    // one.
    if (!windows) return;
    const bool indonesian = eng::Localization::CurrentLanguage() == "Indonesian";
    // The answer comes in a later frame, when this controller may be gone, so the callback holds a
    // Ref and tests it instead of using a bare this.
    eng::Ref<MapController> self(this);
    windows->Message(indonesian ? "Apakah anda yakin?" : "Are you sure?",
                     indonesian ? "Apakah anda ingin kembali ke Menu Utama?" : "Do you want to return to the Title Screen?",
                     [self] {
                         if (self) self->GoToTitleScreen();
                     },
                     {}, {}, ModalWindowType::YesNo, true, nullptr, -1, nullptr, true);
}

void MapController::LoadScene(const char* sceneName, bool withSound) {
    // A second tap during the first one's load would queue another scene change.
    if (SceneLoading()) return;
    if (withSound) AudioManager::PlayIfPresent("Button Press");
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadSceneAsync(sceneName);
}

void MapController::GoToEquipment() { LoadScene("Equipment", true); }
void MapController::GoToArmorWorkshop() { LoadScene("Armor Upgrade", true); }
void MapController::GoToFamiliarWorkshop() { LoadScene("Familiar Upgrade", true); }
// Also the callback of the back key question; unlike the other three it plays no button sound.
void MapController::GoToTitleScreen() { LoadScene("Title Screen", false); }

// The camera, bounds and sizes that Awake works out are left out of the registration.
void MapController::Reflect(eng::TypeBuilder<MapController>& t) {
    t.Field("VCamera", &MapController::VCamera)
        .Field("BoundShape2D", &MapController::BoundShape2D)
        .Field("PanSpeed", &MapController::PanSpeed)
        .Field("Inverse", &MapController::Inverse)
        .Field("Follow", &MapController::Follow)
        .Field("ZoomSpeed", &MapController::ZoomSpeed)
        .Field("ZoomBoundMin", &MapController::ZoomBoundMin)
        .Field("ZoomBoundMax", &MapController::ZoomBoundMax)
        .Field("_panFingerId", &MapController::_panFingerId)
        .Field("_wasZoomingLastFrame", &MapController::_wasZoomingLastFrame)
        .Method("GoToEquipment", &MapController::GoToEquipment)
        .Method("GoToArmorWorkshop", &MapController::GoToArmorWorkshop)
        .Method("GoToFamiliarWorkshop", &MapController::GoToFamiliarWorkshop)
        .Method("GoToTitleScreen", &MapController::GoToTitleScreen);
}

ENG_REGISTER(MapController, eng::Behaviour)

}  // namespace game
