/*
 * Runs short clips with animation events and animated fields through an Animator and checks what
 * reaches an AnimProbe component. A test builds a controller from JSON text, puts an animator
 * using it on an object, adds the probe there or on a child, and then calls Step, which runs one
 * frame of the given seconds. The events and field writes come out of those steps, so the probe
 * has to be in place before the step under test. The probe records calls, frames and values, while
 * warnings are counted in the fixture's log.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "tests/engine/anim/AnimatorTestSupport.h"

using namespace eng;
using animtest::AnimatorFixture;
using animtest::AnimProbe;

namespace {

// One state with the given clip, events and fields.
std::string OneState(float length, bool loop, const std::string& events, const std::string& fields = "[]") {
    // The events and fields arguments are pasted in as they are, so they must be JSON arrays.
    // std::to_string writes six decimals: a length of 0.0002 becomes 0.000200, and one below half
    // a millionth would become zero.
    return R"({"states": [{"name": "Swing", "length": )" + std::to_string(length) + R"(, "loop": )" +
           (loop ? "true" : "false") + R"(, "events": )" + events + R"(, "fields": )" + fields + "}]}";
}

using AnimationEvents = AnimatorFixture;

// Each row runs on a new animator, and dt times frames says how far its head gets: 13 frames of
// 0.1 s reach 1.3, past 0.25, 0.75 and 1.25, hence three calls. The totals stop at least 0.05 s
// away from an event time, so rounding in the summed head cannot change a count. Keep that gap
// when adding a row.
TEST_F(AnimationEvents, FireOncePerPassOfThePlayHeadOverTheirTime) {
    struct Case {
        const char* what;
        float eventTime;
        float length;
        bool loop;
        float dt;
        int frames;
        int expected;
    };
    // Counted by hand: the head moves dt per frame from 0 and an event fires when the
    // head reaches k * length + time (k = 0 only without a loop); time 0 fires at the start.
    const Case cases[] = {
        {"0.25 of a 0.5 loop over 1.1 s: 0.25, 0.75", 0.25f, 0.5f, true, 0.1f, 11, 2},
        {"0.25 of a 0.5 loop over 1.3 s: 0.25, 0.75, 1.25", 0.25f, 0.5f, true, 0.1f, 13, 3},
        {"start of a 0.5 loop over 1.1 s: 0, 0.5, 1.0", 0.0f, 0.5f, true, 0.1f, 11, 3},
        {"end of a 0.5 loop over 1.1 s: 0.5, 1.0", 0.5f, 0.5f, true, 0.1f, 11, 2},
        {"0.25 of a 0.5 clip that does not loop", 0.25f, 0.5f, false, 0.1f, 11, 1},
        {"end of a 0.5 clip that does not loop", 0.5f, 0.5f, false, 0.1f, 11, 1},
        {"long frames of 0.3 s over 1.2 s: 0.25, 0.75", 0.25f, 0.5f, true, 0.3f, 4, 2},
        {"two loops per frame: 0.05 of a 0.1 loop over 1.0 s", 0.05f, 0.1f, true, 0.2f, 5, 10},
    };
    for (const Case& k : cases) {
        AnimatorController* c =
            Load(OneState(k.length, k.loop, R"([{"time": )" + std::to_string(k.eventTime) + R"(, "function": "Hit"}])"));
        Animator* a = MakeAnimator(c);
        // The probe joins after the animator exists, yet the row with time 0 expects the call for
        // the start too. The start event must therefore wait for the first step and not fire while
        // the animator is being made.
        auto* probe = a->gameObject().AddComponent<AnimProbe>();
        for (int i = 0; i < k.frames; ++i) Step(k.dt);
        EXPECT_EQ(static_cast<int>(probe->calls.size()), k.expected) << k.what;
        // The object goes before the next row makes its own, and the step of zero seconds runs a
        // frame without moving a play head.
        Destroy(&a->gameObject());
        Step(0.0f);
    }
}

TEST_F(AnimationEvents, FireInTheFrameThePlayHeadPassesTheirTime) {
    Animator* a = MakeAnimator(Load(OneState(0.5f, true, R"([{"time": 0.25, "function": "Hit"}])")));
    auto* probe = a->gameObject().AddComponent<AnimProbe>();
    // The number the first Step below will carry, so frame n of this test has the number first + n
    // - 1. Working from the current count keeps the test independent of frames run earlier.
    const long long first = Time::frameCount() + 1;
    for (int i = 0; i < 13; ++i) Step(0.1f);
    // Head after frame n is 0.1 n: 0.25 is passed in frame 3, 0.75 in 8, 1.25 in 13.
    ASSERT_EQ(probe->frames.size(), 3u);
    EXPECT_EQ(probe->frames[0], first + 2);
    EXPECT_EQ(probe->frames[1], first + 7);
    EXPECT_EQ(probe->frames[2], first + 12);
}

// The probe's method decides which of the event's values it is handed: TakeInt gets 9 although a
// float and a string are set as well, and Hit takes nothing despite its int. Comparing the whole
// list also fixes the order, by time first and then, for equal times, as written in the clip.
TEST_F(AnimationEvents, ReceiversGetTheArgumentTheirMethodTakes) {
    Animator* a = MakeAnimator(Load(OneState(1.0f, false, R"([
      {"time": 0.1, "function": "TakeInt", "int": 9, "float": 2.5, "string": "Voice"},
      {"time": 0.1, "function": "TakeFloat", "int": 9, "float": 2.5},
      {"time": 0.2, "function": "TakeString", "string": "Voice"},
      {"time": 0.2, "function": "TakeEvent", "int": 1, "string": "Air Blast"},
      {"time": 0.3, "function": "Hit", "int": 4}
    ])")));
    auto* probe = a->gameObject().AddComponent<AnimProbe>();
    // The fourth step takes the head to 0.4, clear of the last event at 0.3, so rounding cannot
    // hold that event back.
    for (int i = 0; i < 4; ++i) Step(0.1f);
    const std::vector<std::string> expected = {"Int:9", "Float:2.500000", "String:Voice",
                                               "Event:TakeEvent:1:Air Blast:in Swing", "Hit"};
    EXPECT_EQ(probe->calls, expected);
}

TEST_F(AnimationEvents, GoToEveryComponentThatHasTheMethodAndWarnOnceWhenNoneHas) {
    Animator* a = MakeAnimator(Load(OneState(0.5f, true, R"([{"time": 0.1, "function": "Hit"},
                                                             {"time": 0.2, "function": "Missing"}])")));
    auto* p1 = a->gameObject().AddComponent<AnimProbe>();
    auto* p2 = a->gameObject().AddComponent<AnimProbe>();
    p2->SetEnabled(false);  // disabled components receive too
    // Eight steps reach 0.8 in a 0.5 s loop. Hit is passed at 0.1 and 0.6, giving two calls per
    // probe, and Missing at 0.2 and 0.7, which must still give a single warning.
    for (int i = 0; i < 8; ++i) Step(0.1f);
    EXPECT_EQ(p1->calls.size(), 2u);
    EXPECT_EQ(p2->calls.size(), 2u);
    EXPECT_EQ(log.Count("AnimationEvent 'Missing' on 'Knight' has no receiver"), 1);
}

TEST_F(AnimationEvents, AHandlerThatChangesTheStateEndsTheOldStatesEvents) {
    Animator* a = MakeAnimator(Load(R"({
      "states": [
        {"name": "Swing", "length": 1, "events": [{"time": 0.1, "function": "Jump"}, {"time": 0.15, "function": "Hit"}]},
        {"name": "Rest", "length": 1, "loop": true}
      ]
    })"));
    auto* probe = a->gameObject().AddComponent<AnimProbe>();
    // Makes the probe's Jump handler play Rest, so the state changes while the animator is still
    // delivering Swing's events.
    probe->playOnJump = "Rest";
    Step(0.2f);  // both times lie in this frame, but Jump leaves Swing first
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Jump"});
    EXPECT_EQ(Current(*a), "Rest");
    // A second step shows that the skipped Hit was dropped and not merely put off to a later
    // frame.
    Step(0.2f);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Jump"});
}

TEST_F(AnimationEvents, ADisabledAnimatorFiresNothing) {
    Animator* a = MakeAnimator(Load(OneState(0.5f, true, R"([{"time": 0.1, "function": "Hit"}])")));
    auto* probe = a->gameObject().AddComponent<AnimProbe>();
    a->SetEnabled(false);
    // Enabled, this second of play would pass 0.1 and 0.6 and call Hit twice.
    for (int i = 0; i < 10; ++i) Step(0.1f);
    EXPECT_TRUE(probe->calls.empty());
}

// ---- animated fields ----

TEST_F(AnimationEvents, AnAnimatedBoolSwitchesOnAndOffAtItsKeys) {
    // The path leads from the animator's own object down through children by name. Body and Shadow
    // are made after the animator, so the path has to be looked up later than the animator's
    // creation for this test to pass.
    Animator* a = MakeAnimator(Load(OneState(1.0f, false, "[]", R"([
      {"path": "Body/Shadow", "component": "AnimProbe", "field": "flag", "type": "bool",
       "keys": [[0, false], [0.25, true], [0.55, false]]}
    ])")));
    GameObject* body = MakeObject("Body");
    body->transform().SetParent(&a->transform());
    GameObject* shadow = MakeObject("Shadow");
    shadow->transform().SetParent(&body->transform());
    auto* probe = shadow->AddComponent<AnimProbe>();
    // A bool holds the value of the last key at or before the head: 0.2 is still false, 0.3 is
    // past the key at 0.25, and 0.6 is past the one at 0.55. The later keys lie between two heads,
    // away from rounding.
    const bool expected[] = {false, false, true, true, true, false, false};  // heads 0.1 ... 0.7
    for (int i = 0; i < 7; ++i) {
        Step(0.1f);
        EXPECT_EQ(probe->flag, expected[i]) << "head " << 0.1f * static_cast<float>(i + 1);
    }
}

TEST_F(AnimationEvents, IntsStepFloatsMoveLinearlyAndPropertiesGoThroughTheirSetter) {
    Animator* a = MakeAnimator(Load(OneState(1.0f, true, "[]", R"([
      {"component": "AnimProbe", "field": "count", "type": "int", "keys": [[0, 1], [0.35, 2], [0.7, 5]]},
      {"component": "AnimProbe", "field": "amount", "type": "float", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]},
      {"component": "AnimProbe", "field": "level", "type": "float", "keys": [[0, 4], [0.5, 2]]}
    ])")));
    auto* probe = a->gameObject().AddComponent<AnimProbe>();
    struct Expect {
        int count;
        float amount;
        float level;
    };
    // Heads 0.3, 0.4, 0.5, 0.8 and, after the loop, 1.2 (= 0.2).
    const int frames[] = {3, 1, 1, 3, 4};
    // count keeps its last key, so 0.3 gives 1 and 0.4 gives 2. level falls from 4 to 2 over 0.5
    // s, so at 0.3 it is 4 - 2 * 0.6 = 2.8, and past its last key it stays at 2.
    const Expect expected[] = {{1, 3.0f, 2.8f}, {2, 4.0f, 2.4f}, {2, 5.0f, 2.0f}, {5, 8.0f, 2.0f}, {1, 2.0f, 3.2f}};
    for (int i = 0; i < 5; ++i) {
        for (int f = 0; f < frames[i]; ++f) Step(0.1f);
        EXPECT_EQ(probe->count, expected[i].count) << i;
        EXPECT_NEAR(probe->amount, expected[i].amount, 1e-4f) << i;
        EXPECT_NEAR(probe->level(), expected[i].level, 1e-4f) << i;
    }
    // The five rows make twelve steps in all. The setter runs even in steps where level does not
    // change, such as head 0.6 to 0.8.
    EXPECT_EQ(probe->levelWrites, 12);  // once per pass
}

// The two entries fail at different points: one path finds no object, the other finds the
// component but no such field. Three steps would try both again, yet each is reported once, with
// the path in front only where one was given.
TEST_F(AnimationEvents, AMissingFieldTargetWarnsOnce) {
    Animator* a = MakeAnimator(Load(OneState(1.0f, true, "[]", R"([
      {"path": "Nobody", "component": "AnimProbe", "field": "flag", "type": "bool", "keys": [[0, true]]},
      {"component": "AnimProbe", "field": "nothing", "type": "bool", "keys": [[0, true]]}
    ])")));
    a->gameObject().AddComponent<AnimProbe>();
    for (int i = 0; i < 3; ++i) Step(0.1f);
    EXPECT_EQ(log.Count("Animated field 'Nobody:AnimProbe.flag' not found on 'Knight'"), 1);
    EXPECT_EQ(log.Count("Animated field 'AnimProbe.nothing' not found on 'Knight'"), 1);
}

}  // namespace

namespace {

TEST_F(AnimationEvents, AnEventAtTheStartFiresWhenATransitionEntersItsState) {
    Animator* a = MakeAnimator(Load(R"({
      "states": [{"name": "Wind", "length": 0.2}, {"name": "Strike", "length": 1, "events": [{"time": 0, "function": "Hit"}]}],
      "transitions": [{"from": "Wind", "to": "Strike", "hasExitTime": true, "exitTime": 1}]
    })"));
    auto* probe = a->gameObject().AddComponent<AnimProbe>();
    for (int i = 0; i < 5; ++i) Step(0.1f);
    // Wind ends in frame 2; Strike's first pass, which holds its start, is frame 3.
    ASSERT_EQ(probe->frames.size(), 1u);
    // Compares with the plain number 3, so it relies on the frame counter standing at zero when
    // the test begins.
    EXPECT_EQ(probe->frames[0], 3);
}

}  // namespace

namespace {

TEST_F(AnimationEvents, MoreThanAThousandLoopsInOnePassFireTheLastThousandAndWarnOnce) {
    // A 0.0002 s loop stepped by 0.3 s: 1500 loops in one pass.
    Animator* a = MakeAnimator(Load(OneState(0.0002f, true, R"([{"time": 0.0001, "function": "Hit"}])")));
    // Renamed after the animator was made, so the warning below has to read the object's name when
    // it is logged.
    a->gameObject().name = "Spinner";
    auto* probe = a->gameObject().AddComponent<AnimProbe>();
    Step(0.3f);
    // The bounds allow 1000 or 1001 calls, leaving open whether the loop at the edge of the window
    // counts. All 1500 would fail.
    EXPECT_LE(probe->calls.size(), 1001u);
    EXPECT_GE(probe->calls.size(), 1000u);
    // Runs past the limit again, so the count of one below proves that the warning is not
    // repeated.
    Step(0.3f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Animator on 'Spinner': state 'Swing' looped more than 1000 times in one "
                                           "pass; only the events of the last 1000 loops fired. Step the animator in "
                                           "shorter frames or lengthen the clip."),
              1);
}

}  // namespace
