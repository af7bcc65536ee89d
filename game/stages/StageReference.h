#pragma once
#include "engine/assets/AssetRef.h"
#include "game/stages/StageData.h"

namespace game {

// What the selection screens hand over to the battle scene; it lives for the whole process.
// Nothing clears the stage, so reloading the battle scene replays it.
class StageReference {
public:
    inline static eng::AssetRef<StageData> ChoosenStageData;
    // The consumable carried into the stage; -1 for none. Only the consumable pocket sets
    // it; every other way into a stage, and going home, clears it.
    inline static int ConsumableUsedUniqueId = -1;
    inline static bool Night = false;  // the chosen stage is the night variant

    // Test-only: back to nothing chosen.
    static void ResetForTests();
};

}  // namespace game
