#include "engine/physics/BroadPhase2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool BroadPhase2D::RangeOf(const Geometry2D::Aabb& box, float margin, Range& out) {
    const double x0 = std::floor((static_cast<double>(box.minX) - margin) / kCellSize);
    const double y0 = std::floor((static_cast<double>(box.minY) - margin) / kCellSize);
    const double x1 = std::floor((static_cast<double>(box.maxX) + margin) / kCellSize);
    const double y1 = std::floor((static_cast<double>(box.maxY) + margin) / kCellSize);
    // Also false for infinite or NaN boxes, which only the large list can hold.
    if (!(x1 - x0 + 1 <= kMaxCells && y1 - y0 + 1 <= kMaxCells && (x1 - x0 + 1) * (y1 - y0 + 1) <= kMaxCells))
        return false;
    if (!(std::fabs(x0) < 1e9 && std::fabs(y0) < 1e9 && std::fabs(x1) < 1e9 && std::fabs(y1) < 1e9)) return false;
    out = Range{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
    return true;
}

unsigned long long BroadPhase2D::CellKey(int x, int y) {
    return (static_cast<unsigned long long>(static_cast<unsigned>(x)) << 32) | static_cast<unsigned>(y);
}

void BroadPhase2D::File(int id, Filed& f) {
    f.in = true;
    if (f.large) {
        f.largeAt = large_.size();
        large_.push_back(id);
        return;
    }
    for (int x = f.range.x0; x <= f.range.x1; ++x) {
        for (int y = f.range.y0; y <= f.range.y1; ++y) cells_[CellKey(x, y)].push_back(id);
    }
}

void BroadPhase2D::Unfile(int id, Filed& f) {
    if (!f.in) return;
    f.in = false;
    if (f.large) {
        const int last = large_.back();
        large_[f.largeAt] = last;
        filed_[static_cast<size_t>(last)].largeAt = f.largeAt;
        large_.pop_back();
        return;
    }
    for (int x = f.range.x0; x <= f.range.x1; ++x) {
        for (int y = f.range.y0; y <= f.range.y1; ++y) {
            auto it = cells_.find(CellKey(x, y));
            if (it == cells_.end()) continue;
            std::vector<int>& cell = it->second;
            auto at = std::find(cell.begin(), cell.end(), id);
            if (at != cell.end()) {
                *at = cell.back();
                cell.pop_back();
            }
            if (cell.empty()) cells_.erase(it);
        }
    }
}

void BroadPhase2D::Update(int id, const Geometry2D::Aabb& box) {
    if (static_cast<size_t>(id) >= filed_.size()) filed_.resize(static_cast<size_t>(id) + 1);
    Filed& f = filed_[static_cast<size_t>(id)];
    Range r;
    const bool large = !RangeOf(box, 0.0f, r);
    if (f.in && f.large == large && (large || f.range == r)) return;  // still in the same cells
    Unfile(id, f);
    f.large = large;
    f.range = r;
    File(id, f);
}

void BroadPhase2D::Remove(int id) {
    if (static_cast<size_t>(id) >= filed_.size()) return;
    Unfile(id, filed_[static_cast<size_t>(id)]);
}

void BroadPhase2D::Clear() {
    filed_.clear();
    cells_.clear();
    large_.clear();
}

void BroadPhase2D::Skip(int id) {
    if (static_cast<size_t>(id) >= filed_.size()) filed_.resize(static_cast<size_t>(id) + 1);
    filed_[static_cast<size_t>(id)].skipped = query_;
}

bool BroadPhase2D::Take(int id) {
    Filed& f = filed_[static_cast<size_t>(id)];
    if (f.skipped == query_) return false;
    f.skipped = query_;
    return true;
}

}  // namespace eng
