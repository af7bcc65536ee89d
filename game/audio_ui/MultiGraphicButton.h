#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// A button that tints every graphic of itself and its children (background, icon, label)
// together for its states, instead of only its target graphic. Presses sound "Cancel".
class MultiGraphicButton : public eng::Button {
public:
    // The first image among the button and its children, and the first label below it;
    // found when the button is enabled.
    eng::Ref<eng::Image> IconImage;
    eng::Ref<eng::Text> TextLabel;

    void OnEnable() override;
    void OnDisable() override;

    void PlaySfx();

    static void Reflect(eng::TypeBuilder<MultiGraphicButton>& b);

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:

    eng::Color _iconColor = eng::Color::white();  // not read
    eng::Color _textColor = eng::Color::white();  // not read
    eng::EventList<>::Connection _sfxConnection;
    bool _sfxAdded = false;
};

}  // namespace game
