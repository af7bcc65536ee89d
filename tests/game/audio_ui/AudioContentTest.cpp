/*
 * Places the shipped "Audio Manager" template from the "audio" bundle and checks that its authored
 * data fits the names and clips it is asked for. Both tests get their manager from PlaceManager,
 * play through it, then read back the sources and the log. One covers the listed interface sounds,
 * the other the music, whose clips are named after the piece with "Intro" or "Loop" added.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "game/audio_ui/AudioManager.h"
#include "tests/game/audio_ui/AudioFixture.h"

namespace {

using game::AudioManager;

// The shipped content: the audio manager template with the interface sounds, and the music.
class AudioContent : public game::testing::AudioFixture {
protected:
    // The bundle is asked for by its bare name, so the content root has to be set before a test
    // body calls PlaceManager.
    AudioContent() { eng::Application::SetContentRoot(SourceDir() / "content"); }

    // Null when the bundle, the template or the component is missing, so callers assert on the
    // result before using it.
    AudioManager* PlaceManager() {
        eng::AssetBundle* bundle = eng::AssetBundle::LoadFromFile("audio");
        if (!bundle) return nullptr;
        eng::GameObject* tmpl = bundle->LoadAsset<eng::GameObject>("Audio Manager");
        if (!tmpl) return nullptr;
        eng::GameObject* placed = eng::Instantiate(*tmpl);
        return placed ? placed->GetComponent<AudioManager>() : nullptr;
    }
};

TEST_F(AudioContent, EveryInterfaceSoundNameIsListedOnceAndPlays) {
    const std::vector<std::string> names = {
        "Button Press", "Button Press Short", "Click",        "Cancel",      "Window Popup",
        "Window Close", "Main Menu Enter",    "Level Up",     "Orb Level Up", "Buy and Sell",
        "Text Blip",    "Progress Bar",       "Change Page",  "Quest Complete",
    };
    AudioManager* m = PlaceManager();
    ASSERT_NE(m, nullptr);
    // A multiset keeps repeats, so a name listed twice counts 2 and fails the check for exactly 1.
    std::multiset<std::string> listed;
    for (const auto& data : m->SfxAudioDataList) {
        ASSERT_TRUE(data);
        listed.insert(data->Name);
        EXPECT_EQ(data->TypeOfSound, game::SoundType::Other) << data->Name;
        ASSERT_FALSE(data->AudioClipList.empty()) << data->Name;
        for (const auto& clip : data->AudioClipList) EXPECT_TRUE(clip && clip->length > 0.0f) << data->Name;
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(listed.count(name), 1u);
        m->PlaySound(name);
        ASSERT_FALSE(m->playingSounds().empty());
        EXPECT_EQ(m->lastSound(), m->playingSounds().back().get());
        // Empties the list, so the next pass's check for a playing sound cannot be met by this
        // one.
        m->StopAudio(false);
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(AudioContent, TheMusicPiecesFollowTheIntroAndLoopNaming) {
    AudioManager* m = PlaceManager();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(m->BGMAudioSource && m->BGMIntroSource);
    EXPECT_TRUE(m->BGMAudioSource->loop);
    EXPECT_FALSE(m->BGMIntroSource->loop);

    m->LoadBackgroundMusic("Title Theme");
    ASSERT_TRUE(m->BGMIntroSource->clip());
    ASSERT_TRUE(m->BGMAudioSource->clip());
    EXPECT_EQ(m->BGMIntroSource->clip()->name, "Title Theme Intro");
    EXPECT_EQ(m->BGMAudioSource->clip()->name, "Title Theme Loop");
    m->PlayBGM();
    RunFor(5.0f, 0.1f);
    EXPECT_TRUE(m->BGMAudioSource->isScheduled());  // the 5.2 s intro is still on
    RunFor(0.3f, 0.1f);
    EXPECT_FALSE(m->BGMAudioSource->isScheduled());
    EXPECT_TRUE(m->BGMAudioSource->isPlaying());

    // This piece has no intro, so the load has to clear "Title Theme Intro" from the intro source
    // as well as replace the loop clip.
    m->LoadBackgroundMusic("Home Theme");
    EXPECT_FALSE(m->BGMIntroSource->clip());
    ASSERT_TRUE(m->BGMAudioSource->clip());
    EXPECT_EQ(m->BGMAudioSource->clip()->name, "Home Theme Loop");
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    // The manager's own load finds the bundle this test opened to place it.
    EXPECT_TRUE(log.Expect(eng::LogLevel::Warning, "Asset Bundle Already Loaded"));
}

}  // namespace
