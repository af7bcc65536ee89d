/*
 * Plays small sequences in frames of known length and checks times, weights, signals, bindings and
 * states. A test loads JSON, makes a player, binds its targets, calls Play and steps; the first
 * step after Play evaluates time 0, and later steps add their frame's time. Test clips and mixers
 * write to a shared journal, signal probes keep lists of their calls, and the fixture counts play
 * and stop events. Several tests stop, restart or destroy a player from inside its own frame,
 * where the remainder of that frame must be dropped.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/sequence/SequencePlayer.h"
#include "engine/sequence/SequenceSystem.h"
#include "tests/engine/sequence/SequenceTestSupport.h"

using namespace eng;
using seqtest::Journal;
using seqtest::RecordingMixer;
using seqtest::SeqSignalProbe;
using seqtest::SequenceFixture;

namespace {

constexpr float kDt = 0.25f;  // exact in binary: hand-worked times stay exact

using SequencePlayers = SequenceFixture;

std::vector<std::string> Lines() { return Journal::lines(); }

TEST_F(SequencePlayers, InputWeightsFollowTheEasesFrameByFrame) {
    SequenceAsset* s = Load(R"({"duration": 6, "tracks": [{"type": "SeqTestTrack", "clips": [
        {"start": 1, "duration": 4, "easeIn": 1, "easeOut": 2}]}]})");
    SequencePlayer* p = MakePlayer(s);
    p->Play();
    RunFor(5.5f, kDt);  // frames at 0, 0.25, ..., 5.25
    const auto& frames = RecordingMixer::frames();
    // 5.5 / 0.25 = 22 frames; the first one evaluates 0, so the last is at 5.25 and not at 5.5.
    ASSERT_EQ(frames.size(), 22u);
    struct Want {
        double time;
        // Separate from the weight, since a clip can be active at weight 0: at t = 1 it has begun,
        // but its ease-in starts from 0. At t = 5 it is no longer active.
        bool active;
        float weight;
    };
    // Hand-worked: 0 before the clip, up over 1..2, flat to 3, down over 3..5, off from 5.
    const Want wants[] = {{0.0, false, 0.0f},  {0.75, false, 0.0f}, {1.0, true, 0.0f},    {1.25, true, 0.25f},
                          {1.5, true, 0.5f},   {2.0, true, 1.0f},   {3.0, true, 1.0f},    {3.5, true, 0.75f},
                          {4.0, true, 0.5f},   {4.75, true, 0.125f}, {5.0, false, 0.0f}, {5.25, false, 0.0f}};
    for (const Want& w : wants) {
        // Turns a time into its frame index, 4.75 / 0.25 = 19 for example. Both numbers are exact
        // in binary, so the cast cannot cut a result just under a whole number down to the frame
        // before.
        const size_t i = static_cast<size_t>(w.time / 0.25);
        ASSERT_LT(i, frames.size());
        EXPECT_DOUBLE_EQ(frames[i].time, w.time);
        EXPECT_EQ(frames[i].active[0], w.active) << "at " << w.time;
        EXPECT_FLOAT_EQ(frames[i].weights[0], w.weight) << "at " << w.time;
    }
}

TEST_F(SequencePlayers, EachFrameRunsTheMixerBeforeItsClips) {
    SequenceAsset* s = Load(R"({"duration": 1, "tracks": [{"type": "SeqTestTrack", "clips": [
        {"start": 0, "duration": 0.5, "fields": {"label": "A"}},
        {"start": 0.25, "duration": 0.5, "fields": {"label": "B"}}]}]})");
    SequencePlayer* p = MakePlayer(s);
    p->Play();
    // Five frames, t = 0 to 1. The fifth reaches the duration, so the last frame and the whole
    // stop fall into the same step.
    RunFor(1.25f, kDt);
    const std::vector<std::string> want = {
        "mixer.graphStart@0", "A.graphStart@0", "B.graphStart@0", "mixer.play@0",
        // t = 0
        "A.play@0", "mixer.frame@0", "A.frame@0",
        // t = 0.25
        "B.play@0.25", "mixer.frame@0.25", "A.frame@0.25", "B.frame@0.25",
        // t = 0.5: A has ended
        "A.pause@0.5", "mixer.frame@0.5", "B.frame@0.5",
        // t = 0.75: B has ended
        "B.pause@0.75", "mixer.frame@0.75",
        // t = 1: the end, then the stop
        "mixer.frame@1", "mixer.pause@1", "A.graphStop@1", "B.graphStop@1", "mixer.graphStop@1"};
    // The whole list is compared, so an extra call fails as well as a missing one. Changes of a
    // clip's state come before the mixer's frame, and the mixer is the last to hear of the stop.
    EXPECT_EQ(Lines(), want);
}

TEST_F(SequencePlayers, AClipIsPlayedAndPausedOncePerPass) {
    SequenceAsset* s = Load(R"({"duration": 3, "tracks": [{"type": "SeqTestTrack", "clips": [
        {"start": 1, "duration": 1, "fields": {"label": "C"}}]}]})");
    SequencePlayer* p = MakePlayer(s);
    p->Play();
    RunFor(4.0f, kDt);
    EXPECT_EQ(Journal::Count("C.play@1"), 1);
    EXPECT_EQ(Journal::Count("C.pause@2"), 1);
    int plays = 0, pauses = 0, frames = 0;
    for (const auto& l : Lines()) {
        // rfind with position 0 matches only at the start of the line, and the result adds as 0 or
        // 1. Counting over all times catches a second play at an unexpected time, which the exact
        // counts above would miss.
        plays += l.rfind("C.play@", 0) == 0;
        pauses += l.rfind("C.pause@", 0) == 0;
        frames += l.rfind("C.frame@", 0) == 0;
    }
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(pauses, 1);
    // The end is exclusive: at t = 2 the clip gets its pause but no frame.
    EXPECT_EQ(frames, 4);  // 1, 1.25, 1.5, 1.75
}

TEST_F(SequencePlayers, ClipAndMixerFieldsAreReadThroughTheRegistry) {
    SequenceAsset* s = Load(R"({"tracks": [{"type": "SeqTestTrack", "fields": {"label": "Mix"}, "clips": [
        {"duration": 1, "fields": {"label": "Loud", "volume": 0.5, "unknown": 3}},
        {"duration": 1, "fields": {"volume": "much"}}]}]})");
    SequencePlayer* p = MakePlayer(s);
    p->Play();
    Step(kDt);
    // The label is the first part of a journal line, so finding "Mix" and "Loud" there shows that
    // the track's and the clip's fields arrived before the first frame.
    EXPECT_GE(Journal::IndexOf("Mix.frame@0"), 0);
    EXPECT_GE(Journal::IndexOf("Loud.frame@0"), 0);
    const auto& f = RecordingMixer::frames().at(0);
    // Two inputs: the clip with the unreadable volume stays in the mix, and so does the one with
    // the unknown field.
    ASSERT_EQ(f.volumes.size(), 2u);
    EXPECT_FLOAT_EQ(f.volumes[0], 0.5f);
    EXPECT_FLOAT_EQ(f.volumes[1], 1.0f);  // a value of the wrong shape keeps the default
    EXPECT_TRUE(log.ContainsSubstring("Bad value for field 'volume'"));
}

struct ActivationCase {
    // Written into the JSON as a plain number, so these values are part of the file format.
    int post;  // PostPlaybackState
    // Whether the bound object is active before Play; Revert has to bring this back.
    bool initial;
    bool after;
};

class SequenceActivation : public SequenceFixture, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(SequenceActivation, TheBoundObjectIsActiveDuringItsClips) {
    const ActivationCase c = GetParam();
    SequenceAsset* s = Load(R"({"duration": 2.5, "tracks": [{"type": "Activation", "name": "Blackout Track",
        "fields": {"postPlaybackState": )" +
                            std::to_string(c.post) + R"(},
        "clips": [{"start": 0.5, "duration": 0.5}, {"start": 1.5, "duration": 1}]}]})");
    SequencePlayer* p = MakePlayer(s);
    GameObject* blackout = MakeObject("Blackout");
    blackout->SetActive(c.initial);
    // True says that the sequence has an output of this name; an unknown name gives false and a
    // warning.
    ASSERT_TRUE(p->SetBinding("Blackout Track", blackout));
    p->Play();
    std::string seen;
    for (int i = 0; i < 10; ++i) {  // t = 0, 0.25, ..., 2.25
        Step(kDt);
        seen += blackout->activeSelf() ? '1' : '0';
    }
    // One digit per frame: on at 0.5 and 0.75, off at 1 and 1.25, on again from 1.5. The string is
    // the same for all cases, so an object that was active before is switched off by the first
    // frame.
    EXPECT_EQ(seen, "0011001111");
    Step(kDt);  // t = 2.5: the end; the last clip reaches it, then the sequence stops
    EXPECT_EQ(p->state(), SequenceState::Stopped);
    EXPECT_EQ(blackout->activeSelf(), c.after);
}

// For Active and Inactive the initial state is the opposite of the wanted one, so merely restoring
// it would fail. Revert runs from both states, because one alone could pass by chance.
INSTANTIATE_TEST_SUITE_P(PostPlayback, SequenceActivation,
                         ::testing::Values(ActivationCase{0, false, true},   // Active
                                           ActivationCase{1, true, false},   // Inactive
                                           ActivationCase{2, true, true},    // Revert
                                           ActivationCase{2, false, false},  // Revert
                                           ActivationCase{3, false, true}));  // LeaveAsIs: as the end left it

TEST_F(SequencePlayers, SignalsCallRegisteredMethodsOnceAtTheirTime) {
    SequenceAsset* s = Load(R"({"duration": 3, "tracks": [
        {"type": "Signal", "name": "Signals", "markers": [
          {"time": 0, "method": "Hit"}, {"time": 0.5, "method": "Flag", "arg": true},
          {"time": 1, "method": "Count", "arg": 7}, {"time": 1.5, "method": "Amount", "arg": 2.5},
          {"time": 2, "method": "Say", "arg": "go"}, {"time": 2, "method": "Who"},
          {"time": 2.25, "method": "Nobody"}]}],
      "markers": [{"time": 1.25, "method": "Say", "arg": "own"}]})");
    SequencePlayer* p = MakePlayer(s);
    // Two probes tell the receivers apart: markers of the track go to the bound object, the
    // sequence's own marker to the player's object.
    auto* own = p->gameObject().AddComponent<SeqSignalProbe>();
    own->player = p;
    GameObject* target = MakeObject("Target");
    auto* probe = target->AddComponent<SeqSignalProbe>();
    probe->player = p;
    p->SetBinding("Signals", target);
    p->Play();
    // Longer than the 3 s duration, so the player stops on the way; a marker fired again at the
    // end would show in the lists.
    RunFor(4.0f, kDt);
    const std::vector<std::string> want = {"Hit@0",    "Flag:true@0.5", "Count:7@1", "Amount:2.5@1.5",
                                           "Say:go@2", "Who:player@2"};
    // The two markers at time 2 run in the order of the file. The method nobody has leaves no
    // entry here, only a log line.
    EXPECT_EQ(probe->calls, want);
    EXPECT_EQ(own->calls, std::vector<std::string>{"Say:own@1.25"});
    EXPECT_EQ(log.Count("Signal 'Nobody' on 'Target' has no receiver"), 1);
}

TEST_F(SequencePlayers, AnUnboundSignalTrackSpeaksToThePlayersObject) {
    SequenceAsset* s = Load(R"({"duration": 1, "tracks": [
        {"type": "Signal", "markers": [{"time": 0.5, "method": "Hit"}]}]})");
    SequencePlayer* p = MakePlayer(s);
    auto* own = p->gameObject().AddComponent<SeqSignalProbe>();
    // No binding was set for the track, so the player's own object takes the call.
    p->Play();
    RunFor(1.5f, kDt);
    EXPECT_EQ(own->hits, 1);
}

TEST_F(SequencePlayers, AMarkerIsReachedOnTheFrameWhoseSummedTimeMeetsIt) {
    // 0.325f is a little below 0.325: two frames sum to 0.64999998, which must count as 0.65.
    SequenceAsset* s = Load(R"({"duration": 2, "markers": [{"time": 0.65, "method": "Hit"}]})");
    SequencePlayer* p = MakePlayer(s);
    auto* own = p->gameObject().AddComponent<SeqSignalProbe>();
    p->Play();
    Step(0.325f);  // t = 0
    Step(0.325f);  // t = 0.325
    EXPECT_EQ(own->hits, 0);
    Step(0.325f);  // t = 0.65
    EXPECT_EQ(own->hits, 1);
    // Runs on to the end. Accepting a time slightly below the marker must not lead the next frame
    // to find the marker still ahead and fire it again.
    RunFor(2.0f, 0.325f);
    EXPECT_EQ(own->hits, 1);
}

TEST_F(SequencePlayers, OutputsListTheStreamNamesAndBindingsFollowThem) {
    AnimatorController* controller = nullptr;
    auto c = LoadAnimatorController("Fighter", R"({"layers": [{"name": "Base Layer", "defaultState": "Idle",
        "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Ultimate", "length": 2}]}]})");
    controller = c.get();
    SequenceAsset* s = Load(R"({"duration": 2, "tracks": [
        {"type": "Signal", "name": "Signals"},
        {"type": "Animation", "name": "Character Animation Track",
         "clips": [{"start": 0.5, "duration": 1, "fields": {"state": "Ultimate"}}]},
        {"type": "SeqTestTrack", "name": "Custom", "clips": [{"duration": 2}]}]})");
    SequencePlayer* p = MakePlayer(s);
    const auto outs = p->outputs();
    // One output per track, in file order; the stream name is the track's name.
    ASSERT_EQ(outs.size(), 3u);
    EXPECT_EQ(outs[0].streamName, "Signals");
    EXPECT_EQ(outs[1].streamName, "Character Animation Track");
    EXPECT_EQ(outs[1].type, "Animation");
    EXPECT_EQ(outs[2].track, 2);

    GameObject* fighter = MakeObject("Knight");
    auto* animator = fighter->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(Ref<AnimatorController>(controller));
    // As the ultimate binds its fighter: the first output of that stream name.
    for (const auto& o : p->outputs()) {
        if (o.streamName == "Character Animation Track") {
            p->SetBinding(o, animator);
            // Stream names may repeat, so the search ends at the first match and leaves a later
            // one alone.
            break;
        }
    }
    EXPECT_EQ(p->GetBinding("Character Animation Track"), animator);
    // Index 1 is the same output as the name above, so both ways of asking must agree.
    EXPECT_EQ(p->GetBinding(1), animator);
    EXPECT_FALSE(p->SetBinding("Nope", animator));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "SequencePlayer on 'Director': no output named 'Nope'"));

    // The authored binding counts until code binds the stream; binding null unbinds.
    GameObject* authored = MakeObject("Authored");
    p->bindings.push_back(SequenceBinding{"Custom", Ref<Object>(authored)});
    // Only the "Custom" stream has an authored binding; the animator was bound by code before the
    // play started.
    p->Play();
    Step(kDt);  // t = 0
    // The mixer notes the binding in its frame, so back() is what it was given in the step just
    // run.
    EXPECT_EQ(RecordingMixer::frames().back().binding, authored);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    Step(kDt);
    Step(kDt);  // t = 0.5: the clip plays the state
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Ultimate"));
    GameObject* other = MakeObject("Other");
    // Done while playing: the next frame already sees the new object, without a restart.
    p->SetBinding("Custom", other);
    Step(kDt);
    EXPECT_EQ(RecordingMixer::frames().back().binding, other);
    // A null set by code still counts as set, so the mixer gets null and not the authored object
    // again.
    p->SetBinding("Custom", nullptr);
    Step(kDt);
    EXPECT_EQ(RecordingMixer::frames().back().binding, nullptr);
    p->Stop();
}

TEST_F(SequencePlayers, ADrivingClipAdvancesADisabledAnimator) {
    auto c = LoadAnimatorController("Fighter", R"({"layers": [{"name": "Base Layer", "defaultState": "Idle",
        "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Ultimate", "length": 2}]}]})");
    SequenceAsset* s = Load(R"({"duration": 3, "tracks": [{"type": "Animation", "name": "Anim",
        "clips": [{"start": 0, "duration": 2, "fields": {"state": "Ultimate", "drive": true}}]}]})");
    SequencePlayer* p = MakePlayer(s);
    GameObject* fighter = MakeObject("Knight");
    auto* animator = fighter->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(Ref<AnimatorController>(c.get()));
    // A disabled animator doesn't advance by itself, so the time seen below can only come from the
    // clip with "drive" set.
    animator->SetEnabled(false);
    p->SetBinding("Anim", fighter);  // an object carrying the animator
    p->Play();
    Step(kDt);  // t = 0: the state begins
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Ultimate"));
    // The frame that begins the state adds no time to it yet.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    Step(kDt);
    Step(kDt);  // two frames of 0.25 s on a 2 s clip
    // 2 * 0.25 s = 0.5 s, and 0.5 / 2 = 0.25 of the state's length.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(SequencePlayers, PlayStartsOverFromTheBeginning) {
    SequenceAsset* s = Load(R"({"duration": 3, "tracks": [{"type": "SeqTestTrack", "clips": [
        {"start": 0, "duration": 3, "fields": {"label": "C"}}]}],
        "markers": [{"time": 0.5, "method": "Hit"}]})");
    SequencePlayer* p = MakePlayer(s);
    auto* own = p->gameObject().AddComponent<SeqSignalProbe>();
    CountEvents(p);
    p->Play();
    EXPECT_EQ(p->state(), SequenceState::Playing);
    // Six frames, the first of them at 0, which makes the last one 5 * 0.25 = 1.25.
    RunFor(1.5f, kDt);  // up to t = 1.25
    EXPECT_DOUBLE_EQ(p->time(), 1.25);
    EXPECT_EQ(own->hits, 1);
    // As the ultimate does: stop, then play again.
    p->Stop();
    EXPECT_EQ(p->state(), SequenceState::Stopped);
    EXPECT_DOUBLE_EQ(p->time(), 0.0);
    // The journal has the time before the stop: clips are paused while it still stands at 1.25,
    // and only then does it go back to 0.
    EXPECT_EQ(Journal::Count("C.pause@1.25"), 1);
    p->Play();
    // Counted before any Step, so the behaviours are made and started inside Play itself.
    EXPECT_EQ(Journal::Count("C.graphStart@0"), 2);  // a fresh behaviour for the new play
    Step(kDt);
    EXPECT_DOUBLE_EQ(p->time(), 0.0);
    // Two more frames, at 0.25 and 0.5; the marker at 0.5 fires again because the new play has
    // forgotten the old one.
    RunFor(0.5f, kDt);
    EXPECT_EQ(own->hits, 2);
    // Play while playing is a stop and a play.
    p->Play();
    // Three calls of Play and two stops: the explicit one and the one that the last Play causes,
    // as the player was still running.
    EXPECT_EQ(playedCount, 3);
    EXPECT_EQ(stoppedCount, 2);
    EXPECT_DOUBLE_EQ(p->time(), 0.0);
}

TEST_F(SequencePlayers, ANonLoopingSequenceStopsAtItsEnd) {
    SequenceAsset* s = Load(R"({"duration": 1, "tracks": [{"type": "SeqTestTrack", "clips": [
        {"start": 0, "duration": 1, "fields": {"label": "C"}}]}]})");
    SequencePlayer* p = MakePlayer(s);
    CountEvents(p);
    p->Play();
    // The fourth frame is at 0.75, so after 1 s of frames the end has not been reached yet.
    RunFor(1.0f, kDt);  // t = 0 .. 0.75
    EXPECT_EQ(p->state(), SequenceState::Playing);
    Step(kDt);  // t = 1: the last frame, then the stop
    EXPECT_EQ(p->state(), SequenceState::Stopped);
    EXPECT_EQ(stoppedCount, 1);
    // The stop resets the time, so the final time 1 can only be seen in the journal lines below.
    EXPECT_DOUBLE_EQ(p->time(), 0.0);
    EXPECT_EQ(Journal::Count("C.frame@1"), 1);  // a clip that reaches the end gets that frame
    EXPECT_EQ(Journal::Count("C.pause@1"), 1);
    // A stopped player leaves the system's list, so idle players are not visited.
    EXPECT_EQ(runtime().System<SequenceSystem>().count(), 0);
    RunFor(1.0f, kDt);
    // Frames after the end must not report the stop a second time.
    EXPECT_EQ(stoppedCount, 1);
}

TEST_F(SequencePlayers, HoldKeepsTheLastFrame) {
    SequenceAsset* s = Load(R"({"duration": 1, "tracks": [{"type": "SeqTestTrack", "clips": [
        {"start": 0.5, "duration": 0.5, "fields": {"label": "C"}}]}]})");
    SequencePlayer* p = MakePlayer(s);
    p->wrapMode = SequenceWrapMode::Hold;
    CountEvents(p);
    p->Play();
    RunFor(2.0f, kDt);
    EXPECT_EQ(p->state(), SequenceState::Playing);
    // Eight frames would sum to 1.75; the time is held at the duration instead.
    EXPECT_DOUBLE_EQ(p->time(), 1.0);
    EXPECT_EQ(stoppedCount, 0);
    EXPECT_EQ(Journal::Count("C.frame@1"), 4);  // t reaches 1 at the fifth of eight frames
    // Hold keeps the clip playing at the end, so its pause comes only with the explicit Stop
    // below.
    EXPECT_EQ(Journal::Count("C.pause@1"), 0);
    p->Stop();
    EXPECT_EQ(Journal::Count("C.pause@1"), 1);
}

TEST_F(SequencePlayers, ALoopWrapsTheTimeAndReplaysClipsAndMarkers) {
    SequenceAsset* s = Load(R"({"duration": 1, "tracks": [{"type": "SeqTestTrack", "clips": [
        {"start": 0.25, "duration": 0.5, "fields": {"label": "C"}}]}],
        "markers": [{"time": 0, "method": "Count", "arg": 0}, {"time": 0.5, "method": "Count", "arg": 5},
                    {"time": 0.75, "method": "Hit", "emitOnce": true}]})");
    SequencePlayer* p = MakePlayer(s);
    p->wrapMode = SequenceWrapMode::Loop;
    auto* own = p->gameObject().AddComponent<SeqSignalProbe>();
    // Set before Play, because the first marker sits at time 0 and is called in the first frame.
    own->player = p;
    CountEvents(p);
    p->Play();
    // Frames at 0, 0.25, 0.5, 0.75, then 1 wraps to 0, and again: nine frames.
    RunFor(2.25f, kDt);
    // Eight advances of 0.25 sum to 2.0, which is two full passes and wraps to 0.
    EXPECT_DOUBLE_EQ(p->time(), 0.0);
    EXPECT_EQ(p->state(), SequenceState::Playing);
    EXPECT_EQ(stoppedCount, 0);
    // The marker at 0 fires at the start of all three passes, the one at 0.5 in the two complete
    // ones, and the emitOnce marker in the first pass only.
    const std::vector<std::string> want = {"Count:0@0", "Count:5@0.5", "Hit@0.75", "Count:0@0",
                                           "Count:5@0.5", "Count:0@0"};
    EXPECT_EQ(own->calls, want);
    // Two, not three: the third pass stands at 0 and has not reached the clip's start at 0.25.
    EXPECT_EQ(Journal::Count("C.play@0.25"), 2);
    EXPECT_EQ(Journal::Count("C.pause@0.75"), 2);
    Step(kDt);
    EXPECT_DOUBLE_EQ(p->time(), 0.25);
}

TEST_F(SequencePlayers, ALongFrameFiresEveryPassItSpans) {
    SequenceAsset* s = Load(R"({"duration": 1, "markers": [{"time": 0.5, "method": "Hit"}]})");
    SequencePlayer* p = MakePlayer(s);
    p->wrapMode = SequenceWrapMode::Loop;
    auto* own = p->gameObject().AddComponent<SeqSignalProbe>();
    // Raises the cap on a frame's length above 2.75 s, so that the long step below reaches the
    // player whole.
    Time::SetMaximumDeltaTime(5.0f);
    p->Play();
    // Uses up the frame at time 0, so that the next step advances by its full length.
    Step(kDt);     // t = 0
    Step(2.75f);   // 0 -> 2.75: passes the marker at 0.5, 1.5 and 2.5
    EXPECT_EQ(own->hits, 3);
    // 2.75 less two whole passes of 1 s leaves 0.75.
    EXPECT_DOUBLE_EQ(p->time(), 0.75);
}

TEST_F(SequencePlayers, ScaledPlayersHoldAtTimeScaleZeroUnscaledOnesGoOn) {
    SequenceAsset* s = Load(R"({"duration": 5})");
    SequencePlayer* scaled = MakePlayer(s, "Scaled");
    SequencePlayer* unscaled = MakePlayer(s, "Unscaled");
    unscaled->updateMode = SequenceUpdateMode::UnscaledTime;
    scaled->Play();
    unscaled->Play();
    // Both players evaluate time 0 here, so whatever is measured below comes from the later frames
    // alone.
    Step(kDt);
    Time::SetTimeScale(0.0f);
    RunFor(1.0f, kDt);
    EXPECT_DOUBLE_EQ(scaled->time(), 0.0);
    // Four frames of 0.25 s, counted in full although the time scale is 0.
    EXPECT_DOUBLE_EQ(unscaled->time(), 1.0);
    Time::SetTimeScale(0.5f);
    Step(kDt);
    // 0.25 * 0.5 = 0.125, with nothing made up for the time spent at scale 0.
    EXPECT_DOUBLE_EQ(scaled->time(), 0.125);
}

TEST_F(SequencePlayers, PauseHoldsTheTimeAndResumeGoesOn) {
    SequenceAsset* s = Load(R"({"duration": 3, "tracks": [{"type": "SeqTestTrack", "clips": [
        {"start": 0, "duration": 3, "fields": {"label": "C"}}]}]})");
    SequencePlayer* p = MakePlayer(s);
    p->Play();
    // Three frames, at 0, 0.25 and 0.5.
    RunFor(0.75f, kDt);  // t = 0.5
    p->Pause();
    EXPECT_EQ(p->state(), SequenceState::Paused);
    EXPECT_EQ(Journal::Count("C.pause@0.5"), 1);
    EXPECT_EQ(Journal::Count("mixer.pause@0.5"), 1);
    // Four frames go by and add nothing to the time.
    RunFor(1.0f, kDt);
    EXPECT_DOUBLE_EQ(p->time(), 0.5);
    p->Resume();
    // Unlike the first step after Play, this one advances at once: 0.5 + 0.25. The clip therefore
    // gets its new play at 0.75 and not at the time of the pause.
    Step(kDt);
    EXPECT_DOUBLE_EQ(p->time(), 0.75);
    EXPECT_EQ(Journal::Count("C.play@0.75"), 1);
}

TEST_F(SequencePlayers, SetTimeJumpsWithoutFiringWhatItSkips) {
    SequenceAsset* s = Load(R"({"duration": 3, "markers": [{"time": 1, "method": "Hit"},
                                                            {"time": 2, "method": "Count", "arg": 2}]})");
    SequencePlayer* p = MakePlayer(s);
    auto* own = p->gameObject().AddComponent<SeqSignalProbe>();
    own->player = p;
    p->SetTime(2.0);  // stopped: nothing
    EXPECT_DOUBLE_EQ(p->time(), 0.0);
    p->Play();
    // The frame at time 0, after which the jump passes over the marker at 1.
    Step(kDt);
    p->SetTime(2.0);
    Step(kDt);  // evaluated at 2.25: the marker at the new time 2 fires, the one at 1 does not
    // The call carries the time of the evaluation, 2.25, not the marker's own time 2. The time
    // jumped to belongs to the next frame's span, so a marker right on it still fires.
    EXPECT_EQ(own->calls, std::vector<std::string>{"Count:2@2.25"});
    p->SetTime(99.0);
    // A time past the end is cut to the duration of 3.
    EXPECT_DOUBLE_EQ(p->time(), 3.0);
}

TEST_F(SequencePlayers, EnablingPlaysOnAwakeAndDisablingStops) {
    SequenceAsset* s = Load(R"({"duration": 3})");
    GameObject* go = MakeObject("Director");
    // Inactive first, so that the player is not enabled before it has its sequence; activating it
    // below is what starts the play.
    go->SetActive(false);
    auto* p = go->AddComponent<SequencePlayer>();
    p->SetSequence(Ref<SequenceAsset>(s));
    CountEvents(p);
    go->SetActive(true);
    // Playing without a call of Play and before any Step: playOnAwake is on by default and acts on
    // enabling.
    EXPECT_EQ(p->state(), SequenceState::Playing);
    RunFor(0.5f, kDt);
    go->SetActive(false);
    EXPECT_EQ(p->state(), SequenceState::Stopped);
    EXPECT_EQ(stoppedCount, 1);
    p->Play();
    // Play on an inactive object changes nothing but the log.
    EXPECT_EQ(p->state(), SequenceState::Stopped);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Can not play a disabled sequence player ('Director')"));
}

TEST_F(SequencePlayers, ANewSequenceStopsThePlayerAndForgetsCodeBindings) {
    SequenceAsset* a = Load(R"({"duration": 3, "tracks": [{"type": "Signal", "name": "S"}]})");
    // Has the same stream name "S" as the first sequence, so the null below shows a forgotten
    // binding and not a missing output.
    SequenceAsset* b = Load(R"({"duration": 1, "tracks": [{"type": "Signal", "name": "S"}]})");
    SequencePlayer* p = MakePlayer(a);
    GameObject* target = MakeObject("T");
    p->SetBinding("S", target);
    p->Play();
    p->SetSequence(Ref<SequenceAsset>(b));
    EXPECT_EQ(p->state(), SequenceState::Stopped);
    EXPECT_EQ(p->GetBinding("S"), nullptr);
    EXPECT_DOUBLE_EQ(p->duration(), 1.0);
}

TEST_F(SequencePlayers, AnUnknownTrackTypeIsReportedOnceAndTheRestPlays) {
    SequenceAsset* s = Load(R"({"duration": 1, "tracks": [{"type": "Mystery", "name": "M",
        "clips": [{"duration": 1}], "markers": [{"time": 0.5, "method": "Hit"}]}]})",
                            "Odd");
    SequencePlayer* p = MakePlayer(s);
    auto* own = p->gameObject().AddComponent<SeqSignalProbe>();
    p->Play();
    RunFor(1.5f, kDt);
    // A second play of the same asset, to show that the message stays at one while the marker is
    // called again.
    p->Play();
    RunFor(1.5f, kDt);
    EXPECT_EQ(log.Count("Sequence 'Odd': unknown track type 'Mystery' (track 'M')"), 1);
    // The markers of a track with an unknown type still fire, one call per play, on the player's
    // object.
    EXPECT_EQ(own->hits, 2);
}

struct Reentry {
    // The signal method that the first marker calls; it changes the player's state from inside the
    // frame.
    const char* method;
    SequenceState after;
};

class SequenceReentry : public SequenceFixture, public ::testing::WithParamInterface<Reentry> {};

TEST_P(SequenceReentry, ASignalMayStopRestartOrRemoveItsPlayer) {
    const Reentry r = GetParam();
    SequenceAsset* s = Load(std::string(R"({"duration": 2, "tracks": [
        {"type": "SeqTestTrack", "clips": [{"duration": 2, "fields": {"label": "C"}}]},
        {"type": "Activation", "name": "Self", "clips": [{"duration": 2}]}],
        "markers": [{"time": 0.5, "method": ")") +
                            r.method + R"("}, {"time": 0.5, "method": "Hit"}]})");
    SequencePlayer* p = MakePlayer(s);
    // The activation track works on the very object that carries the player, so stopping or
    // restarting the play involves the player's own object.
    p->SetBinding("Self", &p->gameObject());
    auto* own = p->gameObject().AddComponent<SeqSignalProbe>();
    own->player = p;
    Ref<SequencePlayer> handle(p);
    p->Play();
    RunFor(0.75f, kDt);  // t = 0, 0.25, 0.5: the signal runs
    // Checked before p is used again: the actions may stop or disable the player but must leave it
    // alive.
    ASSERT_TRUE(handle);
    EXPECT_EQ(p->state(), r.after);
    // The marker after the one that changed the play is dropped with the rest of that frame.
    EXPECT_EQ(own->hits, 0);
    // The interrupted play is torn down once, also when the signal starts a new one in its place.
    EXPECT_EQ(Journal::Count("C.pause@0.5"), 1);
    // Nothing is checked after this; the later frames only have to run with the state the signal
    // left behind.
    RunFor(1.0f, kDt);
}

INSTANTIATE_TEST_SUITE_P(Actions, SequenceReentry,
                         ::testing::Values(Reentry{"StopIt", SequenceState::Stopped},
                                           Reentry{"RestartIt", SequenceState::Playing},
                                           Reentry{"DeactivatePlayer", SequenceState::Stopped}));

TEST_F(SequencePlayers, AClipMayStopItsPlayerFromInsideItsFrame) {
    SequenceAsset* s = Load(R"({"duration": 2, "tracks": [{"type": "SeqTestTrack", "clips": [
        {"duration": 2, "fields": {"label": "A", "stopOnFrame": true}},
        {"duration": 2, "fields": {"label": "B"}}]}]})");
    SequencePlayer* p = MakePlayer(s);
    p->Play();
    Step(kDt);
    EXPECT_EQ(p->state(), SequenceState::Stopped);
    // The stop comes from inside A's own frame call, and A must still get its graphStop, only
    // once.
    EXPECT_EQ(Journal::Count("A.graphStop@0"), 1);
    EXPECT_EQ(Journal::Count("B.frame@0"), 0);  // the rest of the frame was dropped
    Step(kDt);
}

TEST_F(SequencePlayers, ASignalMayDestroyThePlayersObject) {
    SequenceAsset* s = Load(R"({"duration": 2, "tracks": [{"type": "SeqTestTrack", "clips": [
        {"duration": 2, "fields": {"label": "C"}}]}], "markers": [{"time": 0.5, "method": "DestroyPlayer"}]})");
    SequencePlayer* p = MakePlayer(s);
    auto* own = p->gameObject().AddComponent<SeqSignalProbe>();
    own->player = p;
    // p itself may not be used once the object is destroyed; the handle is what can still be
    // asked.
    Ref<SequencePlayer> handle(p);
    p->Play();
    RunFor(1.0f, kDt);
    EXPECT_FALSE(handle);
    EXPECT_EQ(Journal::Count("C.pause@0.5"), 1);  // disabled on its way out
    // The system must drop its entry too, or it would go on to visit a destroyed player.
    EXPECT_EQ(runtime().System<SequenceSystem>().count(), 0);
}

TEST_F(SequencePlayers, AnUnloadedSequenceStopsItsPlayer) {
    AssetBundle* bundle = AssetBundle::LoadFromFile("sequences");
    ASSERT_NE(bundle, nullptr);
    SequenceAsset* s = bundle->LoadAsset<SequenceAsset>("Ultimate");
    GameObject* go = MakeObject("Director");
    auto* p = go->AddComponent<SequencePlayer>();
    // Leaves the start to the explicit Play below, after the sequence has been set.
    p->playOnAwake = false;
    p->SetSequence(Ref<SequenceAsset>(s));
    p->Play();
    Step(kDt);
    // Destroys the sequence while it is playing; the player has to notice in the next frame and
    // stop.
    bundle->Unload(true);
    Step(kDt);
    EXPECT_EQ(p->state(), SequenceState::Stopped);
}

TEST_F(SequencePlayers, ATemplateCarriesItsSequenceAndBindings) {
    AssetBundle* bundle = AssetBundle::LoadFromFile("sequences");
    ASSERT_NE(bundle, nullptr);
    GameObject* tmpl = bundle->LoadAsset<GameObject>("Ultimate Object");
    ASSERT_NE(tmpl, nullptr);
    // The template is only the source; what is checked and played below is the copy.
    GameObject* copy = Instantiate(*tmpl);
    auto* p = copy->GetComponent<SequencePlayer>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->state(), SequenceState::Stopped);  // playOnAwake off
    EXPECT_EQ(p->updateMode, SequenceUpdateMode::UnscaledTime);
    Transform* child = copy->transform().Find("Blackout");
    ASSERT_NE(child, nullptr);
    GameObject* blackout = &child->gameObject();
    // The binding points at the copy's own child, so two copies would not switch each other's
    // objects.
    EXPECT_EQ(p->GetBinding("Blackout Track"), blackout);
    auto* probe = blackout->GetComponent<SeqSignalProbe>();
    // A binding can be a component as well as an object; here it is the probe on the child.
    EXPECT_EQ(p->GetBinding("Signals"), probe);
    auto* own = copy->GetComponent<SeqSignalProbe>();
    // Set by hand on the copy, before Play, for both probes.
    probe->player = p;
    own->player = p;
    p->Play();
    RunFor(0.75f, kDt);  // t = 0.5: the blackout clip begins
    EXPECT_TRUE(blackout->activeSelf());
    // Twelve more frames, past the end at 3, so the closing marker and the post-playback state are
    // both covered.
    RunFor(3.0f, kDt);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Flag:true@1", "Hit@2.5"}));
    EXPECT_EQ(own->calls, std::vector<std::string>{"Say:done@3"});
    EXPECT_FALSE(blackout->activeSelf());  // post-playback: inactive
    EXPECT_EQ(p->state(), SequenceState::Stopped);
}

}  // namespace
