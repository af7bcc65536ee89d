/*
 * Runs the content validator over two folders and compares its reports. The bundled content must
 * give an empty list, while a fixture folder full of broken names must give every problem in a
 * table, matched on file, field and message. The match goes one way: a reported problem that is
 * not in the table passes, unless it is one of the names listed at the end as resolving. A change
 * to the wording or the field paths in the validator therefore needs the same change in the table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/ContentValidator.h"
#include "tests/support/RuntimeFixture.h"

namespace {

using game::ContentProblem;
using game::ContentValidator;

class ContentValidatorTest : public eng::testing::RuntimeFixture {
protected:
    // Gives one line per problem in the order reported, and an empty string for an empty list. The
    // tests use it only for their failure messages.
    static std::string Describe(const std::vector<ContentProblem>& problems) {
        std::string out;
        for (const ContentProblem& p : problems) out += p.ToString() + "\n";
        return out;
    }
};

TEST_F(ContentValidatorTest, TheBundledContentHasNoUnresolvedName) {
    // A failure prints the whole report, so one run shows all the names that need mending.
    const std::vector<ContentProblem> problems = ContentValidator(SourceDir() / "content").Validate();
    EXPECT_TRUE(problems.empty()) << Describe(problems);
}

// tests/fixtures/validator holds one broken name of each kind; every one is reported with
// the file it is in and the field that holds it.
TEST_F(ContentValidatorTest, EachKindOfBrokenNameIsReportedWithItsFileAndField) {
    const std::vector<ContentProblem> problems = ContentValidator(FixturesDir() / "validator").Validate();
    struct Expected {
        const char* file;
        const char* field;
        const char* message;
    };
    // Declared before the table because the rows keep its c_str() pointer. The string must stay
    // alive and unchanged for as long as the table is read.
    const std::string scene = "scenes/Title Screen.scene.json";
    // Files are given relative to the folder passed in. In a field, objects[n] counts from 0 while
    // the id is the number the file itself gives, so objects[4] has id 5. Lists inside an asset
    // are spelled out as a path, as in SpawnerDataList[0].MonsterList[0].MonsterName, and CSV
    // cells as row and column. Words in parentheses, such as (bundle), stand where there is no
    // field to name; a missing scene is listed under the path it would have.
    const std::vector<Expected> expected = {
        {"settings.json", "ignoreCollisions[0]", "unknown layer \"Ghost\""},
        {"scenes/Home.scene.json", "(file)", "the game loads the scene \"Home\" but it is missing"},
        {"StreamingAssets/stage", "(bundle)", "the game opens this bundle but it is missing"},
        {"StreamingAssets/audio", "(sounds)", "the game plays the sound \"Cancel\" but no AudioData has that Name"},
        {scene.c_str(), "objects[0] (id 1) \"Camera\" layer", "unknown layer \"Nowhere\""},
        {scene.c_str(), "objects[0] (id 1) \"Camera\" tag", "unknown tag \"Hero\""},
        {scene.c_str(), "objects[0] (id 1) \"Camera\" NoSuchComponent", "unknown component type \"NoSuchComponent\""},
        {scene.c_str(), "objects[0] (id 1) \"Camera\" SpriteRenderer.sortingLayerName", "unknown sorting layer \"Sky\""},
        {scene.c_str(), "objects[0] (id 1) \"Camera\" SpriteRenderer.colour",
         "\"SpriteRenderer\" has no field \"colour\""},
        {scene.c_str(), "objects[1] (id 2) \"Orphan\" parent", "no object has the id 99"},
        {scene.c_str(), "objects[1] (id 2) \"Orphan\" SimpleSfxPlayer.SfxName", "no sound (AudioData Name) \"Roar\""},
        {scene.c_str(), "objects[3] (id 4) \"Button\" Button.onClick[0].method",
         "\"SimpleAudioHandler\" has no method \"Fly\" to call by name"},
        {scene.c_str(), "objects[3] (id 4) \"Button\" Button.onClick[1].arg", "no sound (AudioData Name) \"Meow\""},
        {scene.c_str(), "objects[3] (id 4) \"Button\" Button.onClick[2].target",
         "the object with id 1 has no SimpleAudioHandler on it or below it"},
        {scene.c_str(), "objects[4] (id 5) template", "the bundle \"shared\" has no template \"Missing\""},
        {scene.c_str(), "objects[5] (id 6) template", "no bundle \"nowhere\""},
        {scene.c_str(), "objects[6] (id 7) \"Picture\" SpriteRenderer.sprite", "the bundle \"shared\" has no asset \"Nope\""},
        {scene.c_str(), "objects[7] (id 8) \"Pointer\" Button.onClick[0].target", "no object has the id 42"},
        {"StreamingAssets/shared/Thing.prefab.json", "objects[0] (id 1) \"Thing\" tag", "unknown tag \"Monster\""},
        {"StreamingAssets/shared/Thing.controller.json", "state \"Idle\" events.function",
         "no component has a method \"NoSuchMethodAnywhere\""},
        {"StreamingAssets/shared/Thing.controller.json", "state \"Idle\" fields.field",
         "\"SpriteRenderer\" has no field \"glow\""},
        {"StreamingAssets/shared/Flash.sequence.json", "tracks[0] \"Signals\" markers[0].method",
         "no component has a method \"Vanish\""},
        {"StreamingAssets/audio/Click.asset.json", "AudioData.AudioClipList[0]", "the bundle \"audio\" has no asset \"Click Clip\""},
        {"StreamingAssets/database/Item 1.asset.json", "CollectibleItemData.IconBundleName", "no bundle \"icons\""},
        {"StreamingAssets/database/Item 1.asset.json", "CollectibleItemData.PrefabBundleName",
         "the bundle \"shared\" has no template \"Ghost\""},
        {"StreamingAssets/database/Odd.asset.json", "type", "unknown data asset type \"NoSuchAsset\""},
        {"StreamingAssets/quest/Q1.asset.json", "QuestData.Goal.TargetObjectiveId",
         "nothing in the game reports the objective \"Pet The Cat\""},
        {"StreamingAssets/story/Story.json", "step 3", "nothing in the game reports the objective \"Nowhere\""},
        {"StreamingAssets/stages/Meadow.asset.json", "StageData.BGMName", "no music \"Night Song Loop\" in the bundle \"bgm\""},
        {"StreamingAssets/stages/Meadow.asset.json", "StageData.ObtainableItemList[1]", "no item has the id 7"},
        {"StreamingAssets/stages/Meadow.asset.json", "StageData.Bogus", "\"StageData\" has no field \"Bogus\""},
        {"StreamingAssets/stages/Meadow.asset.json", "StageData.SpawnerDataList[0].MonsterList[0].MonsterName",
         "the bundle \"shared\" has no template \"Ghost\""},
        {"StreamingAssets/stages/Meadow.asset.json", "StageData.TrapList[0].TrapId", "no bundle \"trap\""},
        {"StreamingAssets/dialogue/Intro.csv", "row 1 column 2", "no character \"Stranger\" in the lookup"},
        {"StreamingAssets/dialogue/Intro.csv", "row 2 column 1", "no music \"Night Song Loop\" in the bundle \"bgm\""},
        {"StreamingAssets/dialogue/Intro.csv", "row 3 column 7", "no sound cue \"Boom\" in \"dialogue_audio\""},
        {"StreamingAssets/dialogue/Intro.csv", "row 4 column 1", "no dialogue \"Outro\""},
        {"StreamingAssets/dialogue/Intro.csv", "row 5 columns 12, 13",
         "the English and the Indonesian line must both be given or both be empty"},
        {"StreamingAssets/story_lines/Lines.csv", "row 2 columns 1, 2",
         "the English and the Indonesian line must both be given or both be empty"},
        {"StreamingAssets/quest/Q1.asset.json", "QuestData.TitleBahasa", "missing: the Indonesian of \"Title\""},
        {"StreamingAssets/quest/Q1.asset.json", "QuestData.DescriptionBahasa",
         "the English and the Indonesian text must both be given or both be empty"},
        {"StreamingAssets/dialogue_lookup/Character Lookup.csv", "row 1 column 1",
         "no atlas \"Knight Portraits\" in \"dialogue_character\""},
    };
    // Each row searches the whole report on its own, so neither the order of the problems nor a
    // repeated one matters.
    for (const Expected& e : expected) {
        const bool found = std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
            return p.file == e.file && p.field == e.field && p.message == e.message;
        });
        // Prints the wanted row next to the full report, so a difference of one word in a message
        // can be spotted.
        EXPECT_TRUE(found) << "missing: " << e.file << ": " << e.field << ": " << e.message << "\nreported:\n"
                           << Describe(problems);
    }
    // What resolves is not reported: the good call, the known sound, the known steps and item.
    for (const ContentProblem& p : problems) {
        // A scene field starts with the object's index, so this looks for a part of the text. The
        // checks below compare whole fields.
        EXPECT_EQ(p.field.find("(id 8) \"Pointer\" SimpleSfxPlayer"), std::string::npos) << p.ToString();
        // The story's steps 0 to 2 resolve and its step 3 is in the table. The file is not
        // compared here, so a "step 0" reported from anywhere would fail.
        EXPECT_NE(p.field, "step 0") << p.ToString();
        EXPECT_NE(p.field, "step 1") << p.ToString();
        EXPECT_NE(p.field, "step 2") << p.ToString();
        // Entry 0 of the same list whose entry 1 is reported: one bad id must not condemn its
        // neighbours.
        EXPECT_NE(p.field, "StageData.ObtainableItemList[0]") << p.ToString();
        // Row 2 of the same two columns is in the table, so the rule on language pairs has to tell
        // the rows apart.
        EXPECT_NE(p.field, "row 1 columns 1, 2") << p.ToString();
        EXPECT_NE(p.field, "row 3 columns 12, 13") << p.ToString();
        // The file has to be part of this check: the character lookup table reports a problem in
        // the very same "row 1 column 1", and that one is expected.
        EXPECT_FALSE(p.file == "StreamingAssets/dialogue/Intro.csv" && p.field == "row 1 column 1") << p.ToString();
    }
}

}  // namespace
