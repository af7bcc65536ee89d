#pragma once
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace game {

class ExtensionMethods {
public:
    // In-place Fisher-Yates shuffle drawing from the shared eng::Random stream; every
    // order is equally likely.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = eng::Random::Range(0, (n - 1) + 1);  // 0 .. n-1, both included
            n--;
            using std::swap;
            swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }
};

}  // namespace game
