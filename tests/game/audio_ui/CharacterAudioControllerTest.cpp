/*
 * Checks how a fighter's sound controller chooses its sounds and keeps track of them. A type is
 * looked up among the fighter's own sounds first and then in the battle's shared table, a voice by
 * its name, and an animation event can ask for either a voice or an attack. Running sounds are
 * held in oneShots or loops, with IsPlayingLoopAudio as the loop flag. Their sources belong to a
 * pool that can take them back for a more important sound, and the controller must then drop what
 * it remembers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/audio_ui/AudioSourceController.h"
#include "game/audio_ui/CharacterAudioController.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "tests/game/audio_ui/AudioFixture.h"

namespace {

using eng::LogLevel;
using eng::Vector3;
using game::AudioData;
using game::AudioSourceController;
using game::CharacterAudioController;
using game::GameplayAudioManager;
using game::SoundType;

// A fighter with its own attack and walking sounds and two voices; the battle's shared
// table holds a damage sound.
class CharacterAudio : public game::testing::AudioFixture {
protected:
    // The shared table holds a damage sound and nothing else, so a type such as Dash that the
    // fighter lacks is found nowhere.
    CharacterAudio() {
        shared = MakeObject("Gameplay Audio")->AddComponent<GameplayAudioManager>();
        sharedHit = Typed("Shared Hit", SoundType::GetDamage);
        shared->CharacterAudioDataList = {sharedHit};
    }

    // A lower priority number is more important: 10 takes a source from 200. The clips are named
    // after the sound with their index, as in "Shout 0" and "Shout 1", which lets a test tell
    // which clip was played.
    AudioData* Typed(const std::string& name, SoundType type, int priority = 128, int clips = 1) {
        AudioData* d = Sound(name, priority, clips);
        d->TypeOfSound = type;
        return d;
    }

    // Lists are authored before its creation step, which files the types.
    CharacterAudioController* Fighter(std::vector<AudioData*> own, std::vector<AudioData*> voices = {}) {
        eng::GameObject* body = MakeObject("Knight");
        body->SetActive(false);
        // A place away from the origin shows whether a sound was really put where the fighter
        // stands.
        body->transform().SetPosition(Vector3{2, 1, 0});
        auto* c = body->AddComponent<CharacterAudioController>();
        for (AudioData* d : own) c->CharacterAudioDataList.push_back(d);
        for (AudioData* d : voices) c->VoiceAudioDataList.push_back(d);
        body->SetActive(true);
        return c;
    }

    GameplayAudioManager* shared = nullptr;
    AudioData* sharedHit = nullptr;
};

TEST_F(CharacterAudio, AMissingOwnSoundFallsBackToTheSharedOneAttachedToTheFighter) {
    CharacterAudioController* c = Fighter({Typed("Slash", SoundType::Attack)});
    c->PlaySound(SoundType::GetDamage);
    ASSERT_EQ(c->oneShots().size(), 1u);
    EXPECT_EQ(c->oneShots()[0]->source()->clip()->name, "Shared Hit 0");
    // The sound's data belongs to the shared manager, but its source must hang on the fighter.
    EXPECT_EQ(c->oneShots()[0]->parentObject(), &c->gameObject());
    c->PlaySound(SoundType::Dash);  // nowhere: nothing, the flag unchanged
    EXPECT_EQ(c->oneShots().size(), 1u);
}

TEST_F(CharacterAudio, AOneShotClearsTheLoopFlagAndTheNextWalkReplaysTheFiledSource) {
    AudioData* walk = Typed("Walk", SoundType::Walk);
    walk->Loop = true;
    CharacterAudioController* c = Fighter({walk, Typed("Slash", SoundType::Attack)});
    c->PlaySound(SoundType::Walk, true);
    EXPECT_TRUE(c->IsPlayingLoopAudio);
    ASSERT_EQ(c->loops().size(), 1u);
    // Kept to prove below that the later walk uses this very source.
    AudioSourceController* walking = c->loops()[0].get();

    c->PlaySound(SoundType::GetDamage);
    // The flag goes down while the walk's source stays on file. The next walk can therefore replay
    // it instead of taking another from the pool, where two walks would then be active.
    EXPECT_FALSE(c->IsPlayingLoopAudio);
    c->PlaySound(SoundType::Walk, true);
    EXPECT_TRUE(c->IsPlayingLoopAudio);
    ASSERT_EQ(c->loops().size(), 1u);
    EXPECT_EQ(c->loops()[0].get(), walking);
    EXPECT_EQ(Pool().activeControllers().size(), 2u);  // walking and the hit, no second walk
}

TEST_F(CharacterAudio, AnEvictedWalkingLoopClearsTheFlagSoTheWalkCanRestart) {
    // With room for one source, the second sound must compete with the walk, and 10 beats its 200.
    Pool().MaxAudioSource = 1;
    AudioData* walk = Typed("Walk", SoundType::Walk, 200);
    walk->Loop = true;
    CharacterAudioController* c = Fighter({walk});
    c->PlaySound(SoundType::Walk, true);
    ASSERT_TRUE(c->IsPlayingLoopAudio);
    Sound("Urgent", 10)->Play(Vector3{});  // the pool takes the walk's source
    EXPECT_TRUE(c->loops().empty());
    // The source, its type and the flag have to go together; a leftover of the walk would stand in
    // the way of the restart below.
    EXPECT_TRUE(c->loopTypes().empty());
    EXPECT_FALSE(c->IsPlayingLoopAudio);
    // The urgent sound gives up the only source. While it played, the pool would refuse the less
    // important walk.
    Pool().activeControllers()[0]->Stop(false, 0.0f);
    c->PlaySound(SoundType::Walk, true);
    EXPECT_TRUE(c->IsPlayingLoopAudio);
    EXPECT_EQ(c->loops().size(), 1u);
}

TEST_F(CharacterAudio, StopAudioStopsEveryOneShotAndLoopOnce) {
    AudioData* walk = Typed("Walk", SoundType::Walk);
    CharacterAudioController* c = Fighter({walk, Typed("Slash", SoundType::Attack)});
    c->PlaySound(SoundType::Walk, true);
    c->PlaySound(SoundType::Attack);
    c->PlaySound(SoundType::GetDamage);
    std::vector<std::shared_ptr<int>> stops;
    // The counters must be attached before the stop. The three sources are the walk, the slash and
    // the shared hit, and a count of exactly 1 shows that none was skipped or stopped twice.
    for (const auto& s : Pool().activeControllers()) stops.push_back(CountStops(s.get()));
    ASSERT_EQ(stops.size(), 3u);
    c->StopAudio(false);
    for (const auto& n : stops) EXPECT_EQ(*n, 1);
    EXPECT_TRUE(c->oneShots().empty());
    EXPECT_TRUE(c->loops().empty());
    EXPECT_FALSE(c->IsPlayingLoopAudio);
}

TEST_F(CharacterAudio, AnimationEventsPlayAVoiceClipOrTheOwnAttackAtTheFightersPlace) {
    AudioData* voice = Typed("Shout", SoundType::Other, 128, 2);
    CharacterAudioController* c = Fighter({}, {voice});
    eng::AnimationEvent ev;
    // With this number the event asks for a voice: the string is its name and the float the clip's
    // index, with the fraction dropped. So 1.7 becomes 1 and plays "Shout 1", the second of two
    // clips.
    ev.intParameter = 9;
    ev.stringParameter = "Shout";
    ev.floatParameter = 1.7f;
    c->PlaySfxAnimationEvent(&ev);
    ASSERT_EQ(c->oneShots().size(), 1u);
    AudioSourceController* played = c->oneShots()[0].get();
    EXPECT_EQ(played->source()->clip()->name, "Shout 1");
    EXPECT_EQ(played->parentObject(), nullptr);  // placed, not attached
    EXPECT_EQ(played->transform().position(), (Vector3{2, 1, 0}));

    ev.floatParameter = 2.0f;  // the clip count: no such clip
    c->PlaySfxAnimationEvent(&ev);
    ev.stringParameter = "Nobody";
    c->PlaySfxAnimationEvent(&ev);
    ev.intParameter = 1;  // Attack: own only, and this fighter has none
    c->PlaySfxAnimationEvent(&ev);
    ev.intParameter = 2;
    c->PlaySfxAnimationEvent(&ev);
    // This is still the voice from the first event; the four later events added nothing.
    EXPECT_EQ(c->oneShots().size(), 1u);
}

TEST_F(CharacterAudio, DuplicateTypesAndVoicesKeepTheFirstWithAWarning) {
    AudioData* first = Typed("Slash", SoundType::Attack);
    AudioData* second = Typed("Slash Again", SoundType::Attack);
    AudioData* voice = Typed("Voice Damage", SoundType::Other);
    AudioData* voice2 = Typed("Voice Damage", SoundType::Other);
    CharacterAudioController* c = Fighter({first, second}, {voice, voice2});
    // Duplicate types are reported by the time the fighter is active, whereas the warning for the
    // voices is looked for after one has been played.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Duplicate sound type \"Attack\": the first entry is kept"));
    c->PlaySound(SoundType::Attack);
    c->PlayVoice("Voice Damage");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Duplicate sound name \"Voice Damage\": the first entry is kept"));
    ASSERT_EQ(c->oneShots().size(), 2u);
    EXPECT_EQ(c->oneShots()[0]->source()->clip()->name, "Slash 0");
    // The two voices share their name and so their clip's name, which cannot show which was
    // played. The controller remembered in the sound's own data can: the first entry has one, the
    // second none.
    EXPECT_EQ(first->tempController(), c->oneShots()[0].get());
    EXPECT_EQ(voice->tempController(), c->oneShots()[1].get());
    EXPECT_EQ(voice2->tempController(), nullptr);
}

TEST_F(CharacterAudio, DisablingStopsItsLoopsOnly) {
    CharacterAudioController* c = Fighter({Typed("Walk", SoundType::Walk), Typed("Slash", SoundType::Attack)});
    c->PlaySound(SoundType::Walk, true);
    c->PlaySound(SoundType::Attack);
    // The walk was started with true and is tracked as a loop, so it goes. The slash is a one-shot
    // and may ring out.
    c->SetEnabled(false);
    EXPECT_TRUE(c->loops().empty());
    EXPECT_EQ(c->oneShots().size(), 1u);
}

}  // namespace
