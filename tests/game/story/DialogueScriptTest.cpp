/*
 * Checks how dialogue text becomes values the game can use: keywords become commands, cells become
 * numbers, colours and flags, lookup rows become portrait patterns by character, and script files
 * become numbered nodes. The keyword and cell tests call static functions and need no scene. The
 * others set up the screen first and then ask the dialogue manager, without playing the script. A
 * script is loaded by HasDialogue with true as its second argument, read by node index from 0, and
 * unloaded before another one is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "game/story/DialogueCell.h"
#include "game/story/DialogueCommand.h"
#include "tests/game/story/DialogueFixture.h"

namespace {

using eng::LogLevel;
using game::DialogueEngine::Command;
using game::DialogueEngine::DialogueCell;
using game::DialogueEngine::DialogueCommand;

// The number is kept apart from the enumerator, so that a changed enum value fails even while the
// keyword still maps to the right name.
struct KeywordCase {
    const char* keyword;
    Command command;
    int value;
};

TEST(DialogueCommandTest, EveryKeywordMapsToItsCommand) {
    // The values run from 0 to 30 without a gap. A new keyword goes unnoticed by this test until
    // it has a row here.
    const std::vector<KeywordCase> cases = {
        {"Shake", Command::Shake, 0},
        {"Highlight", Command::Highlight, 1},
        {"Change Bg", Command::ChangeBackground, 2},
        {"Reg", Command::RegisterCharacter, 3},
        {"Switch", Command::SwitchCharacter, 4},
        {"Chara In", Command::CharacterIn, 5},
        {"Chara Out", Command::CharacterOut, 6},
        {"Fade In", Command::FadeIn, 7},
        {"Fade Out", Command::FadeOut, 8},
        {"Move By", Command::MoveBy, 9},
        {"Move To", Command::MoveTo, 10},
        {"Punch", Command::Punch, 11},
        {"Return", Command::ReturnToInitialPosition, 12},
        {"Color To", Command::ColorTo, 13},
        {"Mask", Command::MaskCharacter, 14},
        {"Flip", Command::FlipCharacter, 15},
        {"Load", Command::LoadScreen, 16},
        {"Wait", Command::Wait, 17},
        {"All Out", Command::AllOut, 18},
        {"Illust In", Command::IllustrationModeIn, 19},
        {"Illust Out", Command::IllustrationModeOut, 20},
        {"Change", Command::ChangeCharacterState, 21},
        {"Black", Command::BlackBackground, 22},
        {"Change Name", Command::ChangeName, 23},
        {"Change Pos", Command::ChangePosition, 24},
        {"Next Dialogue", Command::NextDialogue, 25},
        {"BGM", Command::PlayBGM, 26},
        {"Stop BGM", Command::StopBGM, 27},
        {"Show Chapter", Command::ShowChapterInfo, 28},
        {"Hide Chapter", Command::HideChapterInfo, 29},
        {"Video", Command::PlayVideo, 30},
        // Keywords are exact: anything else masks a portrait.
        {"shake", Command::MaskCharacter, 14},
        {"Chara  In", Command::MaskCharacter, 14},
        {"Shake ", Command::MaskCharacter, 14},
        {"Hilight", Command::MaskCharacter, 14},
    };
    for (const KeywordCase& c : cases) {
        // The checks share their lines for all rows, so the trace is what tells which keyword
        // failed.
        SCOPED_TRACE(c.keyword);
        EXPECT_EQ(DialogueCommand::GetDialogueCommand(c.keyword), c.command);
        EXPECT_EQ(static_cast<int>(c.command), c.value);
    }
}

TEST(DialogueCellTest, UnparsableCellsTakeTheDefault) {
    // The second argument is the default. Spaces around the number and a leading plus are
    // accepted. A number too large for an int gives the default, here 2, and is not cut to the
    // largest int.
    EXPECT_EQ(DialogueCell::Int("7", 1), 7);
    EXPECT_EQ(DialogueCell::Int(" -3 ", 1), -3);
    EXPECT_EQ(DialogueCell::Int("+4", 1), 4);
    EXPECT_EQ(DialogueCell::Int("1.5", 1), 1);
    EXPECT_EQ(DialogueCell::Int("", 9), 9);
    EXPECT_EQ(DialogueCell::Int("99999999999", 2), 2);

    // The decimal separator is the point, whatever the language: "0,25" gives the default 1 and
    // neither 0 nor 25. "nan" is refused too, although the C library's parsers accept it, so no
    // NaN can come from that cell.
    EXPECT_FLOAT_EQ(DialogueCell::Decimal("0.25", 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(DialogueCell::Decimal("-2", 1.0f), -2.0f);
    EXPECT_FLOAT_EQ(DialogueCell::Decimal("0,25", 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(DialogueCell::Decimal("abc", 60.0f), 60.0f);
    EXPECT_FLOAT_EQ(DialogueCell::Decimal("nan", 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(DialogueCell::Decimal("", 0.2f), 0.2f);

    // Eight digits carry the alpha last: hex 80 is 128, which gives 128/255. The leading "#" is
    // required, and without it the default is used.
    EXPECT_EQ(DialogueCell::Colour("#FF000080", eng::Color::white()), eng::Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(DialogueCell::Colour("FF0000", eng::Color::white()), eng::Color::white());
    EXPECT_EQ(DialogueCell::Colour("", eng::Color::white()), eng::Color::white());

    // The time flag: 1 or no integer is unscaled, any other integer scaled.
    EXPECT_TRUE(DialogueCell::IgnoreTimeScale("1"));
    EXPECT_TRUE(DialogueCell::IgnoreTimeScale(""));
    EXPECT_TRUE(DialogueCell::IgnoreTimeScale("yes"));
    EXPECT_FALSE(DialogueCell::IgnoreTimeScale("0"));
    EXPECT_FALSE(DialogueCell::IgnoreTimeScale("2"));
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class DialogueScriptTest : public game::testing::DialogueFixture {};

TEST_F(DialogueScriptTest, LookupRowsInheritTheIdAndSkipEmptyPatterns) {
    Screen();
    // The row without an id belongs to Hero, the last row that was kept, and not to Mira just
    // above it. Hero therefore ends with two patterns and Mira with one.
    auto lookup = std::make_unique<eng::TextAsset>(
        "Lookup",
        "Id,Atlas,Pattern,Rotation,Scale,File,PivotX,PivotY\n"
        "Hero,Hero Atlas,Normal,15,1.5,Hero_Normal,0.5,0\n"
        "Mira,Mira Atlas,,0,1,Unused,,\n"  // skipped: does not count as the row above
        ",,Angry,x,y,Hero_Angry,0.25,z\n"
        "Mira,Mira Atlas,Smile,0,1,Mira_Smile,,");
    dm->CharacterLookupCSV = lookup.get();
    // Parses the lookup that is set at the time of the call, so the assignment has to come first.
    dm->LoadCharacterPattern();

    const auto& patterns = dm->CharacterPatterns();
    // A wrong count ends the test here, before at() and the indexing below could fail on a missing
    // entry.
    ASSERT_EQ(patterns.size(), 2u);
    const auto& hero = patterns.at("Hero");
    ASSERT_EQ(hero.size(), 2u);
    EXPECT_EQ(hero[0].PatternName, "Normal");
    EXPECT_EQ(hero[0].PatternRotation, 15);
    EXPECT_FLOAT_EQ(hero[0].PatternScale, 1.5f);
    EXPECT_EQ(hero[0].FileName, "Hero_Normal");
    EXPECT_FLOAT_EQ(hero[0].XPivot, 0.5f);
    EXPECT_FLOAT_EQ(hero[0].YPivot, 0.0f);
    // Unparsable rotation and scale give 0, an unparsable pivot 0.5.
    EXPECT_EQ(hero[1].PatternName, "Angry");
    EXPECT_EQ(hero[1].PatternRotation, 0);
    EXPECT_FLOAT_EQ(hero[1].PatternScale, 0.0f);
    EXPECT_FLOAT_EQ(hero[1].XPivot, 0.25f);
    EXPECT_FLOAT_EQ(hero[1].YPivot, 0.5f);
    // The last line is read although the text has no final line break.
    const auto& mira = patterns.at("Mira");
    ASSERT_EQ(mira.size(), 1u);
    EXPECT_EQ(mira[0].PatternName, "Smile");
    // An empty pivot cell gives 0.5, just as an unparsable one does.
    EXPECT_FLOAT_EQ(mira[0].XPivot, 0.5f);
}

TEST_F(DialogueScriptTest, LookupWithAFinalLineBreakReadsTheSamePatterns) {
    Screen();
    auto lookup = std::make_unique<eng::TextAsset>("Lookup",
                                                    "Id,Atlas,Pattern,Rotation,Scale,File,PivotX,PivotY\n"
                                                    "Hero,Hero Atlas,Normal,0,1,Hero_Normal,,\n"
                                                    "Mira,Hero Atlas,Smile,0,1,Mira_Smile,,\n");
    dm->CharacterLookupCSV = lookup.get();
    dm->LoadCharacterPattern();
    // The empty piece after the last line break adds neither a third character nor a second
    // pattern for Mira. Script files differ: there it counts as a node.
    EXPECT_EQ(dm->CharacterPatterns().size(), 2u);
    EXPECT_EQ(dm->CharacterPatterns().at("Mira").size(), 1u);
}

TEST_F(DialogueScriptTest, EveryLineAfterTheHeaderIsANode) {
    Screen();
    Script("Three", {Say("One"), Say("Two"), Say("Three")});
    ASSERT_TRUE(dm->HasDialogue("Three", true));
    EXPECT_EQ(dm->NodeCount(), 3);
    EXPECT_EQ(dm->GetDialogueText(2), "Three");
    // Index 3 is past the end and gives no value. An existing node with an empty command gives an
    // empty string instead, as the file below shows, so callers can tell the two apart.
    EXPECT_EQ(dm->GetCommand(3), std::nullopt);

    dm->UnloadDialogue();

    // A final line break adds one empty node.
    Write(Bundle("dialogue") / "Broken Off.csv", "Header\n" + Say("One") + "\n" + Say("Two") + "\n");
    ASSERT_TRUE(dm->HasDialogue("Broken Off", true));
    // After the header come "One", "Two" and the empty piece behind the last break, which is node
    // 2.
    EXPECT_EQ(dm->NodeCount(), 3);
    EXPECT_EQ(dm->GetCommand(2), "");
    EXPECT_EQ(dm->GetDialogueText(2), "");
    // A column beyond the cells of a row counts as null.
    EXPECT_TRUE(dm->IsParamNull(2, 12));
    dm->UnloadDialogue();
}

TEST_F(DialogueScriptTest, DelayCellsThatAreNotNumbersCountAsZero) {
    Screen();
    Script("Delays", {Line({{0, "Chara Out"}, {11, "0.75"}}), Line({{0, "Chara Out"}, {11, "soon"}})});
    ASSERT_TRUE(dm->HasDialogue("Delays", true));
    // The delay is read from column 11.
    EXPECT_FLOAT_EQ(dm->GetDelay(0), 0.75f);
    EXPECT_FLOAT_EQ(dm->GetDelay(1), 0.0f);
    // There are two nodes, so index 5 is out of range. It gives a delay of 0, where GetCommand
    // gives no value.
    EXPECT_FLOAT_EQ(dm->GetDelay(5), 0.0f);
    dm->UnloadDialogue();
}

}  // namespace
