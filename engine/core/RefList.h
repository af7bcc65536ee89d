#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {

// The live objects a system steps, in the order they were added. Walks go over a snapshot
// of the live entries, so a step may add, remove or destroy anything; dead entries are
// skipped and dropped.
template <class T>
class RefList {
public:
    // False when the item is already listed.
    bool Add(T& item) {
        if (Contains(item)) return false;
        items_.emplace_back(&item);
        return true;
    }
    // Lists the item first (moving it there when listed already).
    void AddFirst(T& item) {
        Remove(item);
        items_.insert(items_.begin(), Ref<T>(&item));
    }
    // Also forgets the dead. False when the item was not listed.
    bool Remove(const T& item) {
        const std::size_t before = items_.size();
        bool found = false;
        std::erase_if(items_, [&](const Ref<T>& r) {
            const bool match = r.get() == &item;
            found = found || match;
            return match || !r;
        });
        return found && items_.size() < before;
    }
    bool Contains(const T& item) const {
        return std::any_of(items_.begin(), items_.end(), [&](const Ref<T>& r) { return r.get() == &item; });
    }
    // The live items now, oldest first; dead entries are dropped on the way.
    std::vector<T*> Live() {
        std::erase_if(items_, [](const Ref<T>& r) { return !r; });
        std::vector<T*> out;
        out.reserve(items_.size());
        for (const Ref<T>& r : items_) out.push_back(r.get());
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
        std::erase_if(items_, [](const Ref<T>& r) { return !r; });
        std::vector<Ref<T>> snapshot;
        snapshot.reserve(items_.size());
        for (const Ref<T>& r : items_) {
            if (r) snapshot.push_back(r);
        }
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
        std::erase_if(items_, [&](const Ref<T>& r) { return !r || pred(*r.get()); });
    }
    void Clear() { items_.clear(); }
    // Live items.
    std::size_t size() const {
        return static_cast<std::size_t>(std::count_if(items_.begin(), items_.end(), [](const Ref<T>& r) { return bool(r); }));
    }
    bool empty() const { return std::none_of(items_.begin(), items_.end(), [](const Ref<T>& r) { return bool(r); }); }

private:
    std::vector<Ref<T>> items_;
};

}  // namespace eng
