/*
 * Drives the window manager on the hand-built fixture and checks its stack, blackout flags, panel,
 * pooling and animation. A test opens a window with Message, takes it from the top of the stack,
 * steps frames, then presses a button or taps beside it and looks at what ran and what is left. A
 * press hides the window at once, but it stays on the stack until the 0.1 s closing is over, so
 * the frame counts are part of what is checked. RemoveModalWindow takes a window off without that
 * wait. Spawning again hands back the same pooled window, so several tests first leave state on it
 * and then check that the next use clears it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/pool/Pool.h"
#include "tests/game/audio_ui/ModalWindowFixture.h"

namespace {

using eng::Button;
using game::ModalWindow;
using game::ModalWindowType;

class ModalWindows : public game::testing::ModalWindowFixture {
protected:
    // Every action a window was given, by name, in the order they ran.
    std::vector<std::string> ran;
    // The name is captured by value, because the action runs long after the argument, often a
    // temporary, is gone.
    ModalWindow::Action Record(const std::string& name) {
        return [this, name] { ran.push_back(name); };
    }
    // Passes three actions whatever the type, so an action wired to the wrong button shows up
    // under its own name in ran.
    void Ask(ModalWindowType type, bool blackout = false) {
        manager->Message("Are you sure?", "Are you sure you want to exit?", Record("yes"), Record("no"),
                         Record("cancel"), type, blackout);
    }
    // Index 0 to 2 from left to right, without a range check.
    static Button* Slot(ModalWindow& w, int i) {
        Button* slots[] = {w.Button1.get(), w.Button2.get(), w.Button3.get()};
        return slots[i];
    }
};

// --- button sets ---

TEST_F(ModalWindows, EachButtonSetShowsItsCaptionsAndEachButtonRunsItsOwnActionOnce) {
    // Both arrays are indexed by button slot. For YesNo, slot 2 shows "No" and must run "no",
    // while slot 1 is hidden and is skipped by the pressing loop.
    struct Case {
        ModalWindowType type;
        const char* captions[3];  // "" = hidden
        const char* actions[3];
    };
    // YesNoCancel before the others, so a reused window must hide its middle button again.
    const Case cases[] = {
        {ModalWindowType::YesNoCancel, {"Yes", "No", "Cancel"}, {"yes", "no", "cancel"}},
        {ModalWindowType::YesNo, {"Yes", "", "No"}, {"yes", "", "no"}},
        {ModalWindowType::Ok, {"Ok", "", ""}, {"yes", "", ""}},
    };
    for (const Case& c : cases) {
        // A fresh window is opened for each visible button, since a press closes it. The three
        // sets give 3 + 2 + 1 = 6 rounds.
        for (int pressed = 0; pressed < 3; ++pressed) {
            if (std::string(c.captions[pressed]).empty()) continue;
            SCOPED_TRACE(std::string(c.captions[0]) + "/" + c.captions[1] + "/" + c.captions[2] + " pressing " +
                         c.captions[pressed]);
            ran.clear();
            Ask(c.type);
            ModalWindow* w = Top();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->gameObject().parent(), &windowCanvas->gameObject());
            EXPECT_EQ(w->transform().localScale(), eng::Vector3::one());
            EXPECT_EQ(w->TitleText->text(), "Are you sure?");
            EXPECT_EQ(w->DescText->text(), "Are you sure you want to exit?");
            EXPECT_TRUE(w->Button1->transform().parent()->gameObject().activeSelf()) << "button row";
            for (int i = 0; i < 3; ++i) {
                const std::string caption = c.captions[i];
                EXPECT_EQ(Shown(Slot(*w, i)), !caption.empty()) << "button " << i + 1;
                if (!caption.empty()) {
                    EXPECT_EQ(Caption(*Slot(*w, i)), caption);
                }
            }
            Frames(4);  // fully open

            Slot(*w, pressed)->Press();
            // Already set by the press itself, before any frame has passed.
            EXPECT_TRUE(w->isHidden());
            Slot(*w, pressed)->Press();  // again while it closes
            // Six frames are 0.15 s, which is enough for the 0.1 s closing.
            Frames(6);

            // Comparing the whole list also catches a second run: two presses must leave one
            // entry.
            EXPECT_EQ(ran, std::vector<std::string>{c.actions[pressed]});
            EXPECT_TRUE(manager->ActiveModalWindowStack.empty());
            EXPECT_FALSE(PanelUp());
        }
    }
}

TEST_F(ModalWindows, AnUnknownButtonSetShowsNoButtons) {
    // A value outside the tested sets still opens and stacks a window, but no button may be left
    // visible on it.
    Ask(static_cast<ModalWindowType>(7));
    ModalWindow* w = Top();
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(Slot(*w, i))) << "button " << i + 1;
}

TEST_F(ModalWindows, AnOkWindowWithoutAnActionShowsOkAndOnlyCloses) {
    manager->Message("Notice", "Saved.", nullptr, nullptr, nullptr, ModalWindowType::Ok);
    ModalWindow* w = Top();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Caption(*w->Button1), "Ok");
    // A null action adds no listener, so the press below closes the window through the template's
    // persistent bindings alone.
    EXPECT_EQ(w->Button1->onClick.listenerCount(), 0);
    w->Button1->Press();
    Frames(4);
    EXPECT_TRUE(manager->ActiveModalWindowStack.empty());
    EXPECT_TRUE(eng::Pool::IsPooled(&w->gameObject()));
}

TEST_F(ModalWindows, TheLastCallersActionsDoNotStayOnAPooledWindow) {
    manager->Message("First", "", Record("first"), nullptr, nullptr, ModalWindowType::Ok);
    ModalWindow* first = Top();
    first->Button1->Press();
    Frames(5);
    manager->Message("Second", "", Record("second"), nullptr, nullptr, ModalWindowType::Ok);
    ModalWindow* second = Top();
    // The checks below prove something only if this is the same window; a new one would have no
    // old action to lose.
    ASSERT_EQ(second, first) << "the pooled window is reused";
    // If the first action had stayed, the count would be 2 and the second press would record
    // "first" again.
    EXPECT_EQ(second->Button1->onClick.listenerCount(), 1);
    EXPECT_EQ(second->Button1->onClick.GetPersistentEventCount(), 2) << "the closing bindings stay";
    second->Button1->Press();
    Frames(5);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ModalWindows, ACoveredWindowTakesNoAnswer) {
    Ask(ModalWindowType::YesNo);
    ModalWindow* below = Top();
    // Opening this notice covers the question, which is hidden at once but keeps its place on the
    // stack.
    manager->Message("Notice", "Covered.");
    ASSERT_TRUE(below->isHidden());
    // The press must neither run the action nor start a removal, so both windows are still there
    // afterwards.
    below->Button1->Press();
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(manager->ActiveModalWindowStack.size(), 2u);
}

// --- amount and icon ---

TEST_F(ModalWindows, TheAmountLabelShowsNonNegativeAmounts) {
    struct Case {
        int amount;
        bool shown;
        const char* text;
    };
    // The limit lies between -1 and 0: a zero amount is shown as "0", and just a negative one
    // hides the label.
    const Case cases[] = {{-1, false, ""}, {0, true, "0"}, {1250, true, "1250"}};
    for (const Case& c : cases) {
        // The button form and the information form take the amount through different argument
        // lists, so both are tried.
        for (bool withButtons : {true, false}) {
            SCOPED_TRACE(std::to_string(c.amount) + (withButtons ? " with buttons" : " information"));
            if (withButtons) {
                manager->Message("Sell", "Sell it?", Record("yes"), nullptr, nullptr, ModalWindowType::YesNo, false,
                                 icon, c.amount);
            } else {
                manager->Message("Reward", "You got gold.", false, icon, c.amount);
            }
            ModalWindow* w = Top();
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(Shown(w->AmountText.get()), c.shown);
            if (c.shown) {
                EXPECT_EQ(w->AmountText->text(), c.text);
            }
            // Removing directly empties the stack without stepping frames, so the next round
            // starts from nothing.
            manager->RemoveModalWindow(*w);
        }
    }
}

TEST_F(ModalWindows, AnIconPicksTheIconTemplateAndItsFrame) {
    manager->Message("Plain", "No icon.", Record("yes"), nullptr, nullptr, ModalWindowType::Ok);
    ModalWindow* plain = Top();
    EXPECT_EQ(plain->IconHolder.get(), nullptr) << "the window without an icon";
    manager->RemoveModalWindow(*plain);

    manager->Message("Framed", "Rare.", Record("yes"), nullptr, nullptr, ModalWindowType::Ok, false, icon, 3,
                     otherFrame);
    ModalWindow* framed = Top();
    ASSERT_NE(framed->IconHolder.get(), nullptr);
    EXPECT_EQ(framed->Icon->sprite().get(), icon);
    // A frame passed by the caller wins over the template's default.
    EXPECT_EQ(framed->IconHolder->sprite().get(), otherFrame);
    manager->RemoveModalWindow(*framed);

    manager->Message("Default", "Common.", Record("yes"), nullptr, nullptr, ModalWindowType::Ok, false, icon);
    ASSERT_EQ(Top(), framed) << "pooled";
    // The pooled window still carried otherFrame from its last use, so the default has to be put
    // back when no frame is given.
    EXPECT_EQ(framed->IconHolder->sprite().get(), defaultFrame);
    // Leaves a foreign frame on the window again, this time for the information form to clear.
    framed->ChangeHolderSprite(otherFrame);
    manager->RemoveModalWindow(*framed);

    // The information forms set no frame of their own: the pooled window's last frame goes.
    manager->Message("Reward", "Gold.", true, icon, 10);
    ASSERT_EQ(Top(), framed);
    EXPECT_EQ(framed->IconHolder->sprite().get(), defaultFrame);
    EXPECT_TRUE(Shown(framed->Icon.get()));
    EXPECT_EQ(framed->Icon->sprite().get(), icon);
}

TEST_F(ModalWindows, AnIconHiddenByAnEarlierUseIsShownAgain) {
    manager->Message("Reward", "Gold.", false, icon, 10);
    ModalWindow* w = Top();
    manager->RemoveModalWindow(*w);
    // Shown directly without an icon, the window hides its icon.
    ModalWindow* again = eng::Pool::Spawn(*manager->WindowWithIconPrefab, eng::Vector3::zero());
    // It has to be the same window, or the last check would look at an icon that was never hidden.
    ASSERT_EQ(again, w);
    again->ShowMessage("Plain", "No icon.");
    EXPECT_FALSE(Shown(again->Icon.get()));
    manager->RemoveModalWindow(*again);

    // The icon object was switched off by the use before, so setting its sprite is not enough: it
    // must be switched on again.
    manager->Message("Reward", "Gold.", false, icon, 10);
    ASSERT_EQ(Top(), w);
    EXPECT_TRUE(Shown(w->Icon.get()));
}

TEST_F(ModalWindows, TheHolderColourGoesBackToTheOneItWasMadeWith) {
    manager->Message("Reward", "Gold.", false, icon, 10);
    ModalWindow* w = Top();
    w->ChangeHolderColor(eng::Color::red());
    EXPECT_EQ(w->IconHolder->color(), eng::Color::red());
    // Called without a colour, it restores the one the template's holder was given, not the last
    // one set.
    w->ChangeHolderColor();
    EXPECT_EQ(w->IconHolder->color(), kHolderColor);
}

// --- information windows and the close area ---

TEST_F(ModalWindows, AnInformationWindowHasNoButtonsAndClosesByATapAroundIt) {
    manager->Message("Insufficient Gold", "You don't have enough Gold to upgrade.", true);
    ModalWindow* w = Top();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->buttonLess());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Shown(Slot(*w, i)));
    // The whole row is switched off here, not just its buttons, unlike in a window with a button
    // set.
    EXPECT_FALSE(w->Button1->transform().parent()->gameObject().activeSelf()) << "button row";
    EXPECT_TRUE(w->CloseArea->interactable());
    Frames(4);

    // Goes through the event system instead of calling Press, so it also tests which object
    // receives a tap at that point.
    TapOutside();
    EXPECT_TRUE(w->isHidden());
    // Closing switches the area off at once, so a second tap cannot close the window again.
    EXPECT_FALSE(w->CloseArea->interactable());
    Frames(4);
    EXPECT_TRUE(manager->ActiveModalWindowStack.empty());
    EXPECT_FALSE(PanelUp());
    // The screen button lies under the same point, and the tap must have ended at the window.
    EXPECT_EQ(screenTaps, 0);
}

TEST_F(ModalWindows, AQuestionIsNotClosedByATapAroundIt) {
    Ask(ModalWindowType::YesNo);
    ModalWindow* w = Top();
    EXPECT_FALSE(w->CloseArea->interactable());
    Frames(4);
    TapOutside();
    // Eight frames are 0.2 s, twice the closing time, so a close started by mistake would be
    // finished by now.
    Frames(8);
    EXPECT_FALSE(w->isHidden());
    EXPECT_EQ(manager->ActiveModalWindowStack.size(), 1u);
    EXPECT_EQ(screenTaps, 0);
}

TEST_F(ModalWindows, TheColourFormBehavesAsTheInformationForm) {
    manager->Message("Notice", "Tinted?", eng::Color::red(), true);
    ModalWindow* w = Top();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->buttonLess());
    EXPECT_TRUE(w->CloseArea->interactable());
    // The alpha is the one set in BlackoutColor, whatever colour the caller passed.
    EXPECT_FLOAT_EQ(PanelAlpha(), kBlackoutAlpha);
}

// --- blackout and the panel ---

TEST_F(ModalWindows, AWindowOverADarkenedOneIsDarkenedAndTheOneBelowComesBackDark) {
    manager->Message("A", "Dark.", Record("a"), nullptr, nullptr, ModalWindowType::Ok, true);
    ModalWindow* a = Top();
    Frames(4);
    manager->Message("B", "Light.", Record("b"), nullptr, nullptr, ModalWindowType::Ok, false);
    ModalWindow* b = Top();
    // B asked for no blackout, yet its flag is true: Message takes over the darkness of the window
    // below, so the panel does not brighten while A is covered.
    EXPECT_EQ(manager->blackoutConditionStack(), (std::vector<bool>{true, true}));
    EXPECT_FLOAT_EQ(PanelAlpha(), kBlackoutAlpha);
    EXPECT_TRUE(a->isHidden());
    Frames(4);

    b->Button1->Press();
    Frames(4);
    ASSERT_EQ(manager->ActiveModalWindowStack.size(), 1u);
    EXPECT_EQ(Top(), a);
    EXPECT_FALSE(a->isHidden());
    // The flag of B left together with B, and what remains is A's own.
    EXPECT_EQ(manager->blackoutConditionStack(), std::vector<bool>{true});
    EXPECT_FLOAT_EQ(PanelAlpha(), kBlackoutAlpha);
    // A starts to open again when B leaves and needs four frames to reach full height.
    Frames(4);
    EXPECT_FLOAT_EQ(PanelHeight(*a), 1.0f);
}

TEST_F(ModalWindows, ALightWindowOverALightOneStaysLight) {
    manager->Message("A", "Light.");
    manager->Message("B", "Dark.", true);
    // A light window below does not hold back a dark one above it: B keeps its own true, and the
    // panel follows the top flag.
    EXPECT_EQ(manager->blackoutConditionStack(), (std::vector<bool>{false, true}));
    EXPECT_FLOAT_EQ(PanelAlpha(), kBlackoutAlpha);
    manager->RemoveModalWindow(*Top());
    EXPECT_EQ(manager->blackoutConditionStack(), std::vector<bool>{false});
    // With B gone the top flag is false again, which shows as alpha 0 at once, without a frame in
    // between.
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
}

TEST_F(ModalWindows, ATransparentPanelStillKeepsTapsFromTheScreenBehind) {
    TapOutside();
    EXPECT_EQ(screenTaps, 1) << "the screen takes taps while no window is open";
    manager->Message("Notice", "Light.", Record("ok"), nullptr, nullptr, ModalWindowType::Ok, false);
    EXPECT_TRUE(PanelUp());
    // Active but fully transparent: the panel is there to catch taps, not to be seen.
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    Frames(4);
    TapOutside();
    // A second point near the opposite corner, so that the block is not just a matter of one spot.
    events->Click(eng::Vector2(1900, 1060));
    EXPECT_EQ(screenTaps, 1);

    Top()->Button1->Press();
    Frames(4);
    EXPECT_FALSE(PanelUp());
    TapOutside();
    EXPECT_EQ(screenTaps, 2);
}

// --- stacking while a window is open ---

TEST_F(ModalWindows, AnActionThatOpensAWindowStacksItOverTheClosingOne) {
    // The action opens the notice from inside the press, while the question is only starting to
    // close.
    manager->Message("Sell", "Sell it?", [this] { manager->Message("Sold", "You sold it.", true); }, nullptr,
                     nullptr, ModalWindowType::YesNo, true);
    ModalWindow* question = Top();
    Frames(4);
    question->Button1->Press();
    ModalWindow* notice = Top();
    ASSERT_NE(notice, question);
    EXPECT_TRUE(question->isHidden());
    // The question is hidden for two reasons, being answered and being covered; isRemoving tells
    // that it is to leave and not to come back.
    EXPECT_TRUE(question->isRemoving());
    EXPECT_EQ(manager->ActiveModalWindowStack.size(), 2u);
    EXPECT_EQ(notice->TitleText->text(), "Sold");

    // Three frames are 0.075 s, short of the 0.1 s after which the question is taken off.
    Frames(3);
    EXPECT_EQ(manager->ActiveModalWindowStack.size(), 2u);
    Frames(1);  // 0.1 s after the press the question goes, and the notice opens again
    ASSERT_EQ(manager->ActiveModalWindowStack.size(), 1u);
    EXPECT_EQ(Top(), notice);
    // The removal of the window below makes the notice run its opening again, so its height starts
    // from 0.
    EXPECT_FLOAT_EQ(PanelHeight(*notice), 0.0f);
    EXPECT_TRUE(PanelUp());
    Frames(4);
    EXPECT_FLOAT_EQ(PanelHeight(*notice), 1.0f);
    // Another half second, long enough for a removal aimed at the wrong window to show itself.
    Frames(20);
    EXPECT_EQ(Top(), notice);
    EXPECT_FALSE(notice->isHidden());
}

TEST_F(ModalWindows, AWindowAnsweredAndClosingDoesNotOpenAgain) {
    manager->Message("A", "First.", Record("a"), nullptr, nullptr, ModalWindowType::Ok);
    ModalWindow* a = Top();
    Frames(4);
    a->Button1->Press();
    // One frame, 0.025 s of the 0.1 s closing, so A is still on the stack when B opens over it.
    Frames(1);
    manager->Message("B", "Second.");
    ModalWindow* b = Top();
    manager->RemoveModalWindow(*b);  // gone before A's removal is due
    EXPECT_EQ(Top(), a);
    // Uncovering a window normally opens it again; one that was answered has to stay shut until it
    // is removed.
    EXPECT_TRUE(a->isHidden());
    // Another press during the wait must not record "a" a second time.
    a->Button1->Press();
    Frames(4);
    EXPECT_TRUE(manager->ActiveModalWindowStack.empty());
    EXPECT_FALSE(PanelUp());
    EXPECT_EQ(ran, std::vector<std::string>{"a"});
}

// --- animation in real time ---

TEST_F(ModalWindows, OpenAndCloseAnimateInRealTimeWhileTheGameIsPaused) {
    // With the time scale at zero, scaled time stands still, so any movement below must come from
    // real time.
    eng::Time::SetTimeScale(0.0f);
    manager->Message("Paused", "Still works.", Record("ok"), nullptr, nullptr, ModalWindowType::Ok);
    ModalWindow* w = Top();
    EXPECT_FLOAT_EQ(PanelHeight(*w), 0.0f);
    // Ease-in exponential over 0.1 s: 2^(10p - 10) at p = 0.25, 0.5, 0.75, then 1.
    const float opening[] = {0.0055242717f, 0.03125f, 0.17677670f, 1.0f};
    // At p = 0.5, for example, the exponent is 10 * 0.5 - 10 = -5 and the height 2^-5 = 0.03125.
    for (float expected : opening) {
        Step(kDt);
        EXPECT_NEAR(PanelHeight(*w), expected, 1e-5f);
        // Only the height is animated; the width stays at 1.
        EXPECT_FLOAT_EQ(w->Panel->transform().localScale().x, 1.0f);
    }

    w->Button1->Press();
    // Closing runs the tween library's default (linear) curve back to flat.
    const float closing[] = {0.75f, 0.5f, 0.25f};
    for (float expected : closing) {
        Step(kDt);
        EXPECT_NEAR(PanelHeight(*w), expected, 1e-5f);
        // The window keeps its place on the stack for as long as it is still visibly closing.
        EXPECT_EQ(manager->ActiveModalWindowStack.size(), 1u);
    }
    Step(kDt);  // 0.1 s of real time after the press
    EXPECT_TRUE(manager->ActiveModalWindowStack.empty());
    EXPECT_TRUE(eng::Pool::IsPooled(&w->gameObject()));
    EXPECT_FALSE(PanelUp());
    EXPECT_EQ(ran, std::vector<std::string>{"ok"});
}

TEST_F(ModalWindows, ACoveredWindowIsScaledShutAndOpensAgainWhenUncovered) {
    manager->Message("A", "Below.");
    ModalWindow* a = Top();
    Frames(4);
    manager->Message("B", "Above.");
    ModalWindow* b = Top();
    // The flag and the close area change at once, while the panel needs four frames to scale shut.
    EXPECT_TRUE(a->isHidden());
    EXPECT_FALSE(a->CloseArea->interactable());
    Frames(4);
    EXPECT_FLOAT_EQ(PanelHeight(*a), 0.0f);
    EXPECT_FLOAT_EQ(PanelHeight(*b), 1.0f);

    manager->RemoveModalWindow(*b);
    // Uncovering works the same way round: the window counts as open immediately and its height
    // follows.
    EXPECT_FALSE(a->isHidden());
    EXPECT_TRUE(a->CloseArea->interactable()) << "an information window again";
    Frames(4);
    EXPECT_FLOAT_EQ(PanelHeight(*a), 1.0f);
}

// --- bookkeeping ---

TEST_F(ModalWindows, AWindowIsRegisteredOnceAndUnknownWindowsAreNotRemoved) {
    manager->Message("A", "Once.");
    ModalWindow* a = Top();
    // Adding a window that is already registered must change neither list; the stack and the flags
    // keep one entry each per window.
    manager->AddActiveModalWindow(*a);
    EXPECT_EQ(manager->ActiveModalWindowStack.size(), 1u);
    EXPECT_EQ(manager->blackoutConditionStack().size(), 1u);

    // Spawned but never shown, so it is not on the stack.
    ModalWindow* stray = eng::Pool::Spawn(*manager->WindowPrefab, eng::Vector3::zero());
    manager->RemoveModalWindow(*stray);
    EXPECT_EQ(manager->ActiveModalWindowStack.size(), 1u);
    // Removing an unknown window must not return it to the pool either, since the manager never
    // held it.
    EXPECT_TRUE(eng::Pool::IsSpawned(&stray->gameObject()));
}

TEST_F(ModalWindows, AWindowShownDirectlyGetsAFlagOfItsOwn) {
    manager->Message("A", "Dark.", true);
    ModalWindow* direct = eng::Pool::Spawn(*manager->WindowPrefab, eng::Vector3::zero());
    direct->ShowMessage("Direct", "Not through Message.");
    ASSERT_EQ(manager->ActiveModalWindowStack.size(), 2u);
    // ShowMessage registers the window itself, without taking over the darkness below as Message
    // does. It still needs a flag of its own, or removing it would take the one that belongs to A.
    EXPECT_EQ(manager->blackoutConditionStack(), (std::vector<bool>{true, false}));
    manager->RemoveModalWindow(*direct);
    EXPECT_EQ(manager->blackoutConditionStack(), std::vector<bool>{true});
    manager->RemoveModalWindow(*Top());
    EXPECT_TRUE(manager->blackoutConditionStack().empty());
    EXPECT_FALSE(PanelUp());
}

TEST_F(ModalWindows, WithoutATemplateNothingOpens) {
    // A message without an icon needs this template; the one with an icon is left in place.
    manager->WindowPrefab = nullptr;
    log.Clear();
    manager->Message("Notice", "No template.");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(manager->ActiveModalWindowStack.empty());
    // No flag may remain from the failed attempt, or later windows would be out of step with their
    // flags.
    EXPECT_TRUE(manager->blackoutConditionStack().empty());
    EXPECT_FALSE(PanelUp());
}

TEST_F(ModalWindows, WindowsLostWithTheirSceneTakeThePanelAlong) {
    manager->WindowCanvas = nullptr;  // windows then live in the screen's scene
    manager->Message("Notice", "Left behind.");
    // The window goes with the scene it lived in, without RemoveModalWindow being called for it.
    // The manager is read afterwards, so it has to survive the change.
    ChangeScene("Home");
    // Gives the manager a frame to drop the lost window, its flag and the panel.
    Step(kDt);
    EXPECT_TRUE(manager->ActiveModalWindowStack.empty());
    EXPECT_TRUE(manager->blackoutConditionStack().empty());
    EXPECT_FALSE(PanelUp());
}

}  // namespace
