/*
 * Checks Animator, its controller loader and its system by running small state machines frame by
 * frame. The usual path is Load for the JSON text, MakeAnimator for an object that uses it,
 * setters for the parameters, Step to advance a frame, and Current or the state info to read the
 * result. Parameters are tested against transitions during Step, so they must be set before it,
 * while Play takes effect at once. Many tests share the kFighter controller, whose order of
 * transitions decides several results. Time and the log are shared by all animators of a test.
 */
#include <cmath>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Serialize.h"
#include "tests/engine/anim/AnimatorTestSupport.h"

using namespace eng;
using animtest::AnimatorFixture;
using animtest::AnimProbe;

namespace {

// A fighter-like controller.
const char* kFighter = R"({
  "parameters": [
    {"name": "IsRun", "type": "Bool"},
    {"name": "IsIdle", "type": "Bool", "default": true},
    {"name": "AttackHash", "type": "Int"},
    {"name": "Speed", "type": "Float", "default": 1.5},
    {"name": "Attack", "type": "Trigger"},
    {"name": "Knockback", "type": "Trigger"}
  ],
  "layers": [{
    "name": "Base Layer",
    "defaultState": "Idle",
    "states": [
      {"name": "Idle", "tag": "Idle", "length": 0.5, "loop": true},
      {"name": "Run", "tag": "Run", "length": 0.4, "loop": true},
      {"name": "Attack", "tag": "Attack", "clip": "Knight Slash", "length": 0.5},
      {"name": "Attack2", "tag": "Attack", "length": 0.6},
      {"name": "Slow", "length": 1, "loop": true, "speed": 0.5},
      {"name": "Knockback", "tag": "Knockback", "length": 0.3},
      {"name": "Empty"}
    ],
    "transitions": [
      {"from": "Any State", "to": "Knockback", "conditions": [{"parameter": "Knockback", "mode": "If"}],
       "canTransitionToSelf": false},
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "IsRun", "mode": "If"}]},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "IsRun", "mode": "IfNot"}]},
      {"from": "Idle", "to": "Attack2", "conditions": [{"parameter": "Attack", "mode": "If"},
        {"parameter": "AttackHash", "mode": "Equals", "threshold": -1234567891}]},
      {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]},
      {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1},
      {"from": "Idle", "to": "Slow", "conditions": [{"parameter": "Speed", "mode": "Less", "threshold": 0.5}]},
      {"from": "Idle", "to": "Empty", "conditions": [{"parameter": "AttackHash", "mode": "Greater", "threshold": 100}]}
    ]
  }]
})";

using Animators = AnimatorFixture;

// No Step is run here: the default state and the default parameter values must be in place as soon
// as the animator has its controller. HasState takes a short name or the hash of a full path with
// the layer in front, and a layer index out of range gives false.
TEST_F(Animators, LoadsParametersStatesAndStartsInTheDefaultState) {
    AnimatorController* c = Load(kFighter);
    ASSERT_EQ(c->parameters.size(), 6u);
    ASSERT_EQ(c->layers.size(), 1u);
    EXPECT_EQ(c->layers[0].states.size(), 7u);
    Animator* a = MakeAnimator(c);
    EXPECT_EQ(a->parameterCount(), 6);
    EXPECT_TRUE(a->GetBool("IsIdle"));
    EXPECT_FALSE(a->GetBool("IsRun"));
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1.5f);
    EXPECT_EQ(a->GetInteger("AttackHash"), 0);
    EXPECT_EQ(Current(*a), "Idle");
    EXPECT_EQ(a->layerCount(), 1);
    EXPECT_EQ(a->GetLayerName(0), "Base Layer");
    EXPECT_TRUE(a->HasState(0, "Knockback"));
    EXPECT_TRUE(a->HasState(0, Animator::StringToHash("Base Layer.Run")));
    EXPECT_FALSE(a->HasState(0, "Dance"));
    EXPECT_FALSE(a->HasState(1, "Idle"));
}

