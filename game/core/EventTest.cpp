/*
 * Gives Trr its empty body and registers OnEvent as a field.
 */
#include "game/core/EventTest.h"

namespace game {

void EventTest::Trr(std::string, eng::Object*) {}

void EventTest::Reflect(eng::TypeBuilder<EventTest>& b) { b.Field("OnEvent", &EventTest::OnEvent); }

ENG_REGISTER(EventTest, eng::Behaviour)

}  // namespace game
