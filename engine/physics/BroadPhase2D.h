#pragma once
#include <vector>

#include "engine/physics/Geometry2D.h"

namespace eng {

// A uniform grid of boxes kept between steps: a box is filed again only when it moves into
// other cells, so what stands still costs nothing. Cells are hashed into a power-of-two
// table (cells sharing a slot only cost a few extra box tests). Each cell entry carries its
// box, so a query tests what it meets without a look elsewhere. Boxes too large for the
// grid are kept apart and met by every query.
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
        int id;
        Geometry2D::Aabb box;  // the item's box as filed
    };

    static bool RangeOf(const Geometry2D::Aabb& box, float margin, Range& out);
    size_t Slot(int x, int y) const {
        const unsigned h = static_cast<unsigned>(x) * 73856093u ^ static_cast<unsigned>(y) * 19349663u;
        return h & (slots_.size() - 1);
    }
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
    std::vector<std::vector<Entry>> slots_ = std::vector<std::vector<Entry>>(1024);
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
                for (const Entry& e : slots_[Slot(x, y)]) {
                    if (box.Overlaps(e.box, margin) && Take(e.id)) fn(e.id);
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