TEST_F(Animators, TransitionsFollowBoolIntFloatAndTriggerConditions) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    // All rows start in Idle with default parameters and take one step. Transitions are tried in
    // the order they are listed, so where two could fire the earlier one wins.
    const Case cases[] = {
        {"nothing set", [](Animator&) {}, "Idle"},
        {"bool", [](Animator& a) { a.SetBool("IsRun", true); }, "Run"},
        {"float below the threshold", [](Animator& a) { a.SetFloat("Speed", 0.4f); }, "Slow"},
        {"float at the threshold (Less is strict)", [](Animator& a) { a.SetFloat("Speed", 0.5f); }, "Idle"},
        {"int above", [](Animator& a) { a.SetInteger("AttackHash", 101); }, "Empty"},
        {"int at (Greater is strict)", [](Animator& a) { a.SetInteger("AttackHash", 100); }, "Idle"},
        {"trigger", [](Animator& a) { a.SetTrigger("Attack"); }, "Attack"},
        // An int compares exactly with a hash-sized threshold; a float threshold would
        // make -1234567890 match too.
        {"trigger and exact int",
         [](Animator& a) {
             // The trigger alone satisfies the transition to Attack. The one to Attack2 is listed
             // before it and also wants the exact int, so it wins when both hold.
             a.SetTrigger("Attack");
             a.SetInteger("AttackHash", -1234567891);
         },
         "Attack2"},
        {"trigger and a neighbouring int",
         [](Animator& a) {
             a.SetTrigger("Attack");
             // Floats near this size are 128 apart, so -1234567890 and -1234567891 would both
             // round to -1234567936. The trigger then has to fall through to the plain Attack
             // transition.
             a.SetInteger("AttackHash", -1234567890);
         },
         "Attack"},
        {"by hash", [](Animator& a) { a.SetBool(Animator::StringToHash("IsRun"), true); }, "Run"},
    };
    AnimatorController* c = Load(kFighter);
    for (const Case& k : cases) {
        // Rows share one controller but not its parameters: values set on one animator must not
        // show up in the next, or later rows would start from the wrong state.
        Animator* a = MakeAnimator(c);
        k.set(*a);
        Step(0.1f);
        EXPECT_EQ(Current(*a), k.expected) << k.what;
        Destroy(&a->gameObject());
    }
}

TEST_F(Animators, BoolTransitionsGoBothWaysAcrossFrames) {
    Animator* a = MakeAnimator(Load(kFighter));
    struct Frame {
        bool run;
        const char* expected;
    };
    // The second true frame must leave Run alone: its way back needs IsRun to be false, and unlike
    // a trigger a bool is not used up by the transition that tests it.
    const Frame frames[] = {{false, "Idle"}, {true, "Run"}, {true, "Run"}, {false, "Idle"}, {true, "Run"}};
    for (const Frame& f : frames) {
        a->SetBool("IsRun", f.run);
        Step(0.1f);
        EXPECT_EQ(Current(*a), f.expected);
    }
}

TEST_F(Animators, ATriggerIsUsedOnceByTheTransitionThatTestsIt) {
    Animator* a = MakeAnimator(Load(kFighter));
    a->SetTrigger("Attack");
    // GetBool also reads triggers: true while one is waiting, false once a transition has used it.
    EXPECT_TRUE(a->GetBool("Attack"));
    Step(0.1f);
    EXPECT_EQ(Current(*a), "Attack");
    EXPECT_FALSE(a->GetBool("Attack"));
    // Attack (0.5 s) began at its entry; the exit at 1.0 is reached after five more 0.1 s passes.
    for (int i = 0; i < 4; ++i) Step(0.1f);
    EXPECT_EQ(Current(*a), "Attack");
    Step(0.1f);
    EXPECT_EQ(Current(*a), "Idle");
    // No second attack from the same trigger.
    for (int i = 0; i < 5; ++i) Step(0.1f);
    EXPECT_EQ(Current(*a), "Idle");
}

