#pragma once
#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A fighter's emote bubble. For now it remembers the last emote asked for; the bubble
// itself comes with the fighters' presentation.
class CharacterEmoticon : public eng::Behaviour {
public:
    enum class EmoticonType : int { Toy = 0 };

    virtual void ShowEmoticon(EmoticonType type, float duration, float delay, int priority);

    int ShownCount() const { return _shownCount; }
    EmoticonType LastShown() const { return _lastShown; }

    static void Reflect(eng::TypeBuilder<CharacterEmoticon>& t);

private:
    int _shownCount = 0;
    EmoticonType _lastShown = EmoticonType::Toy;
};

}  // namespace game
