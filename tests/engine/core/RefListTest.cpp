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
    EXPECT_FALSE(list.Add(*a));
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"a", "b", "c"}));
    list.AddFirst(*c);
    EXPECT_EQ(Labels(list), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_TRUE(list.Remove(*a));
    EXPECT_FALSE(list.Remove(*a));
    DestroyImmediate(&b->gameObject());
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

}  // namespace