TEST_F(Animators, ATriggerNoTransitionTestsWaitsUntilOneDoesOrItIsReset) {
    Animator* a = MakeAnimator(Load(kFighter));
    a->SetBool("IsRun", true);
    Step(0.1f);
    ASSERT_EQ(Current(*a), "Run");
    // Nothing leaves Run on Attack, so the trigger stays set through this step instead of running
    // out at the end of the frame.
    a->SetTrigger("Attack");
    Step(0.1f);
    EXPECT_EQ(Current(*a), "Run");
    EXPECT_TRUE(a->GetBool("Attack"));
    a->SetBool("IsRun", false);
    // One step takes one transition: this one goes from Run to Idle, and the waiting trigger is
    // used only in the next.
    Step(0.1f);
    EXPECT_EQ(Current(*a), "Idle");
    Step(0.1f);
    EXPECT_EQ(Current(*a), "Attack");

    // The same course on a second animator, except that the trigger is reset before Idle is
    // reached. The first animator is still stepped alongside, but has its own parameters.
    Animator* b = MakeAnimator(Load(kFighter));
    b->SetBool("IsRun", true);
    Step(0.1f);
    b->SetTrigger("Attack");
    b->ResetTrigger("Attack");
    b->SetBool("IsRun", false);
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(Current(*b), "Idle");
}

TEST_F(Animators, AnyStateTransitionsComeFirstAndMayRefuseTheirOwnState) {
    Animator* a = MakeAnimator(Load(kFighter));
    a->SetBool("IsRun", true);
    // From Idle both IsRun and Knockback could fire now. The transition from Any State wins,
    // although Run is the first one listed for Idle.
    a->SetTrigger("Knockback");
    Step(0.1f);
    EXPECT_EQ(Current(*a), "Knockback");
    EXPECT_FALSE(a->GetBool("Knockback"));
    Step(0.1f);
    // Knockback again while in Knockback: the transition may not re-enter, so nothing
    // restarts and the trigger stays set.
    a->SetTrigger("Knockback");
    Step(0.1f);
    EXPECT_EQ(Current(*a), "Knockback");
    // The state was entered at time 0 and has run two steps since, 0.2 s of 0.3. A restart would
    // show 0 here.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f / 0.3f, 1e-5f);
    EXPECT_TRUE(a->GetBool("Knockback"));
}

// The transition leaves out canTransitionToSelf and its condition leaves out the mode, so this
// also fixes what is assumed then: re-entry is allowed, and a trigger tests as set.
TEST_F(Animators, AnAnyStateTransitionAllowedToItselfRestartsTheState) {
    Animator* a = MakeAnimator(Load(R"({
      "parameters": [{"name": "Hit", "type": "Trigger"}],
      "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Hurt", "length": 1}],
      "transitions": [{"from": "Any State", "to": "Hurt", "conditions": [{"parameter": "Hit"}]}]
    })"));
    a->SetTrigger("Hit");
    Step(0.1f);
    Step(0.1f);
    Step(0.1f);
    // The first of the three steps only enters Hurt, at time 0; the other two add 0.1 s each.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    a->SetTrigger("Hit");
    // This pass re-enters Hurt, so its time goes from 0.2 back to 0 and the trigger is used up,
    // unlike in the Knockback test.
    Step(0.1f);
    EXPECT_EQ(Current(*a), "Hurt");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_FALSE(a->GetBool("Hit"));
}

