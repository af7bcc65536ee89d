#pragma once
#include "engine/core/Ref.h"
#include "game/stages/StageData.h"

namespace game {

// The stage chosen for the next battle, handed from the screen that chose it to the
// battle scene across the scene load.
class StageReference {
public:
    static eng::Ref<StageData> ChoosenStageData;

    // Test-only: forgets the choice.
    static void ResetForTests();
};

}  // namespace game
