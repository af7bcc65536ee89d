#pragma once
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// One objective row of the result, the pause menu and the stage detail: the line, dimmed
// until it is shown as met, and its symbol, which stamps in when it is.
class UIStageObjective : public eng::Behaviour {
public:
    eng::Ref<eng::Text> ObjectiveText;
    eng::Ref<eng::Image> Symbol;
    float TextUncompleteAlpha = 0.5f;
    eng::Color SymbolNormalColor = eng::Color::white();    // not read
    eng::Color SymbolCompleteColor = eng::Color::white();  // not read
    eng::AssetRef<eng::Sprite> SymbolNormalSprite;
    eng::AssetRef<eng::Sprite> SymbolCompleteSprite;

    void OnDisable() override;

    void PrintObjective(const std::string& objective, bool complete, float delayChangeColor);

    static void Reflect(eng::TypeBuilder<UIStageObjective>& t);

private:
    void ShowComplete();
};

}  // namespace game