TEST_F(Animators, StateInfoAnswersNamesTagsAndHashes) {
    Animator* a = MakeAnimator(Load(kFighter));
    a->SetTrigger("Attack");
    Step(0.1f);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // IsName accepts the bare state name or the path with the layer in front, and matches whole
    // names: Attack2 does not pass for Attack. Each form has its own hash below.
    EXPECT_TRUE(info.IsName("Attack"));
    EXPECT_TRUE(info.IsName("Base Layer.Attack"));
    EXPECT_FALSE(info.IsName("Attack2"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_TRUE(info.IsTag("Attack"));
    EXPECT_FALSE(info.IsTag("Knockback"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Attack"));
    EXPECT_EQ(info.fullPathHash, Hash("Base Layer.Attack"));
    EXPECT_EQ(info.tagHash, Hash("Attack"));
    EXPECT_FALSE(info.loop);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FLOAT_EQ(info.speed, 1.0f);

    // Two states may share a tag; an untagged state has the empty tag.
    a->Play("Attack2");
    // Read without a Step in between, because Play changes the state at once.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Attack"));
    a->Play("Slow");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag(""));
    // A state at half speed lasts twice its clip.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).length, 2.0f);
}

TEST_F(Animators, ClipInfoGivesTheCurrentClipAndNothingWithoutOne) {
    Animator* a = MakeAnimator(Load(kFighter));
    auto clips = a->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].name, "Idle");  // the clip takes the state's name unless given
    EXPECT_FLOAT_EQ(clips[0].length, 0.5f);
    a->Play("Attack");
    clips = a->GetCurrentAnimatorClipInfo(0);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].name, "Knight Slash");
    EXPECT_FLOAT_EQ(clips[0].length, 0.5f);
    a->Play("Empty");
    // The state Empty has no length and so no clip. A layer index out of range gives the same
    // empty list.
    EXPECT_TRUE(a->GetCurrentAnimatorClipInfo(0).empty());
    EXPECT_TRUE(a->GetCurrentAnimatorClipInfo(3).empty());

    GameObject* g = MakeObject("Bare");
    // An animator that never gets a controller must still answer: hashes, length and time are
    // zero, and no tag matches.
    auto* bare = g->AddComponent<Animator>();
    EXPECT_TRUE(bare->GetCurrentAnimatorClipInfo(0).empty());
    const AnimatorStateInfo none = bare->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(none.shortNameHash, 0);
    EXPECT_FLOAT_EQ(none.length, 0.0f);
    EXPECT_FLOAT_EQ(none.normalizedTime, 0.0f);
    EXPECT_FALSE(none.IsTag("Attack"));
    // Without a controller every call is a quiet no-op.
    bare->SetBool("IsRun", true);
    bare->SetTrigger("Attack");
    bare->Play("Idle");
    EXPECT_FALSE(bare->GetBool("IsRun"));
    Step(0.1f);
    // With a controller, an unknown parameter or state is worth a warning; without one these same
    // calls must stay silent.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(Animators, NormalizedTimeCountsLoopsAndSpeedsMultiply) {
    Animator* a = MakeAnimator(Load(kFighter));
    for (int i = 0; i < 12; ++i) Step(0.1f);
    // Idle loops every 0.5 s: 1.2 s is 2.4 passes.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.4f, 1e-5f);

    a->Play("Slow");  // 1 s clip at state speed 0.5
    a->speed = 2.0f;
    Step(0.1f);
    // Frame time, state speed and animator speed multiply: 0.1 * 0.5 * 2 = 0.1 s of a 1 s clip.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-6f);

    // A state that does not loop keeps counting past its end.
    a->speed = 1.0f;
    a->Play("Knockback");
    for (int i = 0; i < 6; ++i) Step(0.1f);
    // Six steps make 0.6 s of a 0.3 s clip. Nothing leads out of Knockback, so the state stays
    // current while its time grows to 2.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-5f);
}

