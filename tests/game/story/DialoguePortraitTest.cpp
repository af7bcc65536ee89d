/*
 * Runs short dialogue scripts and checks which portraits stand in the left, mid and right slots
 * and how they look: sprite, pivot, place, dimming, mask and flip. A script is a list of rows
 * given by column number, with the command in column 0, mixed with lines of text. Starting it runs
 * the rows up to the first line of text, and each advance runs those up to the next one, so the
 * assertions after an advance see the joint effect of the rows in between. A test that starts a
 * script also plays it to its end, which checks that the dialogue goes inactive.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Localization.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/story/DialogueFixture.h"

namespace {

using eng::LogLevel;

class DialoguePortraitTest : public game::testing::DialogueFixture {
protected:
    // Display name to the name of the slot showing it.
    std::map<std::string, std::string> Stage() const {
        std::map<std::string, std::string> stage;
        // A name whose slot is null is listed as "?", so a mismatch shows up in the printed maps
        // and not as a crash here.
        for (const auto& [name, slot] : dm->ActiveCharacters()) stage[name] = slot ? slot->gameObject().name : "?";
        return stage;
    }
    // Runs the next nodes up to the next line of text, completed.
    void Next() {
        // While text is still animating, a call to CallNext only completes it. The line has to be
        // complete before the next call can move on.
        if (dm->AnimatingText()) dm->CallNext();
        dm->CallNext();
        Step(kFrame);
        // The wait also ends when the dialogue goes inactive, because no further tap is asked for
        // after the last line. That lets Close use this helper as well.
        RunUntil([this] { return dm->WaitingForTap() || !dm->IsActive(); }, 5.0f, kFrame);
        if (dm->AnimatingText()) dm->CallNext();
    }
    // Must be called when the script stands on its last line of text. The 0.7 s give the closing
    // time to finish. The ASSERT leaves only this helper and not the calling test, so the call
    // belongs at the end of a test.
    void Close() {
        Next();
        RunFor(0.7f, kFrame);
        ASSERT_FALSE(dm->IsActive());
    }
    static eng::Color Rgb(float v) { return eng::Color(v, v, v, 1.0f); }
};

TEST_F(DialoguePortraitTest, TheOnStageMapFollowsInSwitchOutAndRename) {
    Screen();
    // Column 6 of "Chara In" and "Switch" gives the name shown on stage: Mira comes in as Queen,
    // and the later rows must call her Queen. Without that column the character goes by its own
    // name.
    Script("Stage", {
                        Line({{0, "Reg"}, {1, "Hero"}, {3, "Mira"}, {6, "Guard"}}),
                        Line({{0, "Chara In"}, {1, "Hero"}, {2, "Left"}}), Say("1"),
                        Line({{0, "Chara In"}, {1, "Mira"}, {2, "Right"}, {6, "Queen"}}), Say("2"),
                        // A name already on stage moves, and its old slot is emptied.
                        Line({{0, "Chara In"}, {1, "Hero"}, {2, "Mid"}}), Say("3"),
                        Line({{0, "Switch"}, {1, "Guard"}, {2, "Mid"}}), Say("4"),
                        Line({{0, "Change Name"}, {1, "Queen"}, {2, "Guard"}}), Say("5"),
                        Line({{0, "Chara Out"}, {1, "Queen"}}), Say("6"),
                        Line({{0, "Chara Out"}, {1, "Guard"}}), Say("7"),
                        Line({{0, "Chara In"}, {1, "Hero"}, {2, "Left"}}),
                        Line({{0, "Chara In"}, {1, "Mira"}, {2, "Left"}}), Say("8"),
                        Line({{0, "Switch"}, {1, "Guard"}, {2, "Left"}, {6, "Mira"}}), Say("9"),
                        Line({{0, "Switch"}, {1, "Hero"}, {2, "Up"}}), Say("10"),
                    });
    // Both views are needed, since two names can point at one slot. The map alone would then
    // suggest more occupied slots than there are.
    struct Expected {
        std::map<std::string, std::string> stage;
        std::vector<bool> occupied;  // left, mid, right
    };
    // One entry for each line of text, in script order. In the fifth, Queen on the right is
    // renamed to Guard while a Guard stands in the middle: the name can point at one slot only, so
    // it moves to the right and the middle is emptied. In the sixth, "Chara Out" for Queen finds
    // nobody and changes nothing. In the last, "Up" is not a slot and the stage stays as it was.
    const std::vector<Expected> steps = {
        {{{"Hero", "Left"}}, {true, false, false}},
        {{{"Hero", "Left"}, {"Queen", "Right"}}, {true, false, true}},
        {{{"Hero", "Mid"}, {"Queen", "Right"}}, {false, true, true}},
        {{{"Guard", "Mid"}, {"Queen", "Right"}}, {false, true, true}},
        {{{"Guard", "Right"}}, {false, false, true}},
        {{{"Guard", "Right"}}, {false, false, true}},
        {{}, {false, false, false}},
        // "Chara In" over an occupant leaves the old name pointing at the slot.
        {{{"Hero", "Left"}, {"Mira", "Left"}}, {true, false, false}},
        // "Switch" takes the occupant's name off first.
        {{{"Hero", "Left"}, {"Mira", "Left"}}, {true, false, false}},
        {{{"Hero", "Left"}, {"Mira", "Left"}}, {true, false, false}},
    };
    Start("Stage");
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("after line " + std::to_string(i + 1));
        if (dm->AnimatingText()) dm->CallNext();
        EXPECT_EQ(Stage(), steps[i].stage);
        EXPECT_EQ(dm->LeftCharacter->HasActiveCharacter(), steps[i].occupied[0]);
        EXPECT_EQ(dm->MidCharacter->HasActiveCharacter(), steps[i].occupied[1]);
        EXPECT_EQ(dm->RightCharacter->HasActiveCharacter(), steps[i].occupied[2]);
        // The last entry does not advance, so that Close still finds the script on its last line.
        if (i + 1 < steps.size()) Next();
    }
    // The renamed slot keeps the name it came in with.
    EXPECT_EQ(dm->LeftCharacter->CharacterName, "Mira");
    Close();
}

TEST_F(DialoguePortraitTest, CharaInShowsThePatternWithItsPivotAndPlacesTheSlot) {
    Screen();
    Script("In", {Line({{0, "Reg"}, {1, "Hero"}}),
                  Line({{0, "Chara In"}, {1, "Hero"}, {2, "Left"}, {4, "#FF0000"}, {5, "-300"}}), Say("a"),
                  Line({{0, "Change"}, {1, "Hero"}, {2, "Angry"}}), Say("b"),
                  Line({{0, "Change"}, {1, "Hero"}, {2, "Sad"}}), Say("c")});
    Start("In");
    game::DialogueEngine::DialogueCharacter& left = *dm->LeftCharacter;
    // The pointer is kept across the pattern changes below, so a change has to swap the sprite on
    // this same image.
    eng::Image* image = left.CharacterImage();
    EXPECT_EQ(left.CharacterName, "Hero");
    EXPECT_EQ(left.CharacterState(), "Normal");
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->name, "Hero_Normal");
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->color(), eng::Color::white());  // the colour column does not tint
    EXPECT_EQ(left.GetComponent<eng::RectTransform>()->pivot(), eng::Vector2(0.5f, 0.0f));
    // Column 5 of "Chara In" is the slot's local x.
    EXPECT_FLOAT_EQ(Local(left.gameObject()).x, -300.0f);
    // Half the alpha means that 0.1 s of the fade has passed when Start returns.
    EXPECT_FLOAT_EQ(image->crossFadeAlpha(), 0.5f);  // fading in over 0.2 s

    Next();
    EXPECT_FLOAT_EQ(image->crossFadeAlpha(), 1.0f);
    EXPECT_EQ(image->sprite()->name, "Hero_Angry");
    // The pivot belongs to the pattern and not to the character, so a change of pattern has to
    // move it along with the sprite.
    EXPECT_EQ(left.GetComponent<eng::RectTransform>()->pivot(), eng::Vector2(0.25f, 0.75f));
    // A pattern the character lacks shows no sprite, centred.
    Next();
    EXPECT_FALSE(image->sprite());
    EXPECT_EQ(left.GetComponent<eng::RectTransform>()->pivot(), eng::Vector2(0.5f, 0.5f));
    Close();
}

// An atlas that cannot be found costs the character its sprite only. It still registers, enters
// under its name and occupies the slot, so the script runs on to its end.
TEST_F(DialoguePortraitTest, AMissingAtlasGivesNoSprite) {
    Screen();
    Script("Ghost", {Line({{0, "Reg"}, {1, "Ghost"}}), Line({{0, "Chara In"}, {1, "Ghost"}, {2, "Mid"}}),
                     Say("Boo")});
    Start("Ghost");
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "DialogueManager: character \"Ghost\" names atlas \"Missing Atlas\", which bundle "
                             "\"dialogue_character\" does not hold; its portraits show no sprite. Add the atlas "
                             "or fix the character lookup."));
    EXPECT_EQ(Stage(), (std::map<std::string, std::string>{{"Ghost", "Mid"}}));
    // Occupied in spite of the missing sprite, so the sprite must not be used to tell whether a
    // slot is taken.
    EXPECT_TRUE(dm->MidCharacter->HasActiveCharacter());
    EXPECT_FALSE(dm->MidCharacter->CharacterImage()->sprite());
    Close();
}

TEST_F(DialoguePortraitTest, RegReadsTheLastLookupLineWithoutALineBreak) {
    Screen();
    // Both rows use the pattern "Normal" and the same atlas and differ in the file column. Seeing
    // Hero_Angry on Mira therefore proves that the sprite came from the last row.
    auto lookup = std::make_unique<eng::TextAsset>("Lookup",
                                                    "Id,Atlas,Pattern,Rotation,Scale,File,PivotX,PivotY\n"
                                                    "Hero,Hero Atlas,Normal,0,1,Hero_Normal,,\n"
                                                    "Mira,Hero Atlas,Normal,0,1,Hero_Angry,,");
    // The test keeps ownership, so the asset has to live until the dialogue is closed. It is set
    // before Start because the "Reg" rows of the script depend on it.
    dm->CharacterLookupCSV = lookup.get();
    Script("Last", {Line({{0, "Reg"}, {1, "Mira"}, {2, "Mira"}}), Line({{0, "Reg"}, {4, "Mira"}}),
                    Line({{0, "Chara In"}, {1, "Mira"}, {2, "Right"}}), Say("Hi")});
    Start("Last");
    // Mira is named twice in the first "Reg" row and once more in the second, yet is registered
    // once.
    EXPECT_EQ(dm->RegisteredCharacters().size(), 1u);
    ASSERT_TRUE(dm->RightCharacter->CharacterImage()->sprite());
    EXPECT_EQ(dm->RightCharacter->CharacterImage()->sprite()->name, "Hero_Angry");
    Close();
}

TEST_F(DialoguePortraitTest, HighlightDimsTheOthersOnceAndBringsTheNamedToTheFront) {
    eng::Localization::AddTable("English", {{"Narrator", "The Narrator"}});
    Screen();
    // On a "Highlight" row columns 1 and 2 name the portraits to light up, and column 4 replaces
    // the text of the name label. Without column 4 the label takes the first name: the third
    // highlight names Mira and Hero and shows "Mira".
    Script("Talk", {Line({{0, "Reg"}, {1, "Hero"}, {2, "Mira"}}), Line({{0, "Chara In"}, {1, "Hero"}, {2, "Left"}}),
                    Line({{0, "Chara In"}, {1, "Mira"}, {2, "Right"}}),
                    Line({{0, "Highlight"}, {1, "Hero"}}), Say("a"),
                    Line({{0, "Highlight"}, {1, "Hero"}, {4, "Narrator"}}), Say("b"),
                    Line({{0, "Highlight"}, {1, "Mira"}, {2, "Hero"}}), Say("c"),
                    Line({{0, "Highlight"}, {1, "Nobody"}}), Say("d")});
    Start("Talk");
    auto& left = *dm->LeftCharacter;
    auto& mid = *dm->MidCharacter;
    auto& right = *dm->RightCharacter;
    EXPECT_EQ(left.CharacterImage()->color(), Rgb(1.0f));
    EXPECT_EQ(right.CharacterImage()->color(), Rgb(0.5f));
    EXPECT_EQ(mid.CharacterImage()->color(), Rgb(0.5f));  // empty slots dim as well
    EXPECT_EQ(left.transform().localScale(), eng::Vector3(1.07f, 1.07f, 1.07f));
    EXPECT_EQ(right.transform().localScale(), eng::Vector3(1, 1, 1));
    EXPECT_TRUE(left.Highlighted());
    EXPECT_FALSE(right.Highlighted());
    EXPECT_EQ(dm->CharacterNameText->text(), "Hero");
    // The order in front is decided among the parents of the slots, so the count comes from the
    // grandparent. The last sibling is drawn over the others.
    const int lastSibling = left.transform().parent()->parent()->childCount() - 1;
    EXPECT_EQ(left.transform().parent()->GetSiblingIndex(), lastSibling);

    Next();  // highlighted again: no second doubling
    EXPECT_EQ(left.CharacterImage()->color(), Rgb(1.0f));
    // Already dimmed, so it stays at 0.5. Halving it again would give 0.25.
    EXPECT_EQ(right.CharacterImage()->color(), Rgb(0.5f));
    // The label goes through the localization table, while "Hero", which was not added to the
    // table here, is shown as written.
    EXPECT_EQ(dm->CharacterNameText->text(), "The Narrator");

    Next();
    EXPECT_EQ(left.CharacterImage()->color(), Rgb(1.0f));
    EXPECT_EQ(right.CharacterImage()->color(), Rgb(1.0f));
    EXPECT_EQ(mid.CharacterImage()->color(), Rgb(0.5f));
    EXPECT_EQ(dm->CharacterNameText->text(), "Mira");
    EXPECT_EQ(left.transform().parent()->GetSiblingIndex(), lastSibling);  // the last named is in front

    Next();  // nobody on stage by that name: everyone dims, the label still shows it
    EXPECT_EQ(left.CharacterImage()->color(), Rgb(0.5f));
    EXPECT_EQ(right.CharacterImage()->color(), Rgb(0.5f));
    EXPECT_EQ(mid.CharacterImage()->color(), Rgb(0.5f));
    EXPECT_EQ(dm->CharacterNameText->text(), "Nobody");
    Close();
}

TEST_F(DialoguePortraitTest, MaskAndFlipActOnPortraitSlotsOnly) {
    Screen();
    Script("Masks", {Line({{0, "Reg"}, {1, "Hero"}}), Line({{0, "Chara In"}, {1, "Hero"}, {2, "Left"}}),
                     Line({{0, "Mask"}, {1, "Hero"}}), Say("a"),
                     Line({{0, "Mask"}, {1, "Hero"}, {2, "Show"}}), Say("b"),
                     Line({{0, "Maks"}, {1, "Hero"}, {2, "Hide"}}), Line({{0, "Flip"}, {1, "Hero"}}), Say("c"),
                     Line({{0, "Flip"}, {1, "Hero"}}), Line({{0, "Mask"}, {1, "Window"}}), Say("d")});
    Start("Masks");
    auto& left = *dm->LeftCharacter;
    // With column 2 left blank "Mask" puts the mask on; "Show" takes it off. The mask and its
    // image have to switch together.
    EXPECT_TRUE(left.CharacterMask->enabled());
    EXPECT_TRUE(left.MaskImage->enabled());
    Next();
    EXPECT_FALSE(left.CharacterMask->enabled());
    EXPECT_FALSE(left.MaskImage->enabled());
    Next();  // a misspelled keyword masks too
    EXPECT_TRUE(left.CharacterMask->enabled());
    EXPECT_NEAR(left.transform().localEulerAngles().y, 180.0f, 1e-3f);
    Next();
    // "Flip" toggles, so the second one turns the slot back from 180 to 0 degrees. The "Mask" row
    // for Window in the same step must leave this slot's mask alone.
    EXPECT_NEAR(left.transform().localEulerAngles().y, 0.0f, 1e-3f);
    EXPECT_TRUE(left.CharacterMask->enabled());
    Close();
}

TEST_F(DialoguePortraitTest, EffectIdsOfTheSlotsNeverMeet) {
    Screen();
    std::vector<int> ids;
    for (auto* slot : {dm->LeftCharacter.get(), dm->MidCharacter.get(), dm->RightCharacter.get()}) {
        ids.push_back(slot->FadeId());
        ids.push_back(slot->ChangeColorId());
    }
    // Compares each pair of the six ids once, so neither two slots nor the two effects of one slot
    // can share an id.
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_LT(ids[i], 0);
        for (size_t j = i + 1; j < ids.size(); ++j) EXPECT_NE(ids[i], ids[j]);
    }
}

}  // namespace
