#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The chain display: the number with a pop, the caption "Chain!" and a flash image drawn
// at random from the list. Sits on the object of the number's text.
class ComboUI : public eng::Behaviour {
public:
    static constexpr const char* kChainCaption = "Chain!";

    eng::Ref<eng::Text> ChainTMP;
    std::vector<eng::Ref<eng::Image>> ComboEffectList;  // each the child of its own holder
    float ChangingDurationPerCombo = 0.0f;
    int MinComboToShow = 2;
    int DeltaFontSize = 150;
    float DeltaComboEffectSize = 500.0f;

    void Awake() override;

    // The second argument is not used.
    virtual void UpdateCombo(int combo, int oldCombo);
    void ShowComboEffect();
    virtual void ResetCombo();

    bool IsShowing() const { return _isShowing; }
    int CurrentComboEffectIndex() const { return _currentComboEffectIndex; }
    eng::Text* ComboCountText() const { return _comboCountTMP.get(); }

    static void Reflect(eng::TypeBuilder<ComboUI>& t);

private:
    static void SetImageSize(eng::Image& image, float size);

    eng::Ref<eng::Text> _comboCountTMP;
    eng::Ref<eng::Image> _comboEffect;
    float _currentFontSize = 0.0f;
    float _currentComboEffectSize = 0.0f;
    int _currentComboEffectIndex = -1;
    bool _isShowing = false;
};

}  // namespace game
