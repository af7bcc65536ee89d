#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Log.h"
#include "game/audio_ui/AudioData.h"
#include "game/audio_ui/SoundType.h"

namespace game {

// The index tables of the sound lists: key -> position in the list, in list order. Of two
// entries with one key the first is kept and the later one reported, so a slip in an
// authored list never silently swaps a sound.
class SoundIndex {
public:
    SoundIndex() = delete;

    static void ByName(const std::vector<eng::AssetRef<AudioData>>& list, std::unordered_map<std::string, int>& index) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            if (!index.emplace(list[i]->Name, static_cast<int>(i)).second) {
                eng::Log::Warning("Duplicate sound name \"" + list[i]->Name + "\": the first entry is kept");
            }
        }
    }

    static void ByType(const std::vector<eng::AssetRef<AudioData>>& list, std::unordered_map<int, int>& index) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]) continue;
            const SoundType type = list[i]->TypeOfSound;
            if (!index.emplace(static_cast<int>(type), static_cast<int>(i)).second) {
                eng::Log::Warning(std::string("Duplicate sound type \"") + TypeName(type) +
                                  "\": the first entry is kept");
            }
        }
    }

    template <class Key>
    static int Find(const std::unordered_map<Key, int>& index, const Key& key) {
        auto it = index.find(key);
        return it == index.end() ? -1 : it->second;
    }

    static const char* TypeName(SoundType type) {
        switch (type) {
            case SoundType::Walk: return "Walk";
            case SoundType::Attack: return "Attack";
            case SoundType::GetDamage: return "GetDamage";
            case SoundType::Dash: return "Dash";
            case SoundType::Defeated: return "Defeated";
            case SoundType::Spawn: return "Spawn";
            case SoundType::Heal: return "Heal";
            case SoundType::Buff: return "Buff";
            case SoundType::Debuff: return "Debuff";
            case SoundType::Other: return "Other";
        }
        return "Unknown";
    }
};

}  // namespace game
