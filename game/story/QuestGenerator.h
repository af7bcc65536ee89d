#pragma once
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/CSVReader.h"
#include "game/story/QuestData.h"

namespace game {

// A developer's tool for quest tables written as CSV: so far it only splits the text into
// its grid; nothing in the game calls it.
class QuestGenerator : public eng::Behaviour {
public:
    eng::AssetRef<eng::TextAsset> QuestCSV;
    CSVReader::Grid Grid;
    std::vector<eng::AssetRef<QuestData>> QuestDataList;

    // An empty grid without a text.
    void LoadCSV();

    static void Reflect(eng::TypeBuilder<QuestGenerator>& b);
};

}  // namespace game