TEST_F(Animators, ScaledTimeStopsAtTimeScaleZeroButUnscaledAnimatorsRunOn) {
    Animator* scaled = MakeAnimator(Load(kFighter), "Scaled");
    Animator* unscaled = MakeAnimator(Load(kFighter), "Unscaled");
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    // Stops scaled time for the whole engine, so both animators see the same frames and differ
    // only in their update mode.
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 3; ++i) Step(0.1f);
    EXPECT_FLOAT_EQ(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // Three steps of 0.1 s in a 0.5 s loop give 0.3 / 0.5 = 0.6.
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-5f);
    // The scale belongs to Time and not to the animators, so it is set back to 1 before the test
    // ends.
    Time::SetTimeScale(1.0f);
}

TEST_F(Animators, ExitTimeOfAStateThatDoesNotLoop) {
    Animator* a = MakeAnimator(Load(R"({
      "states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}],
      "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.75}]
    })"));
    for (int i = 0; i < 7; ++i) Step(0.1f);
    EXPECT_EQ(Current(*a), "A");  // 0.7
    Step(0.1f);
    EXPECT_EQ(Current(*a), "B");  // 0.8 >= 0.75
    // The 0.05 s by which the frame overshot the exit time is not carried over: B starts at 0.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(Animators, ExitTimeBelowOneOnALoopIsTestedOncePerLoopAtThatTime) {
    Animator* a = MakeAnimator(Load(R"({
      "parameters": [{"name": "Go", "type": "Bool"}],
      "states": [{"name": "A", "length": 1, "loop": true}, {"name": "B", "length": 1}],
      "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.45,
                       "conditions": [{"parameter": "Go"}]}]
    })"));
    // The fifth of these steps crosses 0.45 while Go is false, and that chance is lost for this
    // loop. The exit time lies between two steps, so rounding cannot move the crossing to another
    // frame.
    for (int i = 0; i < 7; ++i) Step(0.1f);  // past 0.45 with Go false
    a->SetBool("Go", true);
    // 0.8 ... 1.4: the condition holds but 0.45 of this loop has passed; 1.45 is crossed at 1.5.
    for (int i = 0; i < 7; ++i) {
        Step(0.1f);
        // The message counts from 8 because seven passes have already run.
        EXPECT_EQ(Current(*a), "A") << "pass " << 8 + i;
    }
    Step(0.1f);
    EXPECT_EQ(Current(*a), "B");
}

TEST_F(Animators, PlayJumpsAtOnceByNameHashOrPath) {
    Animator* a = MakeAnimator(Load(kFighter));
    a->Play("Attack");
    EXPECT_EQ(Current(*a), "Attack");
    a->SetBool("IsRun", true);  // so that Run stays
    // The last argument is where to start, as a fraction of the state and not in seconds: 0.5 is
    // 0.2 s into the 0.4 s clip.
    a->Play("Base Layer.Run", 0, 0.5f);
    EXPECT_EQ(Current(*a), "Run");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    Step(0.1f);
    // One step adds 0.1 / 0.4 = 0.25 to the starting point of 0.5.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-6f);  // 0.1 s of 0.4
    // Cleared before Idle is played, as the next step would otherwise take the transition from
    // Idle to Run.
    a->SetBool("IsRun", false);
    a->Play(Animator::StringToHash("Idle"));
    EXPECT_EQ(Current(*a), "Idle");
    // Playing the current state starts it again.
    Step(0.1f);
    ASSERT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-6f);
    // Does not count as a no-op although Idle is already current: its time goes from 0.2 back to
    // 0.
    a->Play("Idle");
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);

    a->Play("Dance");
    a->Play("Dance");
    // A name no state has leaves the current state alone, and two calls with it give one message.
    // A bad layer index is refused as well, even though Run exists.
    EXPECT_EQ(Current(*a), "Idle");
    EXPECT_EQ(log.Count("State could not be found: Dance"), 1);
    a->Play("Run", 4);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Invalid layer index 4."));
    EXPECT_EQ(Current(*a), "Idle");
}

