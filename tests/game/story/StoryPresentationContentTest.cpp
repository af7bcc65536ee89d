/*
 * Loads the presentation content as the game does, by bundle or by scene, and checks that its
 * references are filled in and its texts and videos can be read. Scene tests load "Title Screen"
 * first, since its managers persist into the scenes loaded after it, and then look up live
 * objects. Bundle tests inspect templates directly and unload the bundle when they are done with
 * it. The story progression in the player data decides which props a stage scene places.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/video/VideoInfo.h"
#include "engine/video/VideoPlayer.h"
#include "game/stages/StageData.h"
#include "game/story/ChapterInformation.h"
#include "game/story/DialogueManager.h"
#include "game/story/ShortDialogue.h"
#include "game/story/ShortDialogueTrigger.h"
#include "game/story/ShortLineCsv.h"
#include "game/story/StoryObject.h"
#include "game/story/VideoHandler.h"
#include "tests/game/core/ContentFixture.h"

namespace game::testing {
namespace {

// The shipped story presentation: the chapter card, the cutscene videos, the story props
// and the speech lines.
class StoryPresentationContent : public ContentFixture {
protected:
    // A failed ASSERT_TRUE here leaves only this helper, not the calling test, so callers still
    // assert on the objects they fetch. The log is not cleared between loads, so a second Load in
    // the same test also counts messages from the first.
    void Load(const std::string& scene) {
        ASSERT_TRUE(eng::SceneManager::LoadScene(scene));
        Step();
        Step();
        EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0) << log.Describe();
        EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << log.Describe();
    }
};

TEST_F(StoryPresentationContent, TheChapterCardIsWiredAndLiesAboveTheDialogueTapArea) {
    eng::AssetBundle* bundle = eng::AssetBundle::LoadFromFile("dialogue_screen");
    ASSERT_NE(bundle, nullptr);
    eng::GameObject* tmpl = bundle->LoadAsset<eng::GameObject>("Dialogue Manager");
    ASSERT_NE(tmpl, nullptr);
    eng::GameObject* screen = eng::Instantiate(*tmpl);
    auto* dm = screen->GetComponent<DialogueEngine::DialogueManager>();
    ASSERT_NE(dm, nullptr);
    // Checked fatally because the next line binds a reference through it.
    ASSERT_TRUE(dm->ChapterInfo);
    DialogueEngine::ChapterInformation& card = *dm->ChapterInfo;
    EXPECT_TRUE(card.Background && card.ChapterNumberStartText && card.ChapterNameStartText &&
                card.ChapterNumberEndText && card.ChapterNameEndText && card.EndText && card.LoadingPanel);
    // Sibling indices can only be compared under one parent, so the tap area is looked up in the
    // card's own container. The higher index puts the card on top; below the tap area, it would
    // lose its taps.
    const eng::Transform& container = *card.transform().parent();
    const eng::Transform* tap = container.Find("Tap Area");
    ASSERT_NE(tap, nullptr);
    EXPECT_GT(card.transform().GetSiblingIndex(), tap->GetSiblingIndex());
    ASSERT_NE(card.Background->GetComponent<eng::Button>(), nullptr);
    // Comes last because the template was loaded from this bundle.
    bundle->Unload(true);
}

TEST_F(StoryPresentationContent, EveryListedVideoHasAFileWithALength) {
    Load("Title Screen");
    VideoHandler* video = VideoHandler::TryGetInstance();
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(video->Player && video->VideoRender && video->BackPanel && video->RenderCanvas && video->LoadingPanel);
    // The player must stay idle when the scene loads, until a video is asked for.
    EXPECT_FALSE(video->Player->playOnAwake);
    ASSERT_EQ(video->AnimatedSceneNameList.size(), 4u);
    EXPECT_TRUE(video->HasVideo("AS - 01"));
    EXPECT_TRUE(video->HasVideo("AS - 01 id"));
    for (const std::string& name : video->AnimatedSceneNameList) {
        SCOPED_TRACE(name);
        eng::VideoInfo info;
        std::string error;
        // The list holds names without an extension, so "AS - 01" is read from "AS - 01.mp4". The
        // error text from the reader is shown if the file cannot be read.
        EXPECT_TRUE(eng::VideoPlayer::ReadInfo(name + ".mp4", info, error)) << error;
        EXPECT_GT(info.length, 0.6);
    }
}

TEST_F(StoryPresentationContent, TheBattleSceneHasTheBubbleWithStoryLinesAndTheSpawner) {
    Load("Title Screen");  // the persistent managers the battle's sounds look for
    Load("Scene 03");
    ShortDialogue* bubble = ShortDialogue::TryGetInstance();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(bubble->ShortDialogueParent && bubble->DescriptionWithCharacter && bubble->CharacterDialogue &&
                bubble->DefaultCharacterSprite && bubble->CharacterImage && bubble->DescriptionGroup);
    EXPECT_EQ(bubble->SpeakerSpriteList.size(), 2u);
    ASSERT_EQ(bubble->StoryDialogueList.size(), 2u);
    for (const StoryShortDialogue& e : bubble->StoryDialogueList) {
        // The asset is dereferenced on the next line, so an empty reference must end the test
        // here.
        ASSERT_TRUE(e.ShortDialogueAsset);
        const ShortLineCsv lines = ShortLineCsv::Read(e.ShortDialogueAsset->text);
        EXPECT_GE(lines.English.size(), 2u);
        // Equal counts mean that a line index valid in one language is valid in the other.
        EXPECT_EQ(lines.Bahasa.size(), lines.English.size());
    }
    eng::GameObject* spawner = eng::GameObject::Find("Story Object Spawner");
    EXPECT_EQ(spawner, nullptr);  // it ran and switched itself off
    EXPECT_TRUE(eng::FindObjectsOfType<StoryObject>().empty());  // Forest Path has no prop at step 0
}

TEST_F(StoryPresentationContent, ForestPathPlacesItsShrineAtStepThree) {
    Load("Title Screen");
    // Set between the two loads: the data manager comes with the title screen, and the stage picks
    // its props while it loads. The same scene at step 0 has none, as the test above shows.
    DataManager::Instance()->ActivePlayerData.StoryProgression = 3;
    Load("Scene 03");
    const std::vector<StoryObject*> props = eng::FindObjectsOfType<StoryObject>();
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(props[0]->ObjectiveId, "Forest Shrine");
}

TEST_F(StoryPresentationContent, HomeHasTheBubbleAndItsRemarkTriggersReadTheirLines) {
    Load("Title Screen");
    Load("Home");
    ASSERT_NE(ShortDialogue::TryGetInstance(), nullptr);
    int triggers = 0;
    for (ShortDialogueTrigger* t : eng::FindObjectsOfType<ShortDialogueTrigger>()) {
        SCOPED_TRACE(t->gameObject().name);
        EXPECT_GE(t->DialogueStates.size(), 2u);
        EXPECT_EQ(t->DialogueBahasaStates.size(), t->DialogueStates.size());
        EXPECT_GE(t->TutorialId, 0);
        ++triggers;
    }
    // The loop body would not run at all in a scene without triggers, so this count keeps the test
    // from passing on nothing.
    EXPECT_EQ(triggers, 2);
}

TEST_F(StoryPresentationContent, TheTutorialStagesPropsNameTemplatesThatReportAStoryObjective) {
    eng::AssetBundle* stages = eng::AssetBundle::LoadFromFile("stages");
    ASSERT_NE(stages, nullptr);
    const StageData* stage = stages->LoadAsset<StageData>("Tutorial Stage");
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->StoryObjectList.size(), 2u);
    for (const StoryItemToSpawn& item : stage->StoryObjectList) {
        SCOPED_TRACE(item.ObjectName);
        // Each prop names its own bundle, so it is opened and unloaded within the pass. Both
        // lookups must succeed for the prop to be placed in the stage.
        eng::AssetBundle* bundle = eng::AssetBundle::LoadFromFile(item.BundleName);
        ASSERT_NE(bundle, nullptr);
        eng::GameObject* tmpl = bundle->LoadAsset<eng::GameObject>(item.ObjectName);
        ASSERT_NE(tmpl, nullptr);
        // The component is read from the template itself, without placing a copy. It belongs to
        // the bundle, so its objective id is checked before the unload below.
        const StoryObject* object = tmpl->GetComponent<StoryObject>();
        ASSERT_NE(object, nullptr);
        EXPECT_FALSE(object->ObjectiveId.empty());
        bundle->Unload(true);
    }
    stages->Unload(true);
}

}  // namespace
}  // namespace game::testing
