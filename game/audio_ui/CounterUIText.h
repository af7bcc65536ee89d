#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace game {

// A number label on the same object that pops (its font grows and shrinks back) each time
// it is given a number. Game time.
class CounterUIText : public eng::Behaviour {
public:
    // Show "0" instead of an empty label.
    bool ShowZero = false;
    // How much larger the font starts a pop.
    float ChangeFontSize = 10.0f;
    // Seconds of one pop.
    float ChangingDurationPerCount = 0.2f;

    void Awake() override;
    void OnDisable() override;

    void UpdateCount(int count);
    // Empties the label.
    void ResetCount();

    float currentFontSize() const { return _currentFontSize; }

    static void Reflect(eng::TypeBuilder<CounterUIText>& b);

private:
    eng::Ref<eng::Text> _textLabel;
    // The label's own size, where every pop ends.
    float _currentFontSize = 0.0f;
};

}  // namespace game
