/*
 * Checks RefList through Tick components whose labels make the list's order readable as strings.
 * The tests create objects through the fixture, change the list, and compare Labels, which reads
 * Live(), with an expected order. Between them they mix explicit removal with the destruction of
 * listed objects, both outside and during a walk, since a destroyed item must drop out without a
 * Remove call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RefList.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

class Tick : public Behaviour {
public:
    std::string label;
};

using RefLists = eng::testing::RuntimeFixture;

std::vector<std::string> Labels(RefList<Tick>& list) {
    std::vector<std::string> out;
    for (Tick* t : list.Live()) out.push_back(t->label);
    return out;
}

TEST_F(RefLists, KeepsAddOrderOnceEachAndForgetsTheDead) {
    RefList<Tick> list;
    auto make = [&](const char* label) {
        auto* t = MakeObject(label)->AddComponent<Tick>();
        t->label = label;
        return t;
    };
    Tick* a = make("a");
    Tick* b = make("b");
    Tick* c = make("c");
    EXPECT_TRUE(list.Add(*a));
    EXPECT_TRUE(list.Add(*b));
    EXPECT_TRUE(list.Add(*c));
    // A second Add of a listed item is refused and leaves its place alone: a stays first.
    EXPECT_FALSE(list.Add(*a));
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"a", "b", "c"}));
    // AddFirst on an item already listed moves it instead of listing it twice: a, b, c becomes c,
    // a, b.
    list.AddFirst(*c);
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_TRUE(list.Remove(*a));
    EXPECT_FALSE(list.Remove(*a));
    DestroyImmediate(&b->gameObject());
    // b died while still listed and a was removed above, so size() must leave out dead items too
    // and count c alone.
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"c"}));
    list.RemoveIf([](const Tick& t) { return t.label == "c"; });
    EXPECT_TRUE(list.empty());
}

TEST_F(RefLists, AWalkSurvivesAddingAndDestroyingDuringIt) {
    RefList<Tick> list;
    std::vector<Tick*> ticks;
    for (const char* label : {"a", "b", "c"}) {
        auto* t = MakeObject(label)->AddComponent<Tick>();
        t->label = label;
        list.Add(*t);
        ticks.push_back(t);
    }
    std::vector<std::string> walked;
    list.ForEach([&](Tick& t) {
        walked.push_back(t.label);
        if (t.label == "a") {
            DestroyImmediate(&ticks[1]->gameObject());  // b dies before its turn
            auto* d = MakeObject("d")->AddComponent<Tick>();
            d->label = "d";
            list.Add(*d);  // joins the next walk
        }
    });
    EXPECT_EQ(walked, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(list.FindFirst([](const Tick& t) { return t.label == "c"; }), ticks[2]);
    EXPECT_EQ(list.FindFirst([](const Tick& t) { return t.label == "z"; }), nullptr);
}

TEST_F(RefLists, ManyRemovalsKeepTheOrderOfTheRest) {
    // Removals leave holes that are closed up later: the order and the lookups must survive
    // both, and an item listed again goes to the end.
    RefList<Tick> list;
    std::vector<Tick*> ticks;
    for (int i = 0; i < 100; ++i) {
        auto* t = MakeObject("t")->AddComponent<Tick>();
        t->label = std::to_string(i);
        list.Add(*t);
        ticks.push_back(t);
    }
    for (int i = 0; i < 100; ++i) {
        // Takes out 66 of the 100 items one by one and leaves the 34 multiples of 3, which spreads
        // the holes over the whole list.
        if (i % 3 != 0) {
            EXPECT_TRUE(list.Remove(*ticks[static_cast<size_t>(i)]));
        }
    }
    DestroyImmediate(&ticks[3]->gameObject());  // dies listed
    std::vector<std::string> expected;
    for (int i = 0; i < 100; i += 3) {
        if (i != 3) expected.push_back(std::to_string(i));
    }
    EXPECT_EQ(Labels(list), expected);
    EXPECT_EQ(list.size(), expected.size());
    EXPECT_FALSE(list.Contains(*ticks[1]));
    EXPECT_TRUE(list.Contains(*ticks[99]));
    // Item 1 was removed above, so Add takes it again, at the end; 99 is still listed and is
    // refused.
    EXPECT_TRUE(list.Add(*ticks[1]));
    EXPECT_FALSE(list.Add(*ticks[99]));
    expected.push_back("1");
    EXPECT_EQ(Labels(list), expected);
    EXPECT_TRUE(list.Remove(*ticks[0]));
    list.AddFirst(*ticks[1]);
    // The list was 0, 6, 9, ..., 99, 1. Taking out 0 and moving 1 to the front gives 1, 6, 9, ...,
    // 99, which these three edits mirror.
    expected.erase(expected.begin());
    expected.pop_back();
    expected.insert(expected.begin(), "1");
    EXPECT_EQ(Labels(list), expected);
    EXPECT_TRUE(list.Remove(*ticks[99]));
    EXPECT_TRUE(list.Remove(*ticks[1]));
    EXPECT_FALSE(list.Contains(*ticks[1]));
}

}  // namespace
