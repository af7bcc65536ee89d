/*
 * Appends an entry that holds only the maker; a name added twice gives two entries, since nothing
 * here looks for duplicates.
 */
#include "engine/assets/AssetIndex.h"

namespace eng {

bool AssetIndex::Add(std::string name, const TypeInfo* type, Factory make) {
    if (!type || !make) {
        Log::Error("Asset '" + name + "' has no registered type or maker; skipped");
        return false;
    }
    Entry e;
    e.name = std::move(name);
    e.type = type;
    e.make = std::move(make);
    entries_.push_back(std::move(e));
    return true;
}

}  // namespace eng
