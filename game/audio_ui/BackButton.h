#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"

namespace game {

// An on-screen back button: while enabled, its click event is what the device back key
// presses (the newest enabled back button wins), and a press sounds "Cancel".
class BackButton : public eng::Behaviour {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void PlaySfx();

    eng::Button* backButton() const { return _backButton.get(); }

    static void Reflect(eng::TypeBuilder<BackButton>& b);

private:

    eng::Ref<eng::Button> _backButton;
    eng::EventList<>::Connection _sfxConnection;
    bool _sfxAdded = false;
};

}  // namespace game
