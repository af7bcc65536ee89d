#pragma once
#include <string>

#include "engine/core/EventList.h"
#include "engine/core/Object.h"

namespace game {

// An authored event whose handlers take a text and an object.
class MyEvent : public eng::EventList<std::string, eng::Object*> {};

}  // namespace game

namespace eng {

// Read and written in content like any authored event.
template <>
struct FieldTraits<game::MyEvent> : FieldTraits<EventList<std::string, Object*>> {};

}  // namespace eng