TEST_F(Animators, PlayOnAnyLayerFindsTheFirstLayerWithTheState) {
    Animator* a = MakeAnimator(Load(R"({
      "layers": [
        {"name": "Base Layer", "states": [{"name": "Idle", "length": 1, "loop": true}]},
        {"name": "Face", "defaultState": "Blink",
         "states": [{"name": "Smile", "length": 1}, {"name": "Blink", "tag": "Eyes", "length": 0.2, "loop": true}]}
      ]
    })"));
    // The second layer runs its own state beside the first and starts in its named default, Blink,
    // not in the first state of its list.
    EXPECT_EQ(Current(*a, 1), "Blink");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsTag("Eyes"));
    // Without a layer argument the layers are searched in order. Only Face has Smile, so layer 0
    // must stay in Idle.
    a->Play("Smile");
    EXPECT_EQ(Current(*a, 0), "Idle");
    EXPECT_EQ(Current(*a, 1), "Smile");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Face.Smile"));
    EXPECT_EQ(a->GetLayerIndex("Face"), 1);
}

TEST_F(Animators, ReEnablingRestartsTheDefaultStateWithDefaultParameters) {
    struct Case {
        const char* how;
        std::function<void(Animator&, bool)> toggle;
    };
    // Switching off the component or the whole object has to lead to the same restart, so both go
    // through the same checks.
    const Case cases[] = {
        {"component", [](Animator& a, bool on) { a.SetEnabled(on); }},
        {"object", [](Animator& a, bool on) { a.gameObject().SetActive(on); }},
    };
    AnimatorController* c = Load(kFighter);
    for (const Case& k : cases) {
        Animator* a = MakeAnimator(c);
        a->SetBool("IsRun", true);
        a->SetBool("IsIdle", false);
        // Idle's transition to Run is listed before those on Attack, and nothing in Run uses the
        // trigger. It is therefore still set when the animator is switched off, which gives the
        // reset below something to clear.
        a->SetTrigger("Attack");
        Step(0.1f);
        Step(0.1f);
        ASSERT_EQ(Current(*a), "Run") << k.how;
        k.toggle(*a, false);
        // The first step entered Run and the second played 0.1 s of 0.4, so this is about 0.25.
        // Being above 0 it can tell frozen from restarted.
        const float frozen = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
        Step(0.1f);
        EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, frozen) << k.how;
        k.toggle(*a, true);
        // Checked before any Step, so the restart has to happen during the enabling itself.
        EXPECT_EQ(Current(*a), "Idle") << k.how;
        EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f) << k.how;
        EXPECT_FALSE(a->GetBool("IsRun")) << k.how;
        EXPECT_TRUE(a->GetBool("IsIdle")) << k.how;
        EXPECT_FALSE(a->GetBool("Attack")) << k.how;
        Destroy(&a->gameObject());
    }
}

