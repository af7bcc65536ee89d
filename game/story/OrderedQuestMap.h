#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/story/Quest.h"

namespace game {

// Quests keyed by objective id, kept in the order their keys were first added: the boards
// list their rows in that order, and a replacement keeps its key's place.
class OrderedQuestMap {
public:
    using Entry = std::pair<std::string, std::shared_ptr<Quest>>;

    void Clear() { _entries.clear(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    // None when the key is absent.
    std::shared_ptr<Quest> Find(const std::string& key) const {
        for (const Entry& e : _entries) {
            if (e.first == key) return e.second;
        }
        return nullptr;
    }
    // Replaces in place, or appends a new key.
    void Set(const std::string& key, std::shared_ptr<Quest> quest) {
        for (Entry& e : _entries) {
            if (e.first == key) {
                e.second = std::move(quest);
                return;
            }
        }
        _entries.emplace_back(key, std::move(quest));
    }
    // None when the position is out of range.
    std::shared_ptr<Quest> At(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= _entries.size()) return nullptr;
        return _entries[static_cast<size_t>(index)].second;
    }

    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

}  // namespace game
