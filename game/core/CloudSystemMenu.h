#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/CloudSaveSystem.h"

namespace game {

// The in-game cloud-save window: the signed-in name or a sign-in prompt, sign-in and
// sign-out, and questions before writing to or reading from the cloud. The cloud save
// service does the work; the operations are bound to the window's buttons.
class CloudSystemMenu : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> MenuWindow;
    eng::Ref<eng::RectTransform> MenuPanel;
    eng::Ref<eng::Text> NameText;
    eng::Ref<eng::GameObject> SignInButton;
    eng::Ref<eng::GameObject> SignOutButton;
    // The save and load buttons.
    eng::Ref<eng::GameObject> Element;
    eng::Ref<eng::Text> NotifNoDataText;

    static constexpr float kOpenDuration = 0.2f;

    void OnEnable() override;
    void OnDisable() override;

    void ShowWindow(bool show);
    void SignIn();
    void SignOut();
    void SaveToCloud();
    void LoadFromCloud();
    void OnAuthenticateSuccess();
    void OnSignedOut();

    static void Reflect(eng::TypeBuilder<CloudSystemMenu>& b);

private:
    // Asks once the existence check started just now has answered.
    void AfterCheck(void (CloudSystemMenu::*ask)());
    eng::Routine AskWhenChecked(void (CloudSystemMenu::*ask)());
    void AskToSave();
    void AskToLoad();

    eng::RoutineHandle _askRoutine;
};

}  // namespace game
