#pragma once
#include "engine/assets/AssetRef.h"
#include "engine/assets/TextAsset.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The speech lines of one story step, and where they are heard.
struct StoryShortDialogue {
    int TutorialId = 0;          // seen-list id of these lines
    int ZoneIdRequirement = 0;   // negative: any stage, day or night
    int StageIdRequirement = 0;
    bool ShowAtNight = false;    // only in the night variant when set, only by day when not
    bool SaveSeenState = false;  // remember the lines once the last one has gone
    int StoryId = 0;
    eng::AssetRef<eng::TextAsset> ShortDialogueAsset;

    static void Reflect(eng::TypeBuilder<StoryShortDialogue>& t);
};

}  // namespace game
