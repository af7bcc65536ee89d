/*
 * Checks how script rows that move, shake, punch, fade or recolour things act on the screen the
 * fixture builds. A test writes a short script, starts it, steps 0.1 s frames and compares
 * positions, colours and the manager's list of running tween ids. Screen() has to run first
 * because the helpers read dm. Many timings rest on one rule: a plain line of text stays empty
 * while effects run, until they end or a tap completes them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/Tweening.h"
#include "tests/game/story/DialogueFixture.h"

namespace {

using eng::LogLevel;
using eng::Vector3;

class DialogueEffectTest : public game::testing::DialogueFixture {
protected:
    // A fixed seed makes random draws repeat from run to run, so checks such as "the panel is off
    // its start" cannot change by chance.
    DialogueEffectTest() { eng::Random::InitState(7); }

    // A line still being typed takes two taps, one to complete it and one to go on. The frame
    // afterwards lets the next node start, and it counts towards the times checked later.
    void Next() {
        if (dm->AnimatingText()) dm->CallNext();
        dm->CallNext();
        Step(kFrame);
    }
    // For the last line of a script. The 2 s cover the closing and its black fade. A failed ASSERT
    // here leaves only this helper, so the calling test still runs on.
    void Close() {
        if (dm->AnimatingText()) dm->CallNext();
        dm->CallNext();
        RunFor(2.0f, kFrame);
        ASSERT_FALSE(dm->IsActive());
    }
    eng::GameObject& Panel() { return *dm->DialoguePanel; }
    eng::GameObject& Bg() { return dm->BackgroundImage->gameObject(); }
};

TEST_F(DialogueEffectTest, MoveByAddsItsOffsetWhereTheTargetIsWhenTheMoveStarts) {
    Screen();
    Script("Moves", {Line({{0, "Move By"}, {1, "Window"}, {2, "100"}, {3, "-20"}, {4, "1"}, {11, "0.5"}}),
                     Say("Moved"), Line({{0, "Move To"}, {1, "Window"}, {2, "7"}, {4, "0.5"}}), Say("Again"),
                     Line({{0, "Return"}, {1, "Window"}, {4, "0.5"}}), Say("Home")});
    Start("Moves");
    ASSERT_EQ(dm->ActiveTweenIds().size(), 1u);
    EXPECT_EQ(Shown(), "");  // the line waits for the move
    Panel().transform().SetLocalPosition(Vector3(10, 0, 0));  // moved during the delay
    // 0.5 s of delay plus 1 s of movement. The offset counts from the x of 10 set during the
    // delay: 10 + 100 = 110 and 0 - 20 = -20.
    RunFor(1.5f, kFrame);
    EXPECT_EQ(Local(Panel()), Vector3(110, -20, 0));
    EXPECT_TRUE(dm->ActiveTweenIds().empty());
    Step(kFrame);
    EXPECT_EQ(Shown(), "M");

    // Move To has an empty y cell here, and the panel goes to y 0 instead of keeping its -20.
    Next();
    RunFor(0.5f, kFrame);
    EXPECT_EQ(Local(Panel()), Vector3(7, 0, 0));
    // Return leads back to where the panel stood when the screen was built, not to the x of 10 the
    // test gave it.
    Next();
    RunFor(0.5f, kFrame);
    EXPECT_EQ(Local(Panel()), Vector3(0, 0, 0));
    Close();
}

TEST_F(DialogueEffectTest, ATapFinishesEveryEffectAndEmptiesTheList) {
    Screen();
    const Vector3 panelStart = Local(Panel());
    Script("Busy", {Line({{0, "Shake"}, {1, "Window"}, {4, "5"}}),
                    Line({{0, "Reg"}, {1, "Hero"}}), Line({{0, "Chara In"}, {1, "Hero"}, {2, "Left"}}),
                    Line({{0, "Move To"}, {1, "Bg"}, {2, "50"}, {3, "60"}, {4, "2"}}),
                    Line({{0, "Punch"}, {1, "Screen"}, {3, "X"}, {4, "2"}, {11, "0.5"}}),
                    Line({{0, "Color To"}, {1, "Bg"}, {2, "#FF0000"}, {4, "2"}}),
                    Line({{0, "Change"}, {1, "Hero"}, {2, "Angry"}, {11, "3"}}),
                    Line({{0, "Move By"}, {1, "Hero"}, {2, "30"}, {4, "2"}, {11, "1"}}), Say("Done")});
    Start("Busy");
    RunFor(0.7f, kFrame);
    // Shake, Move To, Punch, Color To, Change and Move By each have a time or delay that runs past
    // 0.7 s, which makes six; Reg and Chara In add nothing by now.
    ASSERT_EQ(dm->ActiveTweenIds().size(), 6u);
    EXPECT_NE(Local(Panel()), panelStart);
    EXPECT_EQ(Shown(), "");

    dm->CallNext();  // the line is waiting, so the tap completes it with every effect
    EXPECT_TRUE(dm->ActiveTweenIds().empty());
    EXPECT_EQ(Local(Panel()), panelStart);
    EXPECT_EQ(Local(Bg()), Vector3(50, 60, 0));
    EXPECT_EQ(Local(*dm->Container), Vector3(0, 0, 0));  // a punch ends where it started
    EXPECT_EQ(dm->BackgroundImage->color(), eng::Color::red());
    EXPECT_EQ(dm->LeftCharacter->CharacterState(), "Angry");
    // Both Hero effects were still in their delays, 3 s for Change and 1 s for Move By, yet the
    // tap takes them to their end states as well.
    EXPECT_EQ(Local(dm->LeftCharacter->gameObject()), Vector3(30, 0, 0));
    EXPECT_EQ(Shown(), "Done");
    // The engine's own count is checked too, so emptying the manager's list while tweens keep
    // running would fail.
    EXPECT_EQ(eng::tween::ActiveCount(), 0);
    Close();
}

TEST_F(DialogueEffectTest, ASecondShakeRestoresTheFirstAndFactorZeroKeepsTheHeight) {
    Screen();
    const Vector3 panelStart = Local(Panel());
    Bg().transform().SetLocalPosition(Vector3(5, 6, 0));
    Script("Shakes", {Line({{0, "Shake"}, {1, "Window"}, {4, "5"}}), Line({{6, "Next"}, {12, "One"}}),
                      Line({{0, "Shake"}, {1, "Bg"}, {2, "Nobody"}, {4, "0.5"}, {5, "20"}, {6, "0"}}),
                      Line({{12, "Two"}}), Line({{0, "Shake"}, {1, "Nobody"}, {2, "Window"}}), Say("Three")});
    Start("Shakes");
    Step(kFrame);
    EXPECT_NE(Local(Panel()), panelStart);
    EXPECT_EQ(dm->ActiveTweenIds().size(), 1u);
    Next();  // completes the line: the tap also ends the shake
    EXPECT_EQ(Local(Panel()), panelStart);
    // Next() already ran one frame, so 0.3 s of the 0.5 s shake have passed here. The 0.4 s
    // further down bring it to 0.7 s, when the background is back at (5, 6), its place before the
    // shake and not the origin.
    RunFor(0.2f, kFrame);
    EXPECT_EQ(Local(Panel()), panelStart);
    EXPECT_EQ(dm->ActiveTweenIds().size(), 1u);
    const Vector3 shaken = Local(Bg());
    EXPECT_NE(shaken.x, 5.0f);
    EXPECT_FLOAT_EQ(shaken.y, 6.0f);
    RunFor(0.4f, kFrame);
    EXPECT_EQ(Local(Bg()), Vector3(5, 6, 0));
    EXPECT_TRUE(dm->ActiveTweenIds().empty());
    // Only the first column must name something: otherwise nothing shakes.
    Next();
    EXPECT_EQ(Shown(), "T");
    EXPECT_TRUE(dm->ActiveTweenIds().empty());
    EXPECT_EQ(Local(Panel()), panelStart);
    Close();
}

TEST_F(DialogueEffectTest, AShakeStartedWhileAShakeRunsPutsTheFirstObjectsBack) {
    Screen();
    const Vector3 panelStart = Local(Panel());
    Script("Shakes", {Line({{0, "Shake"}, {1, "Window"}, {2, "Screen"}, {4, "5"}}),
                      Line({{0, "Shake"}, {1, "Bg"}, {4, "5"}, {11, "1"}}), Line({{6, "Next"}, {12, "Go"}})});
    Start("Shakes");
    // The second shake ended the first at once: its objects are back and only its id is left.
    EXPECT_EQ(Local(Panel()), panelStart);
    EXPECT_EQ(Local(*dm->Container), Vector3(0, 0, 0));
    EXPECT_EQ(dm->ActiveTweenIds().size(), 1u);
    RunFor(0.5f, kFrame);
    EXPECT_EQ(Local(Panel()), panelStart);
    EXPECT_EQ(Local(Bg()), Vector3(0, 0, 0));  // still in its delay
    // Now 1.5 s after the start: past the 1 s delay and well inside the 5 s shake. Close() then
    // ends it by a tap, which must restore the background.
    RunFor(1.0f, kFrame);
    EXPECT_NE(Local(Bg()), Vector3(0, 0, 0));
    Close();
    EXPECT_EQ(Local(Bg()), Vector3(0, 0, 0));
}

TEST_F(DialogueEffectTest, PunchAxisFollowsColumnThree) {
    struct Case {
        const char* axis;
        bool vertical;
    };
    // The match is case-sensitive: "Y" and an empty cell punch upwards, while "y" falls to the
    // horizontal side with "X".
    const std::vector<Case> cases = {{"Y", true}, {"", true}, {"y", false}, {"X", false}};
    Screen();
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string("axis \"") + cases[i].axis + "\"");
        const std::string name = "Punch " + std::to_string(i);
        Script(name, {Line({{0, "Punch"}, {1, "Window"}, {2, "oops"}, {3, cases[i].axis}, {4, "1"}}),
                      Line({{6, "Next"}, {12, "Go"}})});
        ASSERT_TRUE(dm->HasDialogue(name, true));
        dm->Interact();
        RunFor(1.3f, kFrame);  // 0.1 s into the punch: on its way out
        const Vector3 p = Local(Panel());
        // Both axes are checked, so a punch that moved the panel diagonally would fail.
        EXPECT_EQ(p.x > 1.0f, !cases[i].vertical);
        EXPECT_EQ(p.y > 1.0f, cases[i].vertical);
        EXPECT_LE(std::max(p.x, p.y), 60.0f);  // an unreadable magnitude punches by 60
        // 1.1 s into a 1 s punch, so the panel has to be back at its start.
        RunFor(1.0f, kFrame);
        EXPECT_EQ(Local(Panel()), Vector3(0, 0, 0));
        Close();
    }
}

TEST_F(DialogueEffectTest, FadesAndColoursNeedAnImage) {
    Screen();
    dm->BackgroundImage->SetColor(eng::Color(0.2f, 0.4f, 0.6f, 1.0f));
    Script("Fades", {Line({{0, "Fade Out"}, {1, "Window"}}), Line({{0, "Color To"}, {1, "Screen"}}),
                     Line({{0, "Fade In"}, {1, "Nobody"}}), Say("a"),
                     Line({{0, "Fade Out"}, {1, "Bg"}, {2, "0"}, {4, "0.5"}}), Say("b")});
    Start("Fades");
    // The panel and the container carry no Image and "Nobody" names nothing, so the three rows
    // start no tween and the text has nothing to wait for.
    EXPECT_TRUE(dm->ActiveTweenIds().empty());
    EXPECT_EQ(Shown(), "a");
    Next();
    EXPECT_EQ(dm->ActiveTweenIds().size(), 1u);
    RunFor(0.5f, kFrame);
    EXPECT_TRUE(dm->ActiveTweenIds().empty());
    // Only the alpha changes; the red, green and blue set at the top must survive the fade.
    EXPECT_EQ(dm->BackgroundImage->color(), eng::Color(0.2f, 0.4f, 0.6f, 0.0f));
    Close();
}

TEST_F(DialogueEffectTest, TheBlackLayerFollowsItsTable) {
    struct Case {
        const char* column1;
        bool shownBefore;
        bool shownAfter;
        float alphaAfter;
    };
    // An empty cell shows the layer and "Off" hides it, whatever its state before. Another word
    // leaves the active flag alone but still brings the alpha to 1: "Dim" on a hidden layer starts
    // at alpha 0 and ends inactive with alpha 1.
    const std::vector<Case> cases = {
        {"", false, true, 1.0f},    {"", true, true, 1.0f},   {"Off", true, false, 0.0f},
        {"Off", false, false, 0.0f}, {"Dim", false, false, 1.0f}, {"Dim", true, true, 1.0f},
    };
    Screen();
    eng::Image& layer = *dm->BlackBackgroundImage;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string("\"") + cases[i].column1 + "\", shown " + (cases[i].shownBefore ? "yes" : "no"));
        // The state is set anew for each case because the one before leaves the layer as its
        // script ended.
        layer.gameObject().SetActive(cases[i].shownBefore);
        layer.SetCrossFadeAlpha(cases[i].shownBefore ? 1.0f : 0.0f);
        const std::string name = "Black " + std::to_string(i);
        Script(name, {Line({{0, "Black"}, {1, cases[i].column1}}), Say("x")});
        ASSERT_TRUE(dm->HasDialogue(name, true));
        dm->Interact();
        RunFor(1.2f, kFrame);
        Step(kFrame);
        EXPECT_EQ(Shown(), "");  // the node loop waits 0.2 s
        Step(kFrame);
        EXPECT_EQ(Shown(), "x");
        EXPECT_EQ(layer.gameObject().activeSelf(), cases[i].shownAfter);
        EXPECT_FLOAT_EQ(layer.crossFadeAlpha(), cases[i].alphaAfter);
        Close();
    }
}

TEST_F(DialogueEffectTest, BackgroundsAndIllustrationMode) {
    Screen();
    Script("Pictures", {Line({{0, "Change Bg"}, {1, "Forest"}}), Say("a"), Line({{0, "Change Bg"}}), Say("b"),
                        Line({{0, "Change Bg"}, {1, "Sea"}}), Say("c"), Line({{0, "Reg"}, {1, "Hero"}}),
                        Line({{0, "Chara In"}, {1, "Hero"}, {2, "Left"}}),
                        Line({{0, "Illust In"}, {1, "Forest"}, {2, "Top"}, {4, "fast"}}), Say("d"),
                        Line({{0, "Illust Out"}}), Line({{0, "Change Pos"}, {1, "Window"}, {2, "-40"}}), Say("e")});
    Start("Pictures");
    ASSERT_TRUE(dm->BackgroundImage->sprite());
    EXPECT_EQ(dm->BackgroundImage->sprite()->name, "Illustration - Forest");
    EXPECT_TRUE(Bg().activeSelf());
    // Change Bg without a name hides the background object.
    Next();
    EXPECT_FALSE(Bg().activeSelf());
    Next();  // a name the bundle lacks: shown without a sprite
    EXPECT_TRUE(Bg().activeSelf());
    EXPECT_FALSE(dm->BackgroundImage->sprite());
    // Entering illustration mode clears the character that came in just before and hides the
    // panel. "Top" aligns the text to the upper centre, and the unreadable "fast" gives a speed of
    // 0.5.
    Next();
    EXPECT_TRUE(dm->IllustrationMode());
    EXPECT_TRUE(dm->ActiveCharacters().empty());
    EXPECT_FALSE(dm->DialoguePanel->activeSelf());
    EXPECT_EQ(dm->IllustrationText->alignment(), eng::TextAnchor::UpperCenter);
    EXPECT_FLOAT_EQ(dm->IllustrationTextSpeed(), 0.5f);
    EXPECT_EQ(dm->BackgroundImage->sprite()->name, "Illustration - Forest");
    // One frame is enough for both rows: the panel is shown again and Change Pos has placed it
    // without a tween.
    Next();
    EXPECT_FALSE(dm->IllustrationMode());
    EXPECT_TRUE(dm->DialoguePanel->activeSelf());
    EXPECT_FALSE(dm->IllustrationText->gameObject().activeSelf());
    EXPECT_EQ(Local(Panel()), Vector3(-40, 0, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "DialogueManager: Change Pos of \"Window\" to x -40"));
    Close();
}

}  // namespace
