#include "engine/physics/BroadPhase2D.h"

#include <algorithm>

namespace eng {

void BroadPhase2D::FindPairs(const std::vector<Geometry2D::Aabb>& boxes, float margin,
                             std::vector<std::pair<int, int>>& out) {
    out.clear();
    const int n = static_cast<int>(boxes.size());
    auto less = [&](int a, int b) {
        const float xa = boxes[static_cast<size_t>(a)].minX, xb = boxes[static_cast<size_t>(b)].minX;
        return xa < xb || (xa == xb && a < b);
    };
    if (static_cast<int>(order_.size()) != n) {
        order_.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) order_[static_cast<size_t>(i)] = i;
        std::sort(order_.begin(), order_.end(), less);
    } else {
        // Last step's order is nearly right; give up on insertion when it is not.
        long long moves = 0;
        const long long budget = 8LL * n + 64;
        for (int k = 1; k < n && moves <= budget; ++k) {
            const int v = order_[static_cast<size_t>(k)];
            int m = k - 1;
            while (m >= 0 && less(v, order_[static_cast<size_t>(m)])) {
                order_[static_cast<size_t>(m + 1)] = order_[static_cast<size_t>(m)];
                --m;
                ++moves;
            }
            order_[static_cast<size_t>(m + 1)] = v;
        }
        if (moves > budget) std::sort(order_.begin(), order_.end(), less);
    }
    // The sweep reads the boxes in x order from one contiguous array.
    sorted_.resize(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const Geometry2D::Aabb& b = boxes[static_cast<size_t>(order_[static_cast<size_t>(k)])];
        sorted_[static_cast<size_t>(k)] = Item{b.minX, b.maxX + margin, b.minY, b.maxY, order_[static_cast<size_t>(k)]};
    }
    keys_.clear();
    for (int k = 0; k < n; ++k) {
        const Item& a = sorted_[static_cast<size_t>(k)];
        for (int m = k + 1; m < n; ++m) {
            const Item& b = sorted_[static_cast<size_t>(m)];
            if (b.minX > a.reach) break;
            if (a.minY <= b.maxY + margin && b.minY <= a.maxY + margin) {
                const unsigned lo = static_cast<unsigned>(a.index < b.index ? a.index : b.index);
                const unsigned hi = static_cast<unsigned>(a.index < b.index ? b.index : a.index);
                keys_.push_back((static_cast<unsigned long long>(lo) << 32) | hi);
            }
        }
    }
    std::sort(keys_.begin(), keys_.end());
    out.reserve(keys_.size());
    for (unsigned long long k : keys_) out.emplace_back(static_cast<int>(k >> 32), static_cast<int>(k & 0xffffffffu));
}

}  // namespace eng
