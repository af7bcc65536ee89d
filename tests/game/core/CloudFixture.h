/*
 * Gives cloud save tests a known starting point and puts it back afterwards. Settings, game
 * services, file faults, preferences and language are shared by the whole process, so the
 * constructor sets them and the destructor resets them, lest one test's sign-in or failing write
 * reach the next. Tests then make a cloud object, plant files in the saved games folder, step
 * frames and read the top window.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "game/core/CloudSaveSystem.h"
#include "game/core/DataManager.h"
#include "game/core/SceneLoader.h"
#include "tests/game/audio_ui/ModalWindowFixture.h"

namespace game::testing {

// The window service, the save settings and a preference file, in a scene named
// "Cloud Test" (on disk too, so a reload finds it). Scene loads are recorded by name.
class CloudFixture : public ModalWindowFixture {
protected:
    CloudFixture() {
        eng::Settings::Load(ContentDir() / "settings.json");
        eng::GameServices::Reset();
        eng::Files::Testing::Reset();
        eng::Prefs::Open(dataDir / "prefs.json");
        eng::Localization::SetLanguage("English");
        loader = SceneLoader::Instance();
        loader->MinLoadTime = 0.0f;
        ChangeScene("Cloud Test");
        // Added after the change to "Cloud Test", so the set-up's own scene load is not recorded.
        eng::SceneManager::sceneLoaded.Add(
            [this](eng::Scene& s, eng::LoadSceneMode) { loaded.push_back(s.name()); });
    }
    ~CloudFixture() override {
        // Comes first, while preferences and services are still open and the list the scene
        // listener writes to still exists.
        ShutdownRuntime();
        eng::Prefs::Close();
        eng::Files::Testing::Reset();
        eng::GameServices::Reset();
        eng::Localization::SetLanguage("English");
        eng::Settings::Reset();
    }

public:
    // Case tables hold functions that get a plain CloudFixture&, through which protected members
    // cannot be reached.
    CloudSaveSystem* MakeCloudPublic() { return MakeCloud(); }
    void PutCloudCopyPublic(const std::string& text) { PutCloudCopy(text); }

protected:
    CloudSaveSystem* MakeCloud() { return MakeObject("Cloud Save")->AddComponent<CloudSaveSystem>(); }

    // A saved game as another device left it.
    void PutCloudCopy(const std::string& text, double playTime = 10.0) {
        const auto folder = eng::GameServices::SavedGamesFolder();
        // A failing ASSERT leaves just this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(eng::Files::CreateDirectories(folder));
        ASSERT_TRUE(eng::Files::WriteText(folder / "SaveData.save", text));
        ASSERT_TRUE(eng::Files::WriteText(folder / "SaveData.meta",
                                          "{\"playTime\": " + std::to_string(playTime) + "}"));
    }
    std::string CloudText() const {
        return eng::Files::ReadText(eng::GameServices::SavedGamesFolder() / "SaveData.save").value_or("<none>");
    }
    std::string TopTitle() const { return Top() ? Top()->TitleText->text() : "<no window>"; }
    std::string TopText() const { return Top() ? Top()->DescText->text() : "<no window>"; }

    std::vector<std::string> loaded;
    SceneLoader* loader = nullptr;
    eng::LogCapture logs;
};

}  // namespace game::testing
