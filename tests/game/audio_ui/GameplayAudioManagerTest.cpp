/*
 * Covers the battle's sound manager: named sounds, a throttle on some of them, the audible area,
 * one tracked loop, a low-health sound and the lookup tables. A request that is neither outside
 * the area nor throttled asks the shared pool for a source and then appears in playingSounds. The
 * pool may later give that source to a more important sound, so the manager has to forget its loop
 * or low-health controller when that happens. Frames pass only when a test steps them, which makes
 * the throttle and the fades exact to the frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/audio_ui/AudioListenerArea.h"
#include "game/audio_ui/AudioSourceController.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "tests/game/audio_ui/AudioFixture.h"

namespace {

using eng::LogLevel;
using eng::Vector3;
using game::AudioData;
using game::AudioListenerArea;
using game::AudioSourceController;
using game::GameplayAudioManager;
using game::SoundType;

constexpr float kDt = 0.25f;  // exact in binary, so the 0.9 s throttle ends on a known frame

// The battle scene's sound manager with its named sounds, a low-health sound and a place
// for sounds without a source object.
class GameplayAudio : public game::testing::AudioFixture {
protected:
    // The manager is already live when its lists are filled, so it has to look sounds up from the
    // lists as they stand when first needed.
    GameplayAudio() {
        listenerPoint = &MakeObject("Listener Point")->transform();
        manager = MakeObject("Gameplay Audio")->AddComponent<GameplayAudioManager>();
        manager->AudioListenerTransform = listenerPoint;
        for (const char* name : {"Buff", "Debuff", "Heal", "Freeze", "Boss Warning"}) {
            // Freeze gets 100 and is thus more important than the other names with 128 and the
            // low-health sound with 200; the tests with a single source rely on that. Its fourth
            // place matters too, as the duplicate test reads it by index. The comparison builds a
            // string because two char pointers would compare by address.
            manager->OtherAudioDataList.push_back(Sound(name, name == std::string("Freeze") ? 100 : 128));
        }
        lowHP = Sound("Low HP", 200);
        lowHP->Loop = true;
        manager->LowHPAudioData = lowHP;
    }

    // The audible box, 10 x 6, around an object at the origin.
    AudioListenerArea* Area(bool follow = true) {
        AudioListenerArea* area = MakeObject("Audio Area")->AddComponent<AudioListenerArea>();
        area->AudioArea.SetSize(Vector3{10, 6, 0});
        // Without an object to follow, the area exists but has no centre, and then it drops
        // nothing.
        if (follow) area->Follow = &MakeObject("Camera Point")->transform();
        return area;
    }

    eng::Transform* At(float x, float y) {
        eng::Transform* t = &MakeObject("Fighter")->transform();
        t->SetPosition(Vector3{x, y, 0});
        return t;
    }

    size_t Playing() const { return manager->playingSounds().size(); }
    // Clears the list so that the next count starts at zero. A failed assertion leaves just this
    // helper, and the calling test goes on.
    void StopEverything() {
        manager->StopAllSfx(false);
        ASSERT_EQ(Playing(), 0u);
    }

    eng::Transform* listenerPoint = nullptr;
    GameplayAudioManager* manager = nullptr;
    AudioData* lowHP = nullptr;
};

TEST_F(GameplayAudio, TenBuffsInOneFramePlayOnce) {
    // No frame passes between the requests, so the first one starts the throttle and the other
    // nine are dropped.
    for (int i = 0; i < 10; ++i) manager->PlaySound("Buff");
    EXPECT_EQ(Playing(), 1u);
    // No source object was given, so the sound hangs on the manager's listener point.
    EXPECT_EQ(manager->playingSounds()[0]->parentObject(), &listenerPoint->gameObject());
}

// Two requests with a number of frames between them, and whether the second one is heard.
struct ThrottleCase {
    const char* first;
    const char* second;
    int framesBetween;  // of 0.25 s
    bool secondPlays;
};

class GameplayAudioThrottle : public GameplayAudio, public ::testing::WithParamInterface<ThrottleCase> {};

TEST_P(GameplayAudioThrottle, EachThrottledSoundPlaysAtMostOncePerNineTenthsOfASecond) {
    const ThrottleCase& c = GetParam();
    manager->PlaySound(c.first);
    ASSERT_EQ(Playing(), 1u);
    // The first sound is gone before the second request, so the count tells about the throttle
    // alone. Stopping a sound does not end its throttle, as the case with 0 frames shows.
    StopEverything();
    for (int i = 0; i < c.framesBetween; ++i) Step(kDt);
    manager->PlaySound(c.second);
    EXPECT_EQ(Playing(), c.secondPlays ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameplayAudioThrottle,
    ::testing::Values(ThrottleCase{"Buff", "Buff", 0, false}, ThrottleCase{"Buff", "Buff", 2, false},  // 0.5 s
                      ThrottleCase{"Buff", "Buff", 3, false},                                         // 0.75 s
                      ThrottleCase{"Buff", "Buff", 4, true},                                          // 1.0 s
                      ThrottleCase{"Buff", "Debuff", 0, true},  // a counter of its own
                      ThrottleCase{"Debuff", "Debuff", 3, false}, ThrottleCase{"Debuff", "Debuff", 4, true},
                      ThrottleCase{"Heal", "Heal", 3, false}, ThrottleCase{"Heal", "Heal", 4, true},
                      ThrottleCase{"Heal", "Buff", 0, true},
                      ThrottleCase{"Freeze", "Freeze", 0, true}),  // not throttled
    [](const auto& info) {
        // Test names must be unique and without spaces. The two sounds and the frame count tell
        // the cases apart, but a sound such as "Boss Warning" could not be used here unchanged.
        std::string name = std::string(info.param.first) + "Then" + info.param.second + "After" +
                           std::to_string(info.param.framesBetween);
        return name;
    });

TEST_F(GameplayAudio, TheThrottleStandsStillWhileTheGameIsPaused) {
    manager->PlaySound("Buff");
    StopEverything();
    eng::Time::SetTimeScale(0.0f);
    // Eight steps of 0.25 s are 2 s, more than twice the throttle, yet the repeat is still
    // dropped: the throttle runs on scaled time.
    for (int i = 0; i < 8; ++i) Step(kDt);
    manager->PlaySound("Buff");
    EXPECT_EQ(Playing(), 0u);
    // The time scale is static state and has to be put back. The expectation above does not leave
    // the test when it fails, so this line is still reached.
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(GameplayAudio, SoundsOutsideTheAudibleAreaAreDroppedAndTheEdgeCountsAsInside) {
    Area();
    struct Case {
        float x, y;
        bool plays;
    };
    // The box reaches 5 to either side and 3 up and down. The points (5, 3) and (-5, -3) are its
    // corners and count as inside, while 5.01 and -3.01 miss it by a hundredth.
    for (const Case& c : {Case{5, 3, true}, Case{-5, -3, true}, Case{5.01f, 0, false}, Case{0, -3.01f, false},
                          Case{0, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
        eng::Transform* fighter = At(c.x, c.y);
        manager->PlaySound("Freeze", false, fighter);
        manager->PlayCharacterSound(SoundType::GetDamage, fighter);  // none shared: nothing
        EXPECT_EQ(Playing(), c.plays ? 1u : 0u);
        if (c.plays) {
            EXPECT_EQ(manager->playingSounds()[0]->parentObject(), &fighter->gameObject());
        }
        // The next case needs an empty list. Freeze suits this loop because it has no throttle;
        // Buff would be dropped from the second audible case on, as no time passes here.
        StopEverything();
    }
}

TEST_F(GameplayAudio, TheAreaFollowsItsObject) {
    AudioListenerArea* area = Area();
    // The box now spans 15 to 25 across and -3 to 3 in height, so the origin falls outside and
    // (24, 2) inside. Keeping the position from the area's creation would give the opposite
    // result.
    area->Follow->SetPosition(Vector3{20, 0, 0});
    manager->PlaySound("Freeze", false, At(0, 0));
    EXPECT_EQ(Playing(), 0u);
    manager->PlaySound("Freeze", false, At(24, 2));
    EXPECT_EQ(Playing(), 1u);
}

TEST_F(GameplayAudio, ACulledThrottledSoundRaisesNoCounter) {
    Area();
    // The area does not reach 40, so this request is dropped. If it started the throttle all the
    // same, the audible Buff in the same frame would be lost too.
    manager->PlaySound("Buff", false, At(40, 0));
    EXPECT_EQ(Playing(), 0u);
    manager->PlaySound("Buff", false, At(1, 1));
    EXPECT_EQ(Playing(), 1u);
}

TEST_F(GameplayAudio, WithoutAnAreaOrWithoutItsFollowEverySoundIsAudible) {
    manager->PlaySound("Freeze", false, At(500, 500));
    EXPECT_EQ(Playing(), 1u);
    EXPECT_EQ(AudioListenerArea::TryGetInstance(), nullptr);  // not made by asking
    StopEverything();
    // The second half has an area without an object to follow.
    Area(false);
    manager->PlaySound("Freeze", false, At(500, 500));
    EXPECT_EQ(Playing(), 1u);
}

TEST_F(GameplayAudio, OneTrackedLoopAtATime) {
    manager->PlaySound("Boss Warning", true);
    ASSERT_NE(manager->loopController(), nullptr);
    // Freeze is more important than the running loop but is still ignored: while one loop is
    // tracked, a further loop request does nothing. After StopLoopAudio the same request is
    // accepted.
    manager->PlaySound("Freeze", true);
    EXPECT_EQ(Playing(), 1u);
    manager->StopLoopAudio(false);
    EXPECT_EQ(manager->loopController(), nullptr);
    EXPECT_EQ(Playing(), 0u);
    manager->PlaySound("Freeze", true);
    EXPECT_EQ(Playing(), 1u);

    // The pool takes the loop's source for a more important sound: a new loop at once.
    Pool().MaxAudioSource = 1;
    // Priority 1 beats the 100 of Freeze, and there is room for one source. The manager must drop
    // its loop pointer at that moment, or it would go on pointing at a source that plays another
    // sound.
    AudioData* urgent = Sound("Urgent", 1);
    urgent->Play(Vector3{});
    EXPECT_EQ(manager->loopController(), nullptr);
    manager->PlaySound("Boss Warning", true);
    EXPECT_EQ(manager->loopController(), nullptr);  // refused by the pool, so nothing tracked
    manager->StopAllSfx(false);
}

TEST_F(GameplayAudio, ALowHealthSourceTakenByThePoolIsForgottenAndNeverFadedLater) {
    // With one source in the pool, Freeze at 100 can play only by taking it from the low-health
    // sound at 200.
    Pool().MaxAudioSource = 1;
    manager->PlayLowHP();
    AudioSourceController* source = manager->lowHPController();
    ASSERT_NE(source, nullptr);
    manager->PlaySound("Freeze");  // more important: takes the same source
    ASSERT_EQ(Playing(), 1u);
    // The same controller object now plays Freeze. A remembered pointer would still be valid but
    // would mean the wrong sound, and StopLowHP would fade Freeze out.
    EXPECT_EQ(manager->playingSounds()[0].get(), source);
    EXPECT_EQ(manager->lowHPController(), nullptr);
    manager->StopLowHP();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->isFading());
    EXPECT_EQ(source->source()->clip()->name, "Freeze 0");
}

TEST_F(GameplayAudio, PlayingTheLowHealthSoundAgainStopsTheRememberedOneAtOnce) {
    manager->PlayLowHP();
    AudioSourceController* first = manager->lowHPController();
    ASSERT_NE(first, nullptr);
    // The counter sits on the first source before the second call. It reads 1 without a frame in
    // between, so the old sound is cut off and not faded.
    auto stops = CountStops(first);
    manager->PlayLowHP();
    EXPECT_EQ(*stops, 1);
    // The new controller is not compared with the first, since the pool may hand the same source
    // out again.
    ASSERT_NE(manager->lowHPController(), nullptr);
    EXPECT_EQ(Playing(), 1u);
    EXPECT_TRUE(manager->lowHPController()->isPlaying());
}

TEST_F(GameplayAudio, StopLowHPFadesOverATenthOfASecond) {
    manager->PlayLowHP();
    AudioSourceController* source = manager->lowHPController();
    auto stops = CountStops(source);
    manager->StopLowHP();
    // The manager forgets the sound as soon as the fade begins; the source finishes the fade by
    // itself.
    EXPECT_EQ(manager->lowHPController(), nullptr);
    EXPECT_TRUE(source->isFading());
    // Half of the 0.1 s has passed here, so the source must not have stopped yet. The next run
    // brings the total to 0.15 s, past the end of the fade.
    RunFor(0.05f, 0.025f);
    EXPECT_EQ(*stops, 0);
    RunFor(0.1f, 0.025f);
    EXPECT_EQ(*stops, 1);
}

TEST_F(GameplayAudio, DisablingStopsTheLowHealthSoundAndTheLoop) {
    manager->PlayLowHP();
    manager->PlaySound("Boss Warning", true);
    AudioSourceController* loop = manager->loopController();
    auto loopStops = CountStops(loop);
    manager->SetEnabled(false);
    EXPECT_EQ(*loopStops, 1);
    EXPECT_EQ(manager->loopController(), nullptr);
    EXPECT_EQ(manager->lowHPController(), nullptr);
    // The loop was stopped within the call itself. For the low-health sound the test allows 0.2 s,
    // which is enough for a fade of a tenth of a second.
    RunFor(0.2f, 0.025f);
    EXPECT_EQ(Playing(), 0u);
}

TEST_F(GameplayAudio, DuplicateNamesAndTypesKeepTheFirstWithAWarning) {
    manager->OtherAudioDataList.push_back(Sound("Freeze"));
    manager->PlaySound("Freeze");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Duplicate sound name \"Freeze\": the first entry is kept"));
    // The second Freeze was appended last, so the first is still at index 3. Both have a clip of
    // the same name, which is why the clips are compared by address.
    ASSERT_EQ(Playing(), 1u);
    EXPECT_EQ(manager->playingSounds()[0]->source()->clip().get(),
              manager->OtherAudioDataList[3]->AudioClipList[0].get());

    AudioData* hit = Sound("Hit");
    hit->TypeOfSound = SoundType::GetDamage;
    AudioData* hit2 = Sound("Hit Again");
    hit2->TypeOfSound = SoundType::GetDamage;
    // This list is filled after a named sound has already been played. Types are looked up apart
    // from the names, so the late entries are still found.
    manager->CharacterAudioDataList = {hit, hit2};
    EXPECT_EQ(manager->CharacterSound(SoundType::GetDamage), hit);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Duplicate sound type \"GetDamage\": the first entry is kept"));
}

}  // namespace