TEST_F(Animators, UnknownOrMistypedParametersWarnOnceAndChangeNothing) {
    Animator* a = MakeAnimator(Load(kFighter));
    a->SetBool("Jumping", true);
    a->SetBool("Jumping", true);
    // The same missing name is set twice but reported once.
    EXPECT_EQ(log.Count("Parameter 'Jumping' does not exist."), 1);
    a->SetFloat("IsRun", 1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Parameter 'IsRun' is not a float."));
    EXPECT_FALSE(a->GetBool("IsRun"));
    // Set by hash there is no name to show, so the message gives the hash number instead.
    a->SetTrigger(Animator::StringToHash("Nope"));
    EXPECT_TRUE(log.Contains("Parameter 'hash " + std::to_string(Hash("Nope")) + "' does not exist."));
    EXPECT_FALSE(a->GetBool("Jumping"));
    // Reading with the wrong type gives that type's zero value and converts nothing.
    EXPECT_EQ(a->GetInteger("IsRun"), 0);
}

TEST_F(Animators, ADestroyedControllerLeavesAnAnimatorWithout) {
    AnimatorController* c = Load(kFighter);
    Animator* a = MakeAnimator(c);
    a->SetBool("IsRun", true);
    Step(0.1f);
    // The fixture owns the loaded controllers, so this destroys the one in use while the animator
    // lives on.
    controllers.clear();  // as an unloaded bundle destroys its assets
    // The reference must read as empty from now on. The later calls take the same quiet path as
    // for an animator that never had a controller, including the state hash of 0.
    EXPECT_FALSE(a->runtimeAnimatorController());
    EXPECT_TRUE(a->GetCurrentAnimatorClipInfo(0).empty());
    EXPECT_FALSE(a->GetBool("IsRun"));
    Step(0.1f);
    a->Play("Idle");
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
}

TEST_F(Animators, TheSystemStepsEnabledAnimatorsOnly) {
    Animator* a = MakeAnimator(Load(kFighter));
    // The count follows enabling and disabling at once, without a Step in between.
    auto& sys = runtime().System<AnimatorSystem>();
    EXPECT_EQ(sys.count(), 1);
    a->SetEnabled(false);
    EXPECT_EQ(sys.count(), 0);
    a->SetEnabled(true);
    EXPECT_EQ(sys.count(), 1);
    EXPECT_EQ(AnimatorSystem::kOrder, 100);
}

// ---- loading ----

TEST_F(Animators, LoaderRefusesTextThatIsNotAController) {
    // The three texts fail at different stages: the first does not parse, the second parses to an
    // array, and the third is an object with a string where a number belongs. All of them must end
    // in a null result and a logged error, not in an exception for the caller.
    EXPECT_EQ(LoadAnimatorController("broken", "{not json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator controller 'broken' is not valid JSON"));
    EXPECT_EQ(LoadAnimatorController("list", "[1, 2]"), nullptr);
    EXPECT_TRUE(log.Expect(LogLevel::Error, "Animator controller 'list' is not a JSON object"));
    EXPECT_EQ(LoadAnimatorController("typed", R"({"states": [{"name": "A", "length": "long"}]})"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("Animator controller 'typed' is malformed"));
}

TEST_F(Animators, LoaderWarnsAboutWhatItDrops) {
    AnimatorController* c = Load(R"({
      "parameters": [{"name": "Go", "type": "Bool"}, {"name": "Go", "type": "Int"}, {"name": "X", "type": "Vector"}],
      "defaultState": "Nowhere",
      "states": [{"name": "A", "length": 1, "loop": true}, {"name": "B", "length": 1}, {"name": "A"},
                 {"name": "E", "events": [{"time": 0, "function": "Hit"}]}],
      "transitions": [
        {"from": "A", "to": "Missing"},
        {"from": "Ghost", "to": "B"},
        {"from": "A", "to": "B", "conditions": [{"parameter": "Unknown"}]}
      ]
    })", "sloppy");
    // Of the three declarations only the first Go is left: the second repeats its name and X has
    // an unknown type.
    ASSERT_EQ(c->parameters.size(), 1u);
    ASSERT_EQ(c->layers.size(), 1u);
    // A, B and E remain. The second A takes no place in the list, so E has index 2 below.
    EXPECT_EQ(c->layers[0].states.size(), 3u);
    EXPECT_EQ(c->layers[0].defaultState, 0);
    // Only the transition from A to B survives. Its unknown condition does not get it dropped, but
    // it must never hold.
    EXPECT_EQ(c->layers[0].transitions.size(), 1u);
    EXPECT_TRUE(c->layers[0].states[2].events.empty());
    for (const char* text : {
             "Animator controller 'sloppy': parameter 'Go' is declared twice; the first is kept",
             "Animator controller 'sloppy': parameter 'X' has an unknown type and is skipped",
             "Animator controller 'sloppy': default state 'Nowhere' is unknown; the first state is the default",
             "Animator controller 'sloppy': state 'A' is declared twice in layer 'Base Layer'; the first is kept",
             "Animator controller 'sloppy': state 'E' has no clip length; its events and fields are ignored",
             "Animator controller 'sloppy': transition from 'A' goes to unknown state 'Missing' and is dropped",
             "Animator controller 'sloppy': transition from unknown state 'Ghost' is dropped",
             "Animator controller 'sloppy': condition on unknown parameter 'Unknown'; the transition from 'A' never fires",
         }) {
        EXPECT_TRUE(log.Contains(LogLevel::Warning, text)) << text;
    }
    // The transition on an unknown parameter never fires.
    Animator* a = MakeAnimator(c);
    // Were the unknown condition simply ignored, nothing would hold the transition back and this
    // step could move A to B.
    Step(0.1f);
    EXPECT_EQ(Current(*a), "A");
}

TEST_F(Animators, TransitionsMayBeWrittenInsideTheirState) {
    // Written inside a state, a transition needs no "from": the enclosing state is its source. The
    // int starts at 3, so NotEqual 2 holds at once and the first step goes to B.
    Animator* a = MakeAnimator(Load(R"({
      "parameters": [{"name": "n", "type": "Int", "default": 3}],
      "states": [
        {"name": "A", "length": 1, "transitions": [{"to": "B", "conditions": [{"parameter": "n", "mode": "NotEqual", "threshold": 2}]}]},
        {"name": "B", "length": 1, "transitions": [{"to": "A", "conditions": [{"parameter": "n", "mode": "Equals", "threshold": 2}]}]}
      ]
    })"));
    Step(0.1f);
    EXPECT_EQ(Current(*a), "B");
    a->SetInteger("n", 2);
    Step(0.1f);
    EXPECT_EQ(Current(*a), "A");
    // In A again with n at 2, NotEqual 2 no longer holds, so a further step must not bounce back
    // to B.
    Step(0.1f);
    EXPECT_EQ(Current(*a), "A");
}

}  // namespace

