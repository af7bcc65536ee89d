#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/InlineVector.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

using InlineVectors = eng::testing::RuntimeFixture;

std::vector<int> Items(const InlineVector<int, 3>& v) { return std::vector<int>(v.begin(), v.end()); }

// Past its inline room the list moves to the heap with its order kept; emptied, it starts
// inline again. Writes through [] and back() land in whichever storage holds the items.
TEST_F(InlineVectors, KeepsOrderAcrossTheMoveToTheHeapAndBack) {
    InlineVector<int, 3> v;
    EXPECT_TRUE(v.empty());
    for (int i = 1; i <= 3; ++i) v.push_back(i);
    EXPECT_EQ(Items(v), (std::vector<int>{1, 2, 3}));
    v.push_back(4);
    v.push_back(5);
    EXPECT_EQ(Items(v), (std::vector<int>{1, 2, 3, 4, 5}));
    v[1] = 20;
    v.back() = 50;
    v.pop_back();
    EXPECT_EQ(Items(v), (std::vector<int>{1, 20, 3, 4}));
    while (!v.empty()) v.pop_back();
    v.push_back(7);
    v.push_back(8);
    EXPECT_EQ(Items(v), (std::vector<int>{7, 8}));
    EXPECT_EQ(v.size(), 2u);

    // Copies (as when the array holding lists grows) keep the items in either storage.
    InlineVector<int, 3> big;
    for (int i = 0; i < 6; ++i) big.push_back(i * 10);
    std::vector<InlineVector<int, 3>> lists{v, big};
    lists.reserve(64);
    EXPECT_EQ(Items(lists[0]), (std::vector<int>{7, 8}));
    EXPECT_EQ(Items(lists[1]), (std::vector<int>{0, 10, 20, 30, 40, 50}));
    lists[1].clear();
    EXPECT_TRUE(lists[1].empty());
    lists[1].push_back(9);
    EXPECT_EQ(Items(lists[1]), std::vector<int>{9});

    InlineVector<int, 3> moved(std::move(big));
    EXPECT_EQ(Items(moved), (std::vector<int>{0, 10, 20, 30, 40, 50}));
    EXPECT_TRUE(big.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
}

}  // namespace
