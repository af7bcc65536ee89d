#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/ClearShot.h"
#include "engine/render/VirtualCamera.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Ability;
class Character;

// The receivers of an ultimate sequence's signals: camera culling, the ultimate virtual
// camera, the stage's ultimate lock, follow-up abilities and the finish event. Nothing but
// the sequence calls them.
class UltimateMessage : public eng::Behaviour {
public:
    static constexpr const char* kUltimateCameraTag = "Ultimate Virtual Camera";

    std::vector<eng::Ref<Ability>> FollowUpAbility;
    eng::Ref<Character> Owner;  // set by the ultimate ability
    float SkillValue = 0.0f;    // the ability's, without the rune bonus
    int TargetLayer = 0;
    eng::EventList<> OnUltimateFinish;

    // Takes the main camera and looks the ultimate camera up.
    void Start() override;
    // Cancels the zoom.
    void OnDisable() override;

    void LockUltimate(bool lockUltimate);
    void CullForeground(bool cull);
    void CullLayer(const std::string& layerName);
    void UnCullLayer(const std::string& layerName);
    void FocusOnCharacter(bool focus);
    void ZoomVirtualCamera(float orthoSize);
    void ChangeVCamPriority(int priority);
    void CallAbility(int ind);
    void CallOnFinish();

    eng::VirtualCamera* UltimateCamera() const { return _vCam.get(); }
    eng::ClearShot* ClearShotGroup() const { return _vCamClearShot.get(); }

    static void Reflect(eng::TypeBuilder<UltimateMessage>& t);

private:
    void LookUpCamera();
    // Looks again when the camera is not known yet; null when there still is none.
    eng::VirtualCamera* Camera();
    eng::Camera* MainCamera();
    void SetLayerDrawn(const std::string& layerName, bool drawn);

    eng::Ref<eng::Camera> _mainCam;
    eng::Ref<eng::ClearShot> _vCamClearShot;
    eng::Ref<eng::VirtualCamera> _vCam;
};

}  // namespace game
