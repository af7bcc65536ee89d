/*
 * Plays the dialogue scripts and screen of the content folder through the real manager, after
 * checking that the scripts together use the whole range of commands. The fixture points the
 * engine at that folder before a bundle is opened. Place puts a template from a bundle into the
 * scene, and PlayThrough taps until the manager goes inactive and hands back the texts it showed.
 * The prologue test needs both the story tracker and the dialogue screen placed before it starts a
 * script.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/platform/Application.h"
#include "engine/platform/Localization.h"
#include "game/core/AssetBundleHandler.h"
#include "game/core/CSVReader.h"
#include "game/story/DialogueCommand.h"
#include "game/story/DialogueManager.h"
#include "game/story/StoryTracker.h"
#include "tests/game/core/SaveFixture.h"

namespace {

using game::DialogueEngine::DialogueCommand;
using game::DialogueEngine::DialogueManager;

// The shipped dialogue screen and dialogues, played the way a player taps through them.
class DialogueContent : public game::testing::SaveFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The root must be set before Place or a test opens a bundle. The log is cleared last, so
    // messages from this setup stay out of the zero-warning check of the prologue test.
    DialogueContent() {
        eng::Application::SetContentRoot(SourceDir() / "content");
        eng::Settings::Load(SourceDir() / "content" / "settings.json");
        log.Clear();
    }
    ~DialogueContent() override { eng::Localization::Reset(); }

    // Null if the bundle, the template or the component is missing. The returned component stays
    // in use after the bundle is unloaded with false.
    template <class T>
    T* Place(const std::string& bundleName, const std::string& templateName) {
        eng::AssetBundle* bundle = eng::AssetBundle::LoadFromFile(bundleName);
        if (!bundle) return nullptr;
        eng::GameObject* tmpl = bundle->LoadAsset<eng::GameObject>(templateName);
        eng::GameObject* placed = tmpl ? eng::Instantiate(*tmpl) : nullptr;
        T* found = placed ? placed->GetComponent<T>() : nullptr;
        bundle->Unload(false);
        return found;
    }

    // Taps through the running dialogue (and its chain); the lines shown, in order.
    std::vector<std::string> PlayThrough(DialogueManager& dm) {
        std::vector<std::string> lines;
        for (int taps = 0; taps < 200 && dm.IsActive(); ++taps) {
            RunUntil([&] { return dm.WaitingForTap() || !dm.IsActive(); }, 10.0f, 0.05f);
            if (!dm.IsActive()) break;
            // The first tap fills in a line still being typed, so the text read below is the whole
            // line; the second tap moves on.
            if (dm.AnimatingText()) dm.CallNext();
            lines.push_back(dm.IllustrationMode() ? dm.IllustrationText->text() : dm.DialogueText->text());
            dm.CallNext();
            Step(0.05f);
        }
        RunFor(1.0f, 0.05f);
        return lines;
    }
};

TEST_F(DialogueContent, TheScriptsUseEveryCommand) {
    eng::AssetBundle* bundle = eng::AssetBundle::LoadFromFile("dialogue");
    ASSERT_NE(bundle, nullptr);
    std::set<int> used;
    for (const char* name : {"Prologue", "Prologue 2", "Tutorial Briefing"}) {
        const eng::TextAsset* script = bundle->LoadAsset<eng::TextAsset>(name);
        ASSERT_NE(script, nullptr) << name;
        const game::CSVReader::Grid grid = game::CSVReader::SplitCsvGrid(script->text);
        // Row 0 is the header and the last grid row is left out: of 5 rows, 1 to 3 are read.
        // Writing row + 1 keeps an empty grid from wrapping size() - 1 around.
        for (size_t row = 1; row + 1 < grid.size(); ++row) {
            if (!grid[row].empty() && !grid[row][0].empty()) {
                used.insert(static_cast<int>(DialogueCommand::GetDialogueCommand(grid[row][0])));
            }
        }
    }
    std::set<int> all;
    // The sets must match exactly: an unused id fails, and so does one outside 0 to 30. A new
    // command needs a higher bound here and a use in one of the scripts.
    for (int c = 0; c <= 30; ++c) all.insert(c);
    EXPECT_EQ(used, all);
    bundle->Unload(true);
}

TEST_P(DialogueContent, ThePrologueChainPlaysAndAdvancesTheStory) {
    eng::Localization::SetLanguage(GetParam());
    // The playthrough has to raise this by exactly one, to 2, however many scripts the chain
    // links.
    Manager()->ActivePlayerData.StoryProgression = 1;
    game::StoryTracker* story = Place<game::StoryTracker>("quest", "Story Tracker");
    ASSERT_NE(story, nullptr);
    DialogueManager* dm = Place<DialogueManager>("dialogue_screen", "Dialogue Manager");
    ASSERT_NE(dm, nullptr);

    ASSERT_TRUE(dm->HasDialogue("Prologue", true));
    dm->Interact();
    const std::vector<std::string> lines = PlayThrough(*dm);
    EXPECT_FALSE(dm->IsActive());
    EXPECT_EQ(Manager()->ActivePlayerData.StoryProgression, 2);
    EXPECT_TRUE(game::AssetBundleHandler::Instance()->ActiveAssetBundleList.empty());

    const bool indonesian = std::string(GetParam()) == "Indonesian";
    const auto shown = [&](const std::string& text) {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    };
    EXPECT_TRUE(shown(indonesian ? "Bangunlah, ksatria muda. Desa membutuhkanmu." :
                                   "Wake up, young knight. The village needs you."));
    EXPECT_TRUE(shown(indonesian ? "Siapa di sana?" : "Who goes there?"));
    EXPECT_TRUE(shown(indonesian ? "Apa pun yang menunggu di hutan." : "Whatever waited in the forest."));

    // The tutorial briefing plays as well.
    ASSERT_TRUE(dm->HasDialogue("Tutorial Briefing", true));
    dm->Interact();
    const std::vector<std::string> tutorial = PlayThrough(*dm);
    EXPECT_EQ(tutorial.size(), 3u);
    EXPECT_FALSE(dm->IsActive());
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

// Runs the TEST_P once per language. The TEST_F above shares the fixture but has no parameter, so
// the fixture's constructor and helpers must not call GetParam.
INSTANTIATE_TEST_SUITE_P(Languages, DialogueContent, ::testing::Values("English", "Indonesian"));

}  // namespace
