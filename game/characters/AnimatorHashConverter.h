#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// An authoring aid: the animator hash of a text.
class AnimatorHashConverter : public eng::Behaviour {
public:
    std::string StringToConvert;
    int Hash = 0;

    // Stores nothing.
    int ConvertToHash() const;

    static void Reflect(eng::TypeBuilder<AnimatorHashConverter>& t);
};

}  // namespace game
