#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

// Marks the top menu bar of a screen; it has no behaviour of its own.
class TopMenuUI : public eng::Behaviour {
public:
    static void Reflect(eng::TypeBuilder<TopMenuUI>& b);
};

}  // namespace game
