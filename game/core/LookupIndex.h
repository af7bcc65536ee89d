#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace game {

// Builds a unique-id map over an authored list of data assets.
class LookupIndex {
public:
    LookupIndex() = delete;

    // Entries go in in list order. An empty slot is skipped, and of two entries with one
    // id the first is kept and the later one reported, so a copy-paste slip in the
    // authored list cannot silently replace an item.
    template <class T, class KeyFn>
    static void Build(const std::vector<eng::Ref<T>>& list, std::unordered_map<int, eng::Ref<T>>& map, KeyFn key,
                      const std::string& databaseName) {
        map.clear();
        for (const eng::Ref<T>& entry : list) {
            if (!entry) continue;
            const int id = key(*entry);
            if (!map.emplace(id, entry).second) {
                eng::Log::Warning("Duplicate unique id " + std::to_string(id) + " in " + databaseName + " ('" +
                                  entry->name + "'); the first entry is kept");
            }
        }
    }

    // The live entry of that id, or null.
    template <class T>
    static T* Find(const std::unordered_map<int, eng::Ref<T>>& map, int id) {
        auto it = map.find(id);
        return it == map.end() ? nullptr : it->second.get();
    }
};

}  // namespace game
