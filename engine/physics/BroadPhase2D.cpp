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

void BroadPhase2D::File(int id, Filed& f) {
    f.in = true;
    if (f.large) {
        f.largeAt = large_.size();
        large_.push_back(id);
        return;
    }
    for (int x = f.range.x0; x <= f.range.x1; ++x) {
        for (int y = f.range.y0; y <= f.range.y1; ++y) {
            slots_[Slot(x, y)].push_back(Entry{id, f.box});
            ++filedCells_;
        }
    }
    if (filedCells_ > 2 * slots_.size()) Grow();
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
            std::vector<Entry>& slot = slots_[Slot(x, y)];
            auto at = std::find_if(slot.begin(), slot.end(), [id](const Entry& e) { return e.id == id; });
            if (at == slot.end()) continue;
            *at = slot.back();
            slot.pop_back();
            --filedCells_;
        }
    }
}

void BroadPhase2D::Grow() {
    // Twice the slots, everything filed again (rare: the table only grows).
    std::vector<std::vector<Entry>> old(slots_.size() * 2);
    old.swap(slots_);
    filedCells_ = 0;
    for (size_t i = 0; i < filed_.size(); ++i) {
        Filed& f = filed_[i];
        if (!f.in || f.large) continue;
        for (int x = f.range.x0; x <= f.range.x1; ++x) {
            for (int y = f.range.y0; y <= f.range.y1; ++y) {
                slots_[Slot(x, y)].push_back(Entry{static_cast<int>(i), f.box});
                ++filedCells_;
            }
        }
    }
}

void BroadPhase2D::Update(int id, const Geometry2D::Aabb& box) {
    if (static_cast<size_t>(id) >= filed_.size()) {
        filed_.resize(static_cast<size_t>(id) + 1);
        seen_.resize(filed_.size(), 0);
    }
    Filed& f = filed_[static_cast<size_t>(id)];
    Range r;
    const bool large = !RangeOf(box, 0.0f, r);
    if (f.in && f.large == large && (large || f.range == r)) {  // still in the same cells
        f.box = box;
        if (!large) Rebox(id, f);
        return;
    }
    Unfile(id, f);
    f.large = large;
    f.range = r;
    f.box = box;
    File(id, f);
}

void BroadPhase2D::Rebox(int id, Filed& f) {
    for (int x = f.range.x0; x <= f.range.x1; ++x) {
        for (int y = f.range.y0; y <= f.range.y1; ++y) {
            for (Entry& e : slots_[Slot(x, y)]) {
                if (e.id == id) e.box = f.box;  // cells sharing a slot list the item once each
            }
        }
    }
}

void BroadPhase2D::Remove(int id) {
    if (static_cast<size_t>(id) >= filed_.size()) return;
    Unfile(id, filed_[static_cast<size_t>(id)]);
}

void BroadPhase2D::Clear() {
    filed_.clear();
    seen_.clear();
    for (auto& slot : slots_) slot.clear();
    filedCells_ = 0;
    large_.clear();
}

void BroadPhase2D::Skip(int id) {
    if (static_cast<size_t>(id) >= filed_.size()) {
        filed_.resize(static_cast<size_t>(id) + 1);
        seen_.resize(filed_.size(), 0);
    }
    seen_[static_cast<size_t>(id)] = query_;
}

}  // namespace eng
