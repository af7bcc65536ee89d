#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "game/core/DataManager.h"
#include "tests/game/GameFixture.h"

namespace game::testing {

// The fixture content's settings (with their own save file name and cipher texts) and a
// preference file in the temp data folder. Nothing is made until a test asks.
class SaveFixture : public GameFixture {
protected:
    SaveFixture() {
        eng::Settings::Load(ContentDir() / "settings.json");
        eng::GameServices::Reset();
        eng::Files::Testing::Reset();
        eng::Prefs::Open(dataDir / "prefs.json");
    }
    ~SaveFixture() override {
        // The managers save while they are torn down: the settings must still be there.
        ShutdownRuntime();
        eng::Prefs::Close();
        eng::Files::Testing::Reset();
        eng::GameServices::Reset();
        eng::Settings::Reset();
    }

    std::filesystem::path SavePath() const { return dataDir / eng::Settings::ConfigString("SaveDataFileName"); }

    // The manager made the way the game makes it on first access.
    DataManager* Manager() { return DataManager::Instance(); }

    // A manager whose authored values are set before its creation step runs.
    template <class F>
    DataManager* PlacedManager(F author) {
        eng::GameObject* holder = MakeObject("DataManager");
        holder->SetActive(false);
        DataManager* m = holder->AddComponent<DataManager>();
        author(*m);
        holder->SetActive(true);
        return m;
    }

    // Marks that a save exists, as an earlier run leaves it.
    static void ExpectASave() { eng::Prefs::SetString("UniqueID", "unique"); }

    std::optional<PlayerData> FileRecord() const { return DataManager::ReadSaveFile(SavePath()); }
    std::vector<uint8_t> FileBytes() const { return eng::Files::ReadBytes(SavePath()).value_or(std::vector<uint8_t>{}); }

    // A rank curve whose keys sit on every tenth, so the thresholds are exact: rank r + 1
    // starts at (r / 10) of the maximum points.
    static eng::AnimationCurve TenthsCurve() {
        eng::AnimationCurve c;
        for (int k = 0; k <= 10; ++k) {
            const float v = static_cast<float>(k) / 10.0f;
            c.AddKey(eng::Keyframe(v, v, 1.0f, 1.0f));
        }
        return c;
    }
    static void AuthorRanks(DataManager& m) {
        m.KnightRankCurve = TenthsCurve();
        m.MaxKnightRank = 10;
        m.KnightPointMaxExp = 2000;
        m.RankNameEachLevel = {"Unused", "Squire", "Knight", "Captain", "Paladin", "Champion"};
    }
};

}  // namespace game::testing
