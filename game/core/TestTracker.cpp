/*
 * Registers the component and exposes its quest list to reflection.
 */
#include "game/core/TestTracker.h"

namespace game {

void TestTracker::Reflect(eng::TypeBuilder<TestTracker>& b) {
    b.Field("ListOfQuestData", &TestTracker::ListOfQuestData);
}

ENG_REGISTER(TestTracker, eng::Behaviour)

}  // namespace game
