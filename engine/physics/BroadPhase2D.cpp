/*
 * Files boxes by integer id in a grid whose cells share a table of slots, so that nearby items can
 * be found without comparing all of them. Every slot owns a run of entries inside the one vector
 * pool_, and boxes covering too many cells go to large_ instead. Update is the way in: it
 * refreshes an item in place or unfiles and files it again. filedCells_ and holes_ count live
 * entries and abandoned space, and decide when the table grows or the pool is packed.
 */
#include "engine/physics/BroadPhase2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Finds the inclusive cell range a box covers after widening by margin; with cells of size 2, a
// box from 1 to 5 covers cells 0 to 2. On false, out is untouched.
bool BroadPhase2D::RangeOf(const Geometry2D::Aabb& box, float margin, Range& out) {
    const double x0 = std::floor((static_cast<double>(box.minX) - margin) / kCellSize);
    const double y0 = std::floor((static_cast<double>(box.minY) - margin) / kCellSize);
    const double x1 = std::floor((static_cast<double>(box.maxX) + margin) / kCellSize);
    const double y1 = std::floor((static_cast<double>(box.maxY) + margin) / kCellSize);
    // Also false for infinite or NaN boxes, which only the large list can hold.
    if (!(x1 - x0 + 1 <= kMaxCells && y1 - y0 + 1 <= kMaxCells && (x1 - x0 + 1) * (y1 - y0 + 1) <= kMaxCells))
        return false;
    // Keeps the coordinates within what an int can hold, since converting a larger double is
    // undefined.
    if (!(std::fabs(x0) < 1e9 && std::fabs(y0) < 1e9 && std::fabs(x1) < 1e9 && std::fabs(y1) < 1e9)) return false;
    out = Range{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
    return true;
}

// Expects f to be unfiled with range, box and large already set. The in flag goes up first because
// Grow, called below, files again only the items that carry it.
void BroadPhase2D::File(int id, Filed& f) {
    f.in = true;
    if (f.large) {
        // Remembering the position lets Unfile remove the id without searching.
        f.largeAt = large_.size();
        large_.push_back(id);
        return;
    }
    for (int x = f.range.x0; x <= f.range.x1; ++x) {
        for (int y = f.range.y0; y <= f.range.y1; ++y) {
            Push(Slot(x, y), Entry{id, f.box});
            ++filedCells_;
        }
    }
    if (filedCells_ > 2 * slots_.size()) {
        Grow();
    } else if (holes_ > 1024 && holes_ > filedCells_) {
        // Packs only when holes are both numerous and more than the live entries, so the cost of
        // copying stays rare.
        Compact();
    }
}

// Capacity goes 0, 4, 8 and so on, so a run seldom has to move.
void BroadPhase2D::Push(size_t slot, const Entry& e) {
    Run& s = slots_[slot];
    if (s.count == s.cap) {
        const unsigned cap = s.cap == 0 ? 4 : 2 * s.cap;
        if (s.cap > 0 && s.begin + s.cap == pool_.size()) {
            pool_.resize(s.begin + cap);  // the last run grows in place
        } else {
            // The run moves to the end, keeping its order; its old place is a hole.
            const size_t at = pool_.size();
            pool_.resize(at + cap);
            std::copy(pool_.begin() + s.begin, pool_.begin() + s.begin + s.count, pool_.begin() + at);
            holes_ += s.cap;
            s.begin = static_cast<unsigned>(at);
        }
        s.cap = cap;
    }
    pool_[s.begin + s.count++] = e;
}

// Copies the runs one after another into a fresh pool with some room to grow: 10 entries get 10 +
// 5 + 2 = 17 places, an empty run gets none. The reserve covers the sum of these, so the new pool
// is allocated once.
void BroadPhase2D::Compact() {
    std::vector<Entry> pool;
    pool.reserve(filedCells_ + filedCells_ / 2 + 2 * slots_.size());
    for (Run& s : slots_) {
        const size_t at = pool.size();
        pool.insert(pool.end(), pool_.begin() + s.begin, pool_.begin() + s.begin + s.count);
        const unsigned cap = s.count == 0 ? 0 : s.count + s.count / 2 + 2;
        pool.resize(at + cap);
        s.begin = static_cast<unsigned>(at);
        s.cap = cap;
    }
    pool_.swap(pool);
    holes_ = 0;
}

// Walks the cells in f.range, so the range must still be the one used for filing; Update
// overwrites it only afterwards.
void BroadPhase2D::Unfile(int id, Filed& f) {
    if (!f.in) return;
    f.in = false;
    if (f.large) {
        const int last = large_.back();
        large_[f.largeAt] = last;
        // The last id moved into the gap, so its stored position has to follow.
        filed_[static_cast<size_t>(last)].largeAt = f.largeAt;
        large_.pop_back();
        return;
    }
    for (int x = f.range.x0; x <= f.range.x1; ++x) {
        for (int y = f.range.y0; y <= f.range.y1; ++y) {
            Run& s = slots_[Slot(x, y)];
            Entry* first = pool_.data() + s.begin;
            Entry* last = first + s.count;
            Entry* at = std::find_if(first, last, [id](const Entry& e) { return e.id == id; });
            // Each cell removes one entry, matching the one it pushed, even where two cells share
            // a slot.
            if (at == last) continue;
            *at = *(last - 1);  // the last one takes its place
            --s.count;
            --filedCells_;
        }
    }
}

void BroadPhase2D::Grow() {
    // Twice the slots, everything filed again (rare: the table only grows).
    slots_.assign(slots_.size() * 2, Run{});
    pool_.clear();
    holes_ = 0;
    filedCells_ = 0;
    for (size_t i = 0; i < filed_.size(); ++i) {
        Filed& f = filed_[i];
        if (!f.in || f.large) continue;
        for (int x = f.range.x0; x <= f.range.x1; ++x) {
            for (int y = f.range.y0; y <= f.range.y1; ++y) {
                Push(Slot(x, y), Entry{static_cast<int>(i), f.box});
                ++filedCells_;
            }
        }
    }
    // Runs that doubled while being refilled left holes behind, and this squeezes them out.
    Compact();
}

// The id is used as an index, so it must not be negative, and small dense ids keep the arrays
// short.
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
        // large_ holds only ids, so a large item needs no more than the box stored above.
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
            const Run& s = slots_[Slot(x, y)];
            Entry* e = pool_.data() + s.begin;
            for (Entry* end = e + s.count; e != end; ++e) {
                if (e->id == id) e->box = f.box;  // cells sharing a slot list the item once each
            }
        }
    }
}

// Unknown ids are ignored, and a second removal stops at the in flag.
void BroadPhase2D::Remove(int id) {
    if (static_cast<size_t>(id) >= filed_.size()) return;
    Unfile(id, filed_[static_cast<size_t>(id)]);
}

void BroadPhase2D::Clear() {
    filed_.clear();
    seen_.clear();
    // Keeps the number of slots reached so far, so refilling need not grow the table again.
    slots_.assign(slots_.size(), Run{});
    pool_.clear();
    holes_ = 0;
    filedCells_ = 0;
    large_.clear();
}

// Stamps the id with the current query number. An id that was never filed is allowed, and both
// arrays then grow together to stay equally long.
void BroadPhase2D::Skip(int id) {
    if (static_cast<size_t>(id) >= filed_.size()) {
        filed_.resize(static_cast<size_t>(id) + 1);
        seen_.resize(filed_.size(), 0);
    }
    seen_[static_cast<size_t>(id)] = query_;
}

}  // namespace eng
