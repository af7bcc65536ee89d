#pragma once
#include "engine/assets/AssetRef.h"
#include "game/stages/StageData.h"

namespace game {

// What the selection screens hand over to the battle scene.
class StageReference {
public:
    inline static eng::AssetRef<StageData> ChoosenStageData;
    // The consumable carried into the stage; -1 for none.
    inline static int ConsumableUsedUniqueId = -1;
    inline static bool Night = false;  // the chosen stage is the night variant

    // Test-only: back to nothing chosen.
    static void ResetForTests();
};

}  // namespace game
