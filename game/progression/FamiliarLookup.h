#pragma once
#include <vector>

#include "game/core/ItemLookUpData.h"
#include "game/progression/FamiliarDescription.h"

namespace game {

// Per-level ability texts of the Radoro Vud, with an index of their ids.
class FamiliarLookup : public ItemLookUpData {
public:
    std::vector<FamiliarDescription> FamiliarList;

    // Rebuilds the id index from FamiliarList, in list order.
    void RefreshLookup();
    // The position of id in the index; -1 when it is not there.
    int GetFamiliarIndex(int id) const;

    static void Reflect(eng::TypeBuilder<FamiliarLookup>& t);

private:
    std::vector<int> _listOfFamiliarId;
};

}  // namespace game
