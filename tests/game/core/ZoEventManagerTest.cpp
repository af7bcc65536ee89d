/*
 * Pins down how the static event manager delivers events by type: the order of calls, one entry
 * per listener, nested raises, and listeners that come, go or die while a raise is walking the
 * list. Recorders of one test write into one shared list of calls, and their optional actions
 * change the subscriptions or raise again from inside a call. The expected lists therefore show
 * both who was called and in which order the raises interleave. Subscriptions are static, so the
 * fixture clears them before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <typeindex>
#include <vector>

#include "game/core/EventRegister.h"
#include "game/core/GameplayEvent.h"
#include "game/core/TestReset.h"
#include "game/core/ZoEventManager.h"

namespace {

using game::EventRegister;
using game::GameplayEvent;
using game::GameplayEventTypes;
using game::ZoEventManager;

// A second event type, a plain struct without a base class. Its amount lets a test see that the
// value itself arrived.
struct DamageEvent {
    int amount = 0;
};

// Adding, removing and raising take the event type as a template argument or from the value, while
// the queries take a type_index; these are the matching keys.
const std::type_index kGameplay(typeid(GameplayEvent));
const std::type_index kDamage(typeid(DamageEvent));

std::string PhaseName(GameplayEventTypes t) {
    switch (t) {
        case GameplayEventTypes::PrepareBattle: return "PrepareBattle";
        case GameplayEventTypes::InBattle: return "InBattle";
        case GameplayEventTypes::Pause: return "Pause";
        case GameplayEventTypes::UnPause: return "UnPause";
    }
    // Reached only by a value outside the enumerators; the mark would then show up in the compared
    // list.
    return "?";
}

// Writes "<name>:<phase>" for every call and runs an optional action after.
class Recorder : public game::ZoEventListener<GameplayEvent> {
public:
    // Holds the list by reference, so the list must outlive the recorder. The fixture owns it, and
    // the recorders are locals of the test bodies.
    Recorder(std::string n, std::vector<std::string>& calls) : name(std::move(n)), calls_(calls) {}
    void OnZoEvent(GameplayEvent e) override {
        // Written before the action runs, so an action can read calls.back() to learn which of its
        // own calls it is in.
        calls_.push_back(name + ":" + PhaseName(e.EventType));
        e.EventType = GameplayEventTypes::PrepareBattle;  // a listener's copy is its own
        if (action) action();
    }
    std::string name;
    std::function<void()> action;

private:
    std::vector<std::string>& calls_;
};

// Listens to two event types at once.
class TwoKinds : public game::ZoEventListener<GameplayEvent>, public game::ZoEventListener<DamageEvent> {
public:
    void OnZoEvent(GameplayEvent) override { phases++; }
    void OnZoEvent(DamageEvent d) override { damage += d.amount; }
    int phases = 0;
    int damage = 0;
};

// The reset in the constructor removes what earlier tests left behind, and the one in the
// destructor leaves nothing for later ones.
class ZoEventManagerTest : public testing::Test {
protected:
    ZoEventManagerTest() { game::TestReset::All(); }
    ~ZoEventManagerTest() override { game::TestReset::All(); }
    std::unique_ptr<Recorder> Make(const std::string& name) { return std::make_unique<Recorder>(name, calls); }
    std::vector<std::string> calls;
};

// B is registered before A, so a walk sorted by name would not pass.
TEST_F(ZoEventManagerTest, ListenersAreCalledInRegistrationOrder) {
    auto b = Make("B");
    auto a = Make("A");
    EventRegister::ZoEventStartListening<GameplayEvent>(*b);
    EventRegister::ZoEventStartListening<GameplayEvent>(*a);
    GameplayEvent::Trigger(GameplayEventTypes::Pause);
    EXPECT_EQ(calls, (std::vector<std::string>{"B:Pause", "A:Pause"}));
}

// Both directions are checked: a damage event leaves the phase recorder alone, and a phase event
// leaves the two-type listener alone because it was added for damage only.
TEST_F(ZoEventManagerTest, OtherEventTypesAreNotCalled) {
    auto a = Make("A");
    TwoKinds both;
    ZoEventManager::AddListener<GameplayEvent>(*a);
    ZoEventManager::AddListener<DamageEvent>(both);
    ZoEventManager::TriggerEvent(DamageEvent{7});
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(both.damage, 7);
    EXPECT_EQ(both.phases, 0);
    GameplayEvent::Trigger(GameplayEventTypes::Pause);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Pause"}));
    EXPECT_EQ(both.phases, 0);
}

TEST_F(ZoEventManagerTest, AListenerOfTwoTypesIsKeptPerType) {
    TwoKinds both;
    ZoEventManager::AddListener<GameplayEvent>(both);
    ZoEventManager::AddListener<DamageEvent>(both);
    ZoEventManager::RemoveListener<GameplayEvent>(both);
    EXPECT_FALSE(ZoEventManager::HasEntry(kGameplay));
    // The object has two listener bases at different addresses. The cast picks the base that was
    // registered for damage; the address of the other would not be found.
    EXPECT_TRUE(ZoEventManager::SubscriptionExists(kDamage, &static_cast<game::ZoEventListener<DamageEvent>&>(both)));
    ZoEventManager::TriggerEvent(DamageEvent{2});
    GameplayEvent::Trigger(GameplayEventTypes::Pause);
    EXPECT_EQ(both.damage, 2);
    EXPECT_EQ(both.phases, 0);
}

// The second registration is ignored rather than counted, so one removal is enough. When the last
// listener of a type goes, the entry for the type goes with it.
TEST_F(ZoEventManagerTest, RegisteringTwiceKeepsOneAndOneRemovalLeavesNoKey) {
    auto a = Make("A");
    EventRegister::ZoEventStartListening<GameplayEvent>(*a);
    EventRegister::ZoEventStartListening<GameplayEvent>(*a);
    EXPECT_EQ(ZoEventManager::ListenerCount(kGameplay), 1);
    EXPECT_TRUE(ZoEventManager::SubscriptionExists(kGameplay, a.get()));
    GameplayEvent::Trigger(GameplayEventTypes::Pause);
    EXPECT_EQ(calls.size(), 1u);

    EventRegister::ZoEventStopListening<GameplayEvent>(*a);
    EXPECT_FALSE(ZoEventManager::SubscriptionExists(kGameplay, a.get()));
    EXPECT_FALSE(ZoEventManager::HasEntry(kGameplay));
    GameplayEvent::Trigger(GameplayEventTypes::Pause);
    EXPECT_EQ(calls.size(), 1u);
}

// Neither a raise nor a removal may create an empty entry for a type nobody listens to.
TEST_F(ZoEventManagerTest, RaisingOrRemovingWithoutListenersChangesNothing) {
    auto a = Make("A");
    GameplayEvent::Trigger(GameplayEventTypes::Pause);
    ZoEventManager::RemoveListener<GameplayEvent>(*a);
    EXPECT_FALSE(ZoEventManager::HasEntry(kGameplay));
    EXPECT_FALSE(ZoEventManager::SubscriptionExists(kGameplay, a.get()));
    EXPECT_TRUE(calls.empty());
}

TEST_F(ZoEventManagerTest, UnPauseRaisesTheRememberedPhaseNested) {
    // A stands for the game manager: on UnPause it raises the phase it remembers.
    auto a = Make("A");
    auto b = Make("B");
    a->action = [&] {
        // The check on the last call ends the recursion: the nested raise runs this same action
        // again, finds "A:InBattle" and raises nothing.
        if (calls.back() == "A:UnPause") GameplayEvent::Trigger(GameplayEventTypes::InBattle);
    };
    ZoEventManager::AddListener<GameplayEvent>(*a);
    ZoEventManager::AddListener<GameplayEvent>(*b);
    GameplayEvent::Trigger(GameplayEventTypes::UnPause);
    // The nested raise runs to its end first; the outer walk goes on with its own value.
    EXPECT_EQ(calls, (std::vector<std::string>{"A:UnPause", "A:InBattle", "B:InBattle", "B:UnPause"}));
}

// The walk goes over the live list, so a listener appended while A is being called is reached at
// the end of the same raise.
TEST_F(ZoEventManagerTest, AListenerAddedDuringARaiseIsCalledInIt) {
    auto a = Make("A");
    auto b = Make("B");
    auto late = Make("Late");
    a->action = [&] { ZoEventManager::AddListener<GameplayEvent>(*late); };
    ZoEventManager::AddListener<GameplayEvent>(*a);
    ZoEventManager::AddListener<GameplayEvent>(*b);
    GameplayEvent::Trigger(GameplayEventTypes::Pause);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Pause", "B:Pause", "Late:Pause"}));
}

// One removal made from inside a raise, with the calls expected in that raise and in the next one.
// The indexes refer to A, B and C in registration order.
struct RemovalCase {
    const char* name;
    int remover;  // index of the listener that removes
    int removed;  // index of the listener it removes
    std::vector<std::string> firstRaise;
    std::vector<std::string> secondRaise;
};
// Lets the test framework print a case by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& os, const RemovalCase& c) { return os << c.name; }

class ZoEventRemovalTest : public ZoEventManagerTest, public testing::WithParamInterface<RemovalCase> {};

// Removing an entry at or before the current position moves the later ones down by one. When B at
// index 1 removes A at index 0, C slides from 2 to 1; a walk that simply went on to index 2 would
// end without calling C.
TEST_P(ZoEventRemovalTest, RemovalDuringARaiseSkipsNoOtherListener) {
    const RemovalCase& c = GetParam();
    std::vector<std::unique_ptr<Recorder>> ls;
    for (const char* n : {"A", "B", "C"}) ls.push_back(Make(n));
    Recorder* removed = ls[static_cast<size_t>(c.removed)].get();
    bool done = false;
    ls[static_cast<size_t>(c.remover)]->action = [&] {
        // The removal happens in the first raise only, so the second one just shows the list that
        // was left.
        if (done) return;
        done = true;
        ZoEventManager::RemoveListener<GameplayEvent>(*removed);
    };
    for (auto& l : ls) ZoEventManager::AddListener<GameplayEvent>(*l);

    GameplayEvent::Trigger(GameplayEventTypes::Pause);
    EXPECT_EQ(calls, c.firstRaise);
    calls.clear();
    GameplayEvent::Trigger(GameplayEventTypes::Pause);
    EXPECT_EQ(calls, c.secondRaise);
}

// A removed listener that was still to come is not called any more: with A removing C the first
// raise ends after B. The last argument turns the case names into test names, which may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZoEventRemovalTest,
    testing::Values(RemovalCase{"itself", 0, 0, {"A:Pause", "B:Pause", "C:Pause"}, {"B:Pause", "C:Pause"}},
                    RemovalCase{"anEarlierOne", 1, 0, {"A:Pause", "B:Pause", "C:Pause"}, {"B:Pause", "C:Pause"}},
                    RemovalCase{"aLaterOne", 0, 2, {"A:Pause", "B:Pause"}, {"A:Pause", "B:Pause"}},
                    RemovalCase{"theLastItself", 2, 2, {"A:Pause", "B:Pause", "C:Pause"}, {"A:Pause", "B:Pause"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A removes itself in the inner raise while the outer walk still stands on it. The list shrinks to
// B and C, so the outer walk has to be moved back too, or it would skip B. When control returns to
// A's outer action the last call is "C:InBattle", so the second condition does not hold there.
TEST_F(ZoEventManagerTest, RemovalInsideANestedRaiseKeepsTheOuterWalkInPlace) {
    auto a = Make("A");
    auto b = Make("B");
    auto c = Make("C");
    a->action = [&] {
        if (calls.back() == "A:UnPause") GameplayEvent::Trigger(GameplayEventTypes::InBattle);
        if (calls.back() == "A:InBattle") ZoEventManager::RemoveListener<GameplayEvent>(*a);
    };
    for (Recorder* l : {a.get(), b.get(), c.get()}) ZoEventManager::AddListener<GameplayEvent>(*l);
    GameplayEvent::Trigger(GameplayEventTypes::UnPause);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:UnPause", "A:InBattle", "B:InBattle", "C:InBattle", "B:UnPause",
                                               "C:UnPause"}));
}

// The entry for the type disappears while its list is being walked; the raise must notice this and
// stop instead of reading on.
TEST_F(ZoEventManagerTest, RemovingTheLastListenerDuringARaiseEndsIt) {
    auto a = Make("A");
    a->action = [&] { ZoEventManager::RemoveListener<GameplayEvent>(*a); };
    ZoEventManager::AddListener<GameplayEvent>(*a);
    GameplayEvent::Trigger(GameplayEventTypes::Pause);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Pause"}));
    EXPECT_FALSE(ZoEventManager::HasEntry(kGameplay));
}

// The recorder does not unsubscribe by hand; its destruction does that.
TEST_F(ZoEventManagerTest, ADestroyedListenerIsDropped) {
    auto a = Make("A");
    auto b = Make("B");
    ZoEventManager::AddListener<GameplayEvent>(*a);
    ZoEventManager::AddListener<GameplayEvent>(*b);
    // Taken before the reset, because afterwards the address can no longer be asked for. It is
    // only compared, never dereferenced.
    const game::ZoEventListenerBase* gone = a.get();
    a.reset();
    EXPECT_FALSE(ZoEventManager::SubscriptionExists(kGameplay, gone));
    GameplayEvent::Trigger(GameplayEventTypes::Pause);
    EXPECT_EQ(calls, (std::vector<std::string>{"B:Pause"}));
}

// Destroying B while A is being called acts like a removal of a later entry: B is skipped and C,
// now one place earlier, still gets its call.
TEST_F(ZoEventManagerTest, AListenerDestroyedDuringARaiseIsNotCalled) {
    auto a = Make("A");
    auto b = Make("B");
    auto c = Make("C");
    a->action = [&] { b.reset(); };
    for (Recorder* l : {a.get(), b.get(), c.get()}) ZoEventManager::AddListener<GameplayEvent>(*l);
    GameplayEvent::Trigger(GameplayEventTypes::Pause);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:Pause", "C:Pause"}));
}

// The listener is still alive here, so it is the reset that cuts it off, and its later destruction
// has to cope with having no subscription.
TEST_F(ZoEventManagerTest, ResetForTestsForgetsEverySubscription) {
    auto a = Make("A");
    ZoEventManager::AddListener<GameplayEvent>(*a);
    ZoEventManager::ResetForTests();
    EXPECT_FALSE(ZoEventManager::HasEntry(kGameplay));
    GameplayEvent::Trigger(GameplayEventTypes::Pause);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
