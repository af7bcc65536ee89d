#pragma once
#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

// The live objects a system steps, in the order they were added. Walks go over a snapshot
// of the live entries, so a step may add, remove or destroy anything; dead entries are
// skipped and dropped. Each item knows its slot, so adding, finding and removing one costs
// the same however long the list is: a removal leaves a hole, closed up once holes
// outnumber the items.
template <class T>
class RefList {
public:
    // False when the item is already listed.
    bool Add(T& item) {
        if (Contains(item)) return false;
        at_[&item] = items_.size();
        items_.emplace_back(&item);
        return true;
    }
    // Lists the item first (moving it there when listed already).
    void AddFirst(T& item) {
        Remove(item);
        Compact();
        items_.insert(items_.begin(), Ref<T>(&item));
        Reindex();
    }
    // False when the item was not listed.
    bool Remove(const T& item) {
        const auto it = Find(item);
        if (it == at_.end()) return false;
        Vacate(it);
        return true;
    }
    bool Contains(const T& item) const { return Find(item) != at_.end(); }
    // The live items now, oldest first; dead entries are dropped on the way.
    std::vector<T*> Live() {
        std::vector<T*> out;
        out.reserve(items_.size() - holes_);
        for (size_t i = 0; i < items_.size(); ++i) {
            if (T* t = Alive(i)) out.push_back(t);
        }
        CompactIfSparse();
        return out;
    }
    std::vector<T*> Live() const {
        std::vector<T*> out;
        for (const Ref<T>& r : items_) {
            if (T* t = r.get()) out.push_back(t);
        }
        return out;
    }
    // Calls fn for each item live when the walk began that is still alive when its turn comes.
    template <class F>
    void ForEach(F&& fn) {
        std::vector<Ref<T>> snapshot;
        snapshot.reserve(items_.size() - holes_);
        for (size_t i = 0; i < items_.size(); ++i) {
            if (Alive(i)) snapshot.push_back(items_[i]);
        }
        CompactIfSparse();
        for (const Ref<T>& r : snapshot) {
            if (T* t = r.get()) fn(*t);
        }
    }
    // The first live item that passes pred, or null.
    template <class P>
    T* FindFirst(P&& pred) const {
        for (const Ref<T>& r : items_) {
            if (T* t = r.get(); t && pred(*t)) return t;
        }
        return nullptr;
    }
    // Drops the items pred holds for, and the dead.
    template <class P>
    void RemoveIf(P&& pred) {
        for (size_t i = 0; i < items_.size(); ++i) {
            T* t = Alive(i);
            if (t && pred(*t)) Vacate(at_.find(t));
        }
        CompactIfSparse();
    }
    void Clear() {
        items_.clear();
        at_.clear();
        holes_ = 0;
    }
    // Live items.
    std::size_t size() const {
        return static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(), [](const Ref<T>& r) { return bool(r); }));
    }
    bool empty() const { return std::none_of(items_.begin(), items_.end(), [](const Ref<T>& r) { return bool(r); }); }

private:
    using Index = std::unordered_map<const T*, std::size_t>;

    // The item's entry; an entry whose object died (another may live at its address now) is
    // not it.
    typename Index::const_iterator Find(const T& item) const {
        const auto it = at_.find(&item);
        if (it == at_.end() || items_[it->second].get() != &item) return at_.end();
        return it;
    }
    typename Index::iterator Find(const T& item) {
        auto it = at_.find(&item);
        if (it == at_.end()) return it;
        if (items_[it->second].get() != &item) {  // died unlisted: its slot becomes a hole
            Vacate(it);
            return at_.end();
        }
        return it;
    }
    void Vacate(typename Index::const_iterator it) {
        items_[it->second].reset();
        ++holes_;
        at_.erase(it);
    }
    // The item at slot i, or null (a dead one is turned into a hole).
    T* Alive(std::size_t i) {
        Ref<T>& r = items_[i];
        if (T* t = r.get()) return t;
        if (const T* dead = r.rawPointer()) {
            const auto it = at_.find(dead);
            if (it != at_.end() && it->second == i) {
                Vacate(it);
            } else {
                r.reset();
                ++holes_;
            }
        }
        return nullptr;
    }
    void CompactIfSparse() {
        if (holes_ > 16 && holes_ > items_.size() - holes_) Compact();
    }
    void Compact() {
        std::erase_if(items_, [](const Ref<T>& r) { return !r; });  // holes and the dead
        holes_ = 0;
        Reindex();
    }
    void Reindex() {
        at_.clear();
        for (std::size_t i = 0; i < items_.size(); ++i) at_[items_[i].rawPointer()] = i;
    }

    std::vector<Ref<T>> items_;  // null entries are holes
    Index at_;                   // listed item -> its slot
    std::size_t holes_ = 0;
};

}  // namespace eng
