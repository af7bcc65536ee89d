#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/MyEvent.h"

namespace game {

// A developer's test of authored events with two arguments. Nothing raises OnEvent.
class EventTest : public eng::Behaviour {
public:
    MyEvent OnEvent;

    // A handler for OnEvent that does nothing. Registered methods take at most one
    // argument, so it is added as a run-time listener rather than bound in content.
    void Trr(std::string text, eng::Object* obj);

    static void Reflect(eng::TypeBuilder<EventTest>& b);
};

}  // namespace game
