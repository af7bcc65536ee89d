/*
 * Loads the battle's sound objects from the battle_audio bundle and checks that their data is
 * complete enough to play. Place copies a named object out of the bundle; a test then takes its
 * component, plays through it and looks at the lists of running sounds. Warnings and errors in the
 * fixture's log count as failures too, since a player can report bad data there without stopping.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Application.h"
#include "game/audio_ui/AmbienceAudio.h"
#include "game/audio_ui/CharacterAudioController.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/audio_ui/SoundIndex.h"
#include "tests/game/audio_ui/AudioFixture.h"

namespace {

using game::GameplayAudioManager;
using game::SoundType;

// The shipped battle sounds: the battle's sound manager, a knight's and a slime's sound
// sets, and the battle ambience.
class BattleAudioContent : public game::testing::AudioFixture {
protected:
    // The content root has to be set before the first Place, which loads the bundle by its bare
    // name.
    BattleAudioContent() { eng::Application::SetContentRoot(SourceDir() / "content"); }

    // The bundle is loaded by the first call and reused by later ones. Null means that the bundle
    // or the named object is missing, so callers check the result before asking for a component.
    eng::GameObject* Place(const std::string& name) {
        if (!bundle) bundle = eng::AssetBundle::LoadFromFile("battle_audio");
        if (!bundle) return nullptr;
        eng::GameObject* tmpl = bundle->LoadAsset<eng::GameObject>(name);
        return tmpl ? eng::Instantiate(*tmpl) : nullptr;
    }

    eng::AssetBundle* bundle = nullptr;
};

TEST_F(BattleAudioContent, EveryBattleSoundNameIsListedOnceAndPlays) {
    const std::vector<std::string> names = {
        "Buff",          "Debuff",       "Heal",  "Freeze",        "Breaking Ice", "Freeze Break",
        "Charge Attack", "Charge Finish", "Boss Warning", "Exploration Start", "Fanfare", "Poof",
        "To Familiar",   "Pick Up Drops", "Stamp", "Voice Win", "Voice Lose",
    };
    eng::GameObject* placed = Place("Gameplay Audio Manager");
    ASSERT_NE(placed, nullptr);
    auto* m = placed->GetComponent<GameplayAudioManager>();
    ASSERT_NE(m, nullptr);
    // A multiset keeps repeats, so the count below finds a name listed twice as well as a missing
    // one; a plain set would hide the duplicate.
    std::multiset<std::string> listed;
    for (const auto& d : m->OtherAudioDataList) {
        ASSERT_TRUE(d);
        listed.insert(d->Name);
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(listed.count(name), 1u);
        m->PlaySound(name);
        ASSERT_EQ(m->playingSounds().size(), 1u);
        // Emptying the list at once makes the size of 1 in the next round belong to the next name
        // alone.
        m->StopAllSfx(false);
    }
    m->PlayLowHP();
    ASSERT_NE(m->lowHPController(), nullptr);
    EXPECT_TRUE(m->lowHPController()->source()->loop);
    // These are the shared sounds a character falls back on when it has none of its own for the
    // type, so a null here would leave such a character silent.
    for (SoundType t : {SoundType::GetDamage, SoundType::Defeated, SoundType::Spawn, SoundType::Heal}) {
        EXPECT_NE(m->CharacterSound(t), nullptr) << game::SoundIndex::TypeName(t);
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(BattleAudioContent, TheKnightAndTheSlimeHaveTheirSoundSets) {
    // The manager has to be in place before the slime plays, because its spawn sound comes from
    // the manager's shared table.
    ASSERT_NE(Place("Gameplay Audio Manager"), nullptr);
    eng::GameObject* knightObject = Place("Knight Audio");
    ASSERT_NE(knightObject, nullptr);
    auto* knight = knightObject->GetComponent<game::CharacterAudioController>();
    for (SoundType t : {SoundType::Attack, SoundType::GetDamage, SoundType::Dash, SoundType::Defeated}) {
        SCOPED_TRACE(game::SoundIndex::TypeName(t));
        knight->PlaySound(t);
        EXPECT_EQ(knight->oneShots().size(), 1u);
        knight->StopAudio(false);
    }
    // With true as second argument the sound is kept in loops, apart from the one-shots checked
    // above, and the loop flag goes up.
    knight->PlaySound(SoundType::Walk, true);
    EXPECT_TRUE(knight->IsPlayingLoopAudio);
    ASSERT_EQ(knight->loops().size(), 1u);
    EXPECT_TRUE(knight->loops()[0]->source()->loop);
    knight->StopAudio(false);
    // Voices are looked up by name and not by type, yet they land in the same one-shot list.
    knight->PlayVoice("Voice Damage");
    EXPECT_EQ(knight->oneShots().size(), 1u);
    knight->StopAudio(false);

    eng::GameObject* slimeObject = Place("Slime Audio");
    ASSERT_NE(slimeObject, nullptr);
    auto* slime = slimeObject->GetComponent<game::CharacterAudioController>();
    slime->PlaySound(SoundType::Spawn);  // none of its own: the battle's shared one
    ASSERT_EQ(slime->oneShots().size(), 1u);
    // The count of 1 would also hold for a sound of the slime's own; the clip's name proves where
    // it came from.
    EXPECT_EQ(slime->oneShots()[0]->source()->clip()->name, "Shared Spawn");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(BattleAudioContent, TheAmbiencePlaysAtTheSoundVolumeOnEnable) {
    Game(0.5f);
    eng::GameObject* placed = Place("Battle Ambience");
    ASSERT_NE(placed, nullptr);
    auto* wind = placed->GetComponent<game::AmbienceAudio>();
    ASSERT_NE(wind, nullptr);
    // No frame has run since the object was placed, so the wind must have started while being
    // enabled. The crowd below is checked after half a second of frames instead.
    EXPECT_TRUE(wind->source()->isPlaying());
    EXPECT_FLOAT_EQ(wind->source()->volume, 0.3f);
    EXPECT_TRUE(wind->source()->loop);
    RunFor(0.5f, 0.25f);  // the voice player's first play comes on its first running frame
    // The crowd is found as the first child, so reordering the children of the placed object
    // breaks this lookup.
    auto* crowd = placed->transform().GetChild(0)->gameObject().GetComponent<game::AmbienceAudio>();
    EXPECT_TRUE(crowd->source()->isPlaying());
    EXPECT_FLOAT_EQ(crowd->source()->volume, 0.25f);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

}  // namespace
