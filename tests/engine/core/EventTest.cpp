/*
 * Exercises two ways of calling listeners, Event in code and EventList with stored calls, and
 * delayed calls by method name. Most of the Event tests change the list while a raise is walking
 * it, by removing, adding, clearing or destroying. The rule they hold is that a removed listener
 * is skipped at once, while an added one waits for the next raise. The stored and delayed calls
 * find their methods by name, so they depend on the type registered here.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/reflect/TypeBuilder.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

// Records each value first and then performs the actions that are switched on, so a listener that
// removes itself has still received that value. The source must be set before either removal is
// switched on.
struct Listener : Behaviour {
    Event<int>* source = nullptr;
    std::vector<int> got;
    bool removeSelf = false;
    Listener* removeOther = nullptr;
    bool destroyOwnObject = false;
    void OnValue(int v) {
        got.push_back(v);
        if (removeSelf) source->Remove(this, &Listener::OnValue);
        if (removeOther) source->Remove(removeOther, &Listener::OnValue);
        // The object outlives this call and is gone only at the end of the frame, so the rest of
        // the raise still runs normally.
        if (destroyOwnObject) Destroy(&gameObject());
    }
};

using Events = eng::testing::RuntimeFixture;

TEST_F(Events, ObjectPlusMethodIdentityForAddAndRemove) {
    Event<int> e;
    auto* a = MakeObject("a")->AddComponent<Listener>();
    auto* b = MakeObject("b")->AddComponent<Listener>();
    e.Add(a, &Listener::OnValue);
    e.Add(b, &Listener::OnValue);
    e.Remove(a, &Listener::OnValue);
    e.Raise(1);
    EXPECT_TRUE(a->got.empty());
    EXPECT_EQ(b->got, std::vector<int>{1});
}

TEST_F(Events, RemovalDuringARaiseSkipsTheRemovedAndKeepsTheRest) {
    Event<int> e;
    auto* a = MakeObject("a")->AddComponent<Listener>();
    auto* b = MakeObject("b")->AddComponent<Listener>();
    auto* c = MakeObject("c")->AddComponent<Listener>();
    a->source = b->source = c->source = &e;
    a->removeOther = b;  // a removes b before b's turn
    c->removeSelf = true;
    e.Add(a, &Listener::OnValue);
    e.Add(b, &Listener::OnValue);
    e.Add(c, &Listener::OnValue);
    e.Raise(7);
    EXPECT_EQ(a->got, std::vector<int>{7});
    EXPECT_TRUE(b->got.empty());
    EXPECT_EQ(c->got, std::vector<int>{7});
    e.Raise(8);
    EXPECT_EQ(a->got, (std::vector<int>{7, 8}));
    EXPECT_EQ(c->got, std::vector<int>{7});
    // Only a is left: b was removed by a, and c by itself.
    EXPECT_EQ(e.ListenerCount(), 1);
}

TEST_F(Events, ListenerAddedDuringARaiseWaitsForTheNextOne) {
    Event<int> e;
    std::vector<int> late;
    e.Add([&](int) {
        // On the second raise late is still empty when this runs, so another listener is added. It
        // has to wait, and the one added during the first raise records the single 2.
        if (late.empty()) e.Add([&](int w) { late.push_back(w); });
    });
    e.Raise(1);
    EXPECT_TRUE(late.empty());
    e.Raise(2);
    EXPECT_EQ(late, std::vector<int>{2});
}

TEST_F(Events, DestroyedListenerIsSkippedAndDropped) {
    Event<int> e;
    auto* a = MakeObject("a")->AddComponent<Listener>();
    auto* b = MakeObject("b")->AddComponent<Listener>();
    a->destroyOwnObject = true;
    e.Add(a, &Listener::OnValue);
    e.Add(b, &Listener::OnValue);
    e.Raise(1);
    Step();  // a's object is destroyed at the end of the frame
    e.Raise(2);
    EXPECT_EQ(b->got, (std::vector<int>{1, 2}));
    // The raise after the destruction also drops the dead listener from the count, though nobody
    // called Remove.
    EXPECT_EQ(e.ListenerCount(), 1);
}

TEST_F(Events, LambdaConnectionsRemoveIndividually) {
    Event<> e;
    int x = 0, y = 0;
    auto cx = e.Add([&] { ++x; });
    e.Add([&] { ++y; });
    // A lambda has no object and method to be found by, so the connection returned by Add
    // identifies it.
    e.Remove(cx);
    e.Raise();
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1);
    e.Clear();
    EXPECT_FALSE(e.HasListeners());
}

TEST_F(Events, ClearRemovesEveryListenerOutsideAndInsideARaise) {
    Event<> e;
    int calls = 0;
    for (int i = 0; i < 5; ++i) e.Add([&] { ++calls; });
    e.Clear();
    EXPECT_FALSE(e.HasListeners());
    e.Raise();
    EXPECT_EQ(calls, 0);

    // From inside a raise: the listeners after the clearing one are skipped.
    e.Add([&] {
        ++calls;
        e.Clear();
    });
    // These three come after the clearing listener, so a raise that carried on would leave calls
    // at 4 instead of 1.
    for (int i = 0; i < 3; ++i) e.Add([&] { ++calls; });
    e.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.ListenerCount(), 0);
    // The event must stay usable after being cleared in the middle of a raise.
    e.Add([&] { ++calls; });
    e.Raise();
    EXPECT_EQ(calls, 2);
}

struct Target : Behaviour {
    int calls = 0;
    int lastInt = 0;
    float lastFloat = 0;
    void Ping() { ++calls; }
    void SetNumber(int v) { lastInt = v; }
    void SetSpeed(float v) { lastFloat = v; }
    // Lists the methods that can be called by name. A method left out here could not be reached by
    // the stored calls or by Invoke.
    static void Reflect(TypeBuilder<Target>& t) {
        t.Method("Ping", &Target::Ping).Method("SetNumber", &Target::SetNumber).Method("SetSpeed", &Target::SetSpeed);
    }
};
ENG_REGISTER(Target, eng::Behaviour)

TEST_F(Events, EventListCallsAuthoredCallsThenRunTimeListenersAndKeepsAuthoredOnRemoveAll) {
    GameObject* g = MakeObject("t");
    auto* t = g->AddComponent<Target>();
    EventList<float> onChange;
    // The last field selects the argument: false passes the stored 5, while true passes the value
    // given to Invoke, here 2.5.
    onChange.persistentCalls.push_back(PersistentCall{Ref<Object>(g), "Target", "SetNumber", 5, false});
    onChange.persistentCalls.push_back(PersistentCall{Ref<Object>(g), "Target", "SetSpeed", {}, true});
    std::vector<std::string> order;
    onChange.AddListener([&](float v) { order.push_back("runtime " + std::to_string(static_cast<int>(v))); });
    onChange.Invoke(2.5f);
    EXPECT_EQ(t->lastInt, 5);
    EXPECT_FLOAT_EQ(t->lastFloat, 2.5f);
    EXPECT_EQ(order.size(), 1u);
    onChange.RemoveAllListeners();
    // Reset so that the 5 checked below can only come from the second Invoke.
    t->lastInt = 0;
    onChange.Invoke(1.0f);
    EXPECT_EQ(t->lastInt, 5) << "authored calls stay";
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(Events, AnAuthoredCallSwitchesAGameObjectOnAndOff) {
    GameObject* shown = MakeObject("hazard");
    EventList<> hide;
    // The stored false is what SetActive receives, as this event has no value of its own to pass
    // on.
    hide.persistentCalls.push_back(PersistentCall{Ref<Object>(shown), "", "SetActive", false, false});
    EventList<> show;
    show.persistentCalls.push_back(PersistentCall{Ref<Object>(shown), "", "SetActive", true, false});
    hide.Invoke();
    EXPECT_FALSE(shown->activeSelf());
    show.Invoke();
    EXPECT_TRUE(shown->activeSelf());
}

TEST_F(Events, InvokeCallsARegisteredMethodByNameAfterScaledDelay) {
    auto* t = MakeObject("t")->AddComponent<Target>();
    t->Invoke("Ping", 0.25f);
    EXPECT_TRUE(t->IsInvoking("Ping"));
    // Two frames reach 0.2 s, short of the 0.25 s delay. The third reaches 0.3 s and makes the
    // call.
    RunFor(0.2f, 0.1f);
    EXPECT_EQ(t->calls, 0);
    RunFor(0.1f, 0.1f);
    EXPECT_EQ(t->calls, 1);
    // Without a name this asks about any pending call, so it also shows that the call did not
    // repeat.
    EXPECT_FALSE(t->IsInvoking());
    t->Invoke("Ping", 0.1f);
    t->CancelInvoke();
    RunFor(0.5f, 0.1f);
    EXPECT_EQ(t->calls, 1);
    t->Invoke("Missing", 0.1f);
    // No frame has run since the Invoke, so an unknown name is reported at once and not when the
    // delay ends.
    EXPECT_TRUE(log.ContainsSubstring("Missing couldn't be called"));
}

}  // namespace
