#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"

namespace game {

// A radio group of buttons whose choice is remembered in the preference store under the
// group's name, so the screen shows the same choice the next time it opens.
class ButtonWithState : public eng::Behaviour {
public:
    static constexpr const char* kLanguageGroup = "Language Button";

    std::string ButtonName;  // also the preference key
    eng::AssetRef<eng::Sprite> SelectedSprite;
    eng::AssetRef<eng::Sprite> NonActiveSprite;
    int DefaultButtonIndex = -1;  // -1: nothing chosen until a button is pressed
    std::vector<eng::Ref<eng::Button>> ButtonList;

    void OnEnable() override;

    // Indexes outside the group are ignored.
    void SetActiveButton(int index);

    static void Reflect(eng::TypeBuilder<ButtonWithState>& b);
};

}  // namespace game
