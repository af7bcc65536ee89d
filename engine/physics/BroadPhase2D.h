#pragma once
#include <vector>

#include "engine/physics/Geometry2D.h"

namespace eng {

// A uniform grid of boxes kept between steps: a box is filed again only when it moves into
// other cells, so what stands still costs nothing. Cells are hashed into a power-of-two
// table (cells sharing a slot only cost a few extra box tests), two by two, so the cells of
// one query sit side by side. Each cell entry carries its box, so a query tests what it
// meets without a look elsewhere. The slots' entries share one array, each slot a run with
// room to grow. Boxes too large for the grid are kept apart and met by every query.
class BroadPhase2D {
public:
    static constexpr float kCellSize = 2.0f;
    static constexpr long long kMaxCells = 256;

    // Files (or re-files) the box of item `id` (a small index, reused after Remove).
    void Update(int id, const Geometry2D::Aabb& box);
    void Remove(int id);
    void Clear();

    // Calls fn(other) once for every filed item whose box overlaps the box grown by margin
    // (Aabb::Overlaps), in the order the cells list them, then the large items; items passed
    // to Skip since the last query are left out (the asker and what it already pairs with).
    // fn must not file or remove items.
    void Skip(int id);
    template <class Fn>
    void Query(int self, const Geometry2D::Aabb& box, float margin, Fn&& fn);

private:
    struct Range {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        bool operator==(const Range&) const = default;
    };
    struct Filed {
        bool in = false;
        bool large = false;
        Range range;
        size_t largeAt = 0;  // position in large_
        Geometry2D::Aabb box;
    };
    struct Entry {
        int id = -1;
        Geometry2D::Aabb box;  // the item's box as filed
    };
    // A slot's run in pool_: count entries used of cap.
    struct Run {
        unsigned begin = 0, count = 0, cap = 0;
    };

    static bool RangeOf(const Geometry2D::Aabb& box, float margin, Range& out);
    size_t Slot(int x, int y) const {
        const unsigned ux = static_cast<unsigned>(x), uy = static_cast<unsigned>(y);
        const unsigned h = (ux >> 1) * 73856093u ^ (uy >> 1) * 19349663u;
        return ((h << 2) | (ux & 1u) << 1 | (uy & 1u)) & (slots_.size() - 1);
    }
    void Push(size_t slot, const Entry& e);
    // Lays the runs out again in slot order, each with room to grow.
    void Compact();
    void Grow();
    void File(int id, Filed& f);
    void Unfile(int id, Filed& f);
    // The same cells, a new box: their entries are brought up to date.
    void Rebox(int id, Filed& f);
    // False when already met in this query.
    bool Take(int id) {
        unsigned& seen = seen_[static_cast<size_t>(id)];
        if (seen == query_) return false;
        seen = query_;
        return true;
    }

    std::vector<Filed> filed_;
    std::vector<unsigned> seen_;  // by item: the query that met it last (apart, to stay small)
    std::vector<Run> slots_ = std::vector<Run>(1024);
    std::vector<Entry> pool_;
    size_t holes_ = 0;       // pool entries no slot owns (left by runs that moved to grow)
    size_t filedCells_ = 0;  // entries over all slots
    std::vector<int> large_;
    unsigned query_ = 1;
};

template <class Fn>
void BroadPhase2D::Query(int self, const Geometry2D::Aabb& box, float margin, Fn&& fn) {
    Skip(self);
    Range r;
    if (!RangeOf(box, margin, r)) {
        // A large box meets everything that is filed.
        for (size_t i = 0; i < filed_.size(); ++i) {
            if (filed_[i].in && box.Overlaps(filed_[i].box, margin) && Take(static_cast<int>(i)))
                fn(static_cast<int>(i));
        }
    } else {
        for (int x = r.x0; x <= r.x1; ++x) {
            for (int y = r.y0; y <= r.y1; ++y) {
                const Run& s = slots_[Slot(x, y)];
                const Entry* e = pool_.data() + s.begin;
                for (const Entry* end = e + s.count; e != end; ++e) {
                    if (box.Overlaps(e->box, margin) && Take(e->id)) fn(e->id);
                }
            }
        }
        for (size_t i = 0; i < large_.size(); ++i) {
            const int other = large_[i];
            if (box.Overlaps(filed_[static_cast<size_t>(other)].box, margin) && Take(other)) fn(other);
        }
    }
    ++query_;
}

}  // namespace eng
