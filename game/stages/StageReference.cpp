/*
 * Puts the process-wide stage choice back to its initial values and hands that reset to TestReset
 * during static initialisation.
 */
#include "game/stages/StageReference.h"

#include "game/core/TestReset.h"

namespace game {

void StageReference::ResetForTests() {
    ChoosenStageData.reset();
    ConsumableUsedUniqueId = -1;
    Night = false;
}

// The bool exists only so that its initialiser makes the call; the comma expression then yields
// true.
[[maybe_unused]] static const bool stageReferenceReset = (TestReset::Add(&StageReference::ResetForTests), true);

}  // namespace game
