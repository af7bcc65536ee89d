/*
 * Awake records the label's font size as the resting size; UpdateCount then sets the text and
 * starts a tween from a larger size back down to it. The resting size is not written after Awake,
 * so pops end at the same size however quickly numbers arrive.
 */
#include "game/audio_ui/CounterUIText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweening.h"

namespace game {

void CounterUIText::Awake() {
    _textLabel = GetComponent<eng::Text>();
    // Taken before the first pop, since a later reading could catch an enlarged font.
    if (_textLabel) _currentFontSize = static_cast<float>(_textLabel->fontSize());
    ResetCount();
}

void CounterUIText::OnDisable() {
    eng::tween::KillTarget(&gameObject());
    // A pop cut short would leave the label enlarged.
    if (_textLabel) _textLabel->SetFontSize(static_cast<int>(_currentFontSize));
}

void CounterUIText::UpdateCount(int count) {
    if (!_textLabel) return;
    // A hidden zero empties the label and starts no pop.
    if (count == 0 && !ShowZero) {
        _textLabel->SetText("");
        return;
    }
    _textLabel->SetText(std::to_string(count));
    eng::tween::KillTarget(&gameObject());
    eng::Ref<eng::Text> label = _textLabel;
    // With a resting size of 30 and the default settings, the font runs from 40 back to 30 in 0.2
    // s.
    eng::tween::Value(_currentFontSize + ChangeFontSize, _currentFontSize, ChangingDurationPerCount,
                      [label](float size) {
                          // The callback holds its own reference and tests it, because the label
                          // may be destroyed while the tween runs. The cast drops the fraction, so
                          // the font moves in whole sizes.
                          if (label) label->SetFontSize(static_cast<int>(size));
                      })
        .SetTarget(this);
}

void CounterUIText::ResetCount() {
    if (_textLabel) _textLabel->SetText("");
}

void CounterUIText::Reflect(eng::TypeBuilder<CounterUIText>& b) {
    b.Field("ShowZero", &CounterUIText::ShowZero)
        .Field("ChangeFontSize", &CounterUIText::ChangeFontSize)
        .Field("ChangingDurationPerCount", &CounterUIText::ChangingDurationPerCount)
        .Method("UpdateCount", &CounterUIText::UpdateCount)
        .Method("ResetCount", &CounterUIText::ResetCount);
}

ENG_REGISTER(CounterUIText, eng::Behaviour)

}  // namespace game