namespace {

// Hands out one controller for every asset reference.
class OneAsset : public ReadContext {
public:
    explicit OneAsset(Object* asset) : asset_(asset) {}
    // Gives null for a reference to another asset. The JSON must be an object, because value()
    // throws on other kinds.
    Object* ResolveAsset(const nlohmann::json& j) override {
        return j.value("asset", std::string()) == "knight/Knight" ? asset_ : nullptr;
    }

private:
    // Borrowed and not deleted here, so the asset must outlive this context.
    Object* asset_;
};

// Fills an animator's fields from JSON, with the asset reference going through the context above,
// and then copies its object. The copy must keep the controller, the speed and the update mode's
// place among the fields, and run a state machine of its own.
TEST_F(Animators, FieldsReadFromContentAndCopyWithInstantiate) {
    AnimatorController* c = Load(kFighter, "Knight");
    auto tmpl = std::make_unique<GameObject>("Knight");
    auto* a = tmpl->AddComponent<Animator>();
    OneAsset ctx(c);
    ReadObjectFields(*a, nlohmann::json::parse(R"({"runtimeAnimatorController": {"asset": "knight/Knight"},
                                                  "speed": 2, "updateMode": 1})"),
                     ctx);
    EXPECT_EQ(a->runtimeAnimatorController().get(), c);
    EXPECT_FLOAT_EQ(a->speed, 2.0f);
    // The enum is stored as its number in the content, so 1 must stay the value of UnscaledTime.
    EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);

    GameObject* copy = Instantiate(*tmpl);
    auto* b = copy->GetComponent<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->runtimeAnimatorController().get(), c);
    EXPECT_FLOAT_EQ(b->speed, 2.0f);
    // The copy is in its default state before any Step, so it starts up like an animator made
    // directly.
    EXPECT_EQ(Current(*b), "Idle");
    b->SetBool("IsRun", true);
    Step(0.1f);
    EXPECT_EQ(Current(*b), "Run");
}

}  // namespace
