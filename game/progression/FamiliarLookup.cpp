/*
 * Copies the ids of FamiliarList into a parallel vector, so a position found by id is also a
 * position in the list. RefreshLookup has to run after the list changes, or the positions go
 * stale.
 */
#include "game/progression/FamiliarLookup.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"

namespace game {

void FamiliarLookup::RefreshLookup() {
    _listOfFamiliarId.clear();
    for (const FamiliarDescription& entry : FamiliarList) _listOfFamiliarId.push_back(entry.UniqueId);
}

int FamiliarLookup::GetFamiliarIndex(int id) const {
    const auto it = std::find(_listOfFamiliarId.begin(), _listOfFamiliarId.end(), id);
    // The first match wins: 7 in {5, 7, 7} gives 1.
    return it == _listOfFamiliarId.end() ? -1 : static_cast<int>(it - _listOfFamiliarId.begin());
}

void FamiliarLookup::Reflect(eng::TypeBuilder<FamiliarLookup>& t) {
    t.Field("FamiliarList", &FamiliarLookup::FamiliarList)
        .Field("_listOfFamiliarId", &FamiliarLookup::_listOfFamiliarId);
}

ENG_REGISTER(FamiliarLookup, ItemLookUpData)

}  // namespace game
