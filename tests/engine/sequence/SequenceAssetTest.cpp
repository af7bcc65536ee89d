/*
 * Reads sequences from JSON and bundles and checks the resulting data without playing it. Omitted
 * values get defaults, senseless parts are dropped or corrected with a warning while the rest is
 * kept, and text of the wrong shape gives null and one error. The fixture's log holds those
 * messages, so it is checked next to the result. The last test works out clip weights on clips
 * built by hand.
 */
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/sequence/SequenceAsset.h"
#include "tests/engine/sequence/SequenceTestSupport.h"

using namespace eng;
using seqtest::SequenceFixture;

namespace {

using SequenceAssets = SequenceFixture;

TEST_F(SequenceAssets, ReadsTracksClipsMarkersAndDefaults) {
    SequenceAsset* s = Load(R"({
      "tracks": [
        {"type": "Activation", "clips": [{"start": 0.5, "duration": 2, "easeIn": 0.25, "name": "On",
                                          "fields": {"x": 1}}]},
        {"type": "SeqTestTrack", "name": "Volume", "muted": true, "fields": {"label": "m"},
         "clips": [{"duration": 4}],
         "markers": [{"time": 1, "method": "Count", "arg": 3}, {"time": 1.5, "method": "Amount", "arg": 0.5},
                     {"time": 2, "method": "Flag", "arg": false}, {"time": 2.5, "method": "Say", "arg": "hi",
                      "emitOnce": true}]}
      ],
      "markers": [{"time": 4.5, "method": "Hit"}]
    })");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->tracks().size(), 2u);
    const SequenceTrack& a = s->tracks()[0];
    EXPECT_EQ(a.type, "Activation");
    EXPECT_EQ(a.name, "Activation Track");  // the type's name when the file gives none
    EXPECT_FALSE(a.muted);
    ASSERT_EQ(a.clips.size(), 1u);
    EXPECT_EQ(a.clips[0].name, "On");
    EXPECT_DOUBLE_EQ(a.clips[0].start, 0.5);
    EXPECT_DOUBLE_EQ(a.clips[0].duration, 2.0);
    EXPECT_DOUBLE_EQ(a.clips[0].easeIn, 0.25);
    EXPECT_DOUBLE_EQ(a.clips[0].easeOut, 0.0);
    // The fallback 0 differs from the expected 1, so a lost field fails here and does not pass as
    // a default.
    EXPECT_EQ(a.clips[0].fields.value("x", 0), 1);

    const SequenceTrack& v = s->tracks()[1];
    EXPECT_EQ(v.name, "Volume");
    EXPECT_TRUE(v.muted);
    EXPECT_EQ(v.fields.value("label", std::string()), "m");
    EXPECT_DOUBLE_EQ(v.clips[0].start, 0.0);
    ASSERT_EQ(v.markers.size(), 4u);
    // The variant's type follows the JSON value: 3 is an int, 0.5 a float, false a bool, "hi" a
    // string, and no argument a monostate. std::get throws on any other type, which fails the
    // test.
    EXPECT_EQ(std::get<int>(v.markers[0].argument), 3);
    EXPECT_FLOAT_EQ(std::get<float>(v.markers[1].argument), 0.5f);
    EXPECT_EQ(std::get<bool>(v.markers[2].argument), false);
    EXPECT_EQ(std::get<std::string>(v.markers[3].argument), "hi");
    EXPECT_TRUE(v.markers[3].emitOnce);
    // This marker counts for the duration too. The clips end at 0.5 + 2 = 2.5 and 0 + 4 = 4 and
    // the last track marker is at 2.5, so 4.5 is the latest time.
    ASSERT_EQ(s->markers().size(), 1u);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(s->markers()[0].argument));
    // No duration given: the end of the last clip or marker (the sequence's marker at 4.5).
    EXPECT_DOUBLE_EQ(s->duration(), 4.5);
}

