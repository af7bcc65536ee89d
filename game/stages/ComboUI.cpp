/*
 * Shows a running chain as a number that pops and a flash image that shrinks and fills. Awake
 * reads the resting sizes, UpdateCombo sets the number and starts the tweens, and ResetCombo
 * blanks it all. Tweens are tagged with a target object, the label's with this object and the
 * flash's with the image's holder, so that each group can be stopped without the other.
 */
#include "game/stages/ComboUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/RectTransform.h"

namespace game {

void ComboUI::Awake() {
    _comboCountTMP = GetComponent<eng::Text>();
    // The font size is read once, before any pop changes it, so every pop returns to the same
    // size.
    if (_comboCountTMP) _currentFontSize = static_cast<float>(_comboCountTMP->fontSize());
    // The first image's width serves as the resting size for the whole list.
    if (!ComboEffectList.empty() && ComboEffectList[0]) {
        if (eng::RectTransform* rect = ComboEffectList[0]->rectTransform()) _currentComboEffectSize = rect->rect().width;
    }
    ResetCombo();
}

void ComboUI::UpdateCombo(int combo, int /*oldCombo*/) {
    eng::Text* label = _comboCountTMP.get();
    // A chain below MinComboToShow leaves the display as it is; with the default 2, the first hit
    // shows nothing.
    if (!label || combo < MinComboToShow) return;
    label->SetText(std::to_string(combo));
    if (ChainTMP && ChainTMP->text().empty()) ChainTMP->SetText(kChainCaption);
    // Stops the previous pop, or two tweens would write the font size at the same time.
    eng::tween::KillTarget(&gameObject());
    eng::Ref<eng::Text> target = _comboCountTMP;
    // A resting size of 100 with the default delta of 150 starts at 250 and shrinks back to 100.
    // The callback holds its own Ref and tests it on each step, because the text may be gone
    // before the tween ends.
    eng::tween::Value(_currentFontSize + static_cast<float>(DeltaFontSize), _currentFontSize, ChangingDurationPerCombo,
                      [target](float size) {
                          if (target) target->SetFontSize(static_cast<int>(size));
                      })
        .SetTarget(&gameObject());
    _isShowing = true;
    ShowComboEffect();
}

void ComboUI::ShowComboEffect() {
    if (ComboEffectList.empty()) return;
    const int index = eng::Random::Range(0, static_cast<int>(ComboEffectList.size()));
    // The same flash again keeps running rather than restarting.
    if (index == _currentComboEffectIndex && _isShowing) return;
    if (_comboEffect) _comboEffect->SetFillAmount(0.0f);
    _currentComboEffectIndex = index;
    _comboEffect = ComboEffectList[static_cast<size_t>(index)];
    eng::Image* image = _comboEffect.get();
    if (!image) return;
    // ResetCombo picks the holder by the same rule, falling back to the image's own object; the
    // two must agree or the kill there would miss these tweens.
    eng::Transform* holderTransform = image->transform().parent();
    eng::GameObject* holder = holderTransform ? &holderTransform->gameObject() : &image->gameObject();
    eng::tween::KillTarget(holder);
    eng::Ref<eng::Image> target = _comboEffect;
    const float rest = _currentComboEffectSize;
    eng::tween::Value(rest + DeltaComboEffectSize, rest, ChangingDurationPerCombo,
                      [target](float size) {
                          if (target) SetImageSize(*target, size);
                      })
        .SetTarget(holder);
    // Shares the holder as target with the size tween, so one KillTarget stops both.
    eng::tween::Value(0.0f, 1.0f, ChangingDurationPerCombo,
                      [target](float fill) {
                          if (target) target->SetFillAmount(fill);
                      })
        .SetTarget(holder);
}

void ComboUI::ResetCombo() {
    // Also covers a call that comes before Awake has found the label, such as one from
    // ComboCounter's Awake.
    if (!_comboCountTMP) return;
    _comboCountTMP->SetText("");
    if (ChainTMP) ChainTMP->SetText("");
    if (eng::Image* image = _comboEffect.get()) {
        eng::Transform* holderTransform = image->transform().parent();
        // The tweens must stop before the fill is emptied, or the next step would fill the image
        // again.
        eng::tween::KillTarget(holderTransform ? &holderTransform->gameObject() : &image->gameObject());
        image->SetFillAmount(0.0f);
    }
    _isShowing = false;
}

void ComboUI::SetImageSize(eng::Image& image, float size) {
    if (eng::RectTransform* rect = image.rectTransform()) {
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Horizontal, size);
        rect->SetSizeWithCurrentAnchors(eng::RectTransform::Axis::Vertical, size);
    }
}

void ComboUI::Reflect(eng::TypeBuilder<ComboUI>& t) {
    t.Field("ChainTMP", &ComboUI::ChainTMP)
        .Field("ComboEffectList", &ComboUI::ComboEffectList)
        .Field("ChangingDurationPerCombo", &ComboUI::ChangingDurationPerCombo)
        .Field("MinComboToShow", &ComboUI::MinComboToShow)
        .Field("DeltaFontSize", &ComboUI::DeltaFontSize)
        .Field("DeltaComboEffectSize", &ComboUI::DeltaComboEffectSize);
}

ENG_REGISTER(ComboUI, eng::Behaviour)

}  // namespace game