TEST_F(SequenceAssets, DropsPartsThatMakeNoSenseWithAWarning) {
    SequenceAsset* s = Load(R"({
      "duration": -2,
      "tracks": [
        {"name": "No Type"},
        {"type": "Signal", "markers": [{"time": -1, "method": "Hit"}, {"time": 1}, {"time": 9, "method": "Late"}]},
        {"type": "SeqTestTrack", "clips": [{"start": -1, "duration": 1}, {"start": 1, "duration": 0},
                                           {"start": 1, "duration": 2, "easeOut": -3}]}
      ]
    })",
                            "Odd");
    ASSERT_NE(s, nullptr);
    // The track without a type is gone, so indices shift: the file's track 1 is tracks()[0] here,
    // while the warning names the position in the file.
    ASSERT_EQ(s->tracks().size(), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sequence 'Odd': track 0 has no type; dropped"));
    ASSERT_EQ(s->tracks()[0].markers.size(), 1u);  // only "Late" survives
    EXPECT_EQ(s->tracks()[0].markers[0].method, "Late");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sequence 'Odd': track 'Signal Track': a marker has no method; dropped"));
    ASSERT_EQ(s->tracks()[1].clips.size(), 1u);
    // A negative ease is raised to 0 and its clip kept, whereas a negative start or an empty
    // duration drops the clip. This one ends at 1 + 2 = 3, before the marker at 9.
    EXPECT_DOUBLE_EQ(s->tracks()[1].clips[0].easeOut, 0.0);
    // A bad duration falls back to the end of the last clip or marker.
    EXPECT_DOUBLE_EQ(s->duration(), 9.0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sequence 'Odd': duration below 0; the end of the last clip or marker is used"));
    for (const char* dropped : {"Sequence 'Odd': track 'Signal Track': marker 'Hit' has a time below 0; dropped",
                                "Sequence 'Odd': track 'SeqTestTrack Track' clip '' starts before 0; dropped",
                                "Sequence 'Odd': track 'SeqTestTrack Track' clip '' has no duration; dropped",
                                "Sequence 'Odd': track 'SeqTestTrack Track' clip '': easeOut below 0 counts as 0"})
        EXPECT_TRUE(log.Expect(LogLevel::Warning, dropped));
}

TEST_F(SequenceAssets, RefusesTextThatIsNotASequence) {
    // Values of the wrong JSON type refuse the whole text, even deep inside a clip; that differs
    // from numbers out of range, which cost only their own part.
    const char* cases[] = {
        "not json",
        "[1, 2]",
        R"({"tracks": {"type": "Signal"}})",
        R"({"tracks": [{"type": "Activation", "clips": [{"start": "soon", "duration": 1}]}]})",
        R"({"duration": "long"})",
        R"({"tracks": [{"type": 7}]})",
    };
    for (const char* text : cases) {
        log.Clear();
        EXPECT_EQ(SequenceAsset::Load("Bad", text), nullptr) << text;
        // The log is cleared for each text, so this means exactly one error per refusal.
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << text;
    }
}

TEST_F(SequenceAssets, ComeFromBundlesByTheirFileName) {
    AssetBundle* bundle = AssetBundle::LoadFromFile("sequences");
    ASSERT_NE(bundle, nullptr);
    SequenceAsset* s = bundle->LoadAsset<SequenceAsset>("Ultimate");
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(s->duration(), 3.0);
    ASSERT_EQ(s->tracks().size(), 3u);
    EXPECT_EQ(s->tracks()[0].name, "Character Animation Track");
    // A broken entry gives null for itself alone; the sequence loaded before it came from the same
    // bundle.
    EXPECT_EQ(bundle->LoadAsset<SequenceAsset>("Broken"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("Sequence 'Broken' couldn't be read"));
    // Passing true takes the loaded assets along, so s must not be used after this.
    bundle->Unload(true);
}

TEST(SequenceClipWeights, RampOverTheEasesAndFitInsideTheClip) {
    struct Case {
        double start, duration, easeIn, easeOut, time;
        float weight;
    };
    // Hand-worked: a clip 1..5 with 1 s in and 2 s out; one 0..1 whose eases (0.75 + 0.75)
    // overlap, so the ease-out is cut to the 0.25 s the ease-in leaves.
    const Case cases[] = {
        {1, 4, 1, 2, 0.5, 0.0f},   {1, 4, 1, 2, 1.0, 0.0f},    {1, 4, 1, 2, 1.25, 0.25f}, {1, 4, 1, 2, 1.5, 0.5f},
        {1, 4, 1, 2, 2.0, 1.0f},   {1, 4, 1, 2, 3.0, 1.0f},    {1, 4, 1, 2, 3.5, 0.75f},  {1, 4, 1, 2, 4.75, 0.125f},
        {1, 4, 1, 2, 5.0, 0.0f},   {1, 4, 1, 2, 5.5, 0.0f},    {0, 1, 0.75, 0.75, 0.375, 0.5f},
        {0, 1, 0.75, 0.75, 0.875, 0.5f}, {0, 1, 0.75, 0.75, 0.8, 0.8f}, {0, 2, 0, 0, 0.0, 1.0f},
        {0, 2, 0, 0, 2.0, 1.0f},   {0, 1, 3, 0, 0.5, 0.5f},  // an ease-in longer than the clip is cut to it
    };
    // Worked through for the clip 1..5: at 1.25 the ease-in gives 0.25 / 1 = 0.25, at 4.75 the
    // ease-out gives 0.25 / 2 = 0.125. With the ease-out cut to 0.25 s, time 0.8 gives 0.2 / 0.25
    // = 0.8. Without eases the weight is still 1 at the clip's very end.
    for (const Case& c : cases) {
        // Filled in directly, so the checks made while loading don't apply and WeightAt itself has
        // to cope with overlong eases.
        SequenceClip clip;
        clip.start = c.start;
        clip.duration = c.duration;
        clip.easeIn = c.easeIn;
        clip.easeOut = c.easeOut;
        EXPECT_NEAR(clip.WeightAt(c.time), c.weight, 1e-6) << "clip " << c.start << "+" << c.duration << " in "
                                                            << c.easeIn << " out " << c.easeOut << " at " << c.time;
    }
}

}  // namespace
