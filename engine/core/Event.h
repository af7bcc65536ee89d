#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

// Multicast callbacks held by the announcing object. Listeners are identified by
// object + method so "subscribe when enabled, unsubscribe when disabled" is symmetric.
// A raise calls the listeners present when it began; ones removed meanwhile are skipped,
// and a listener whose object was destroyed is skipped and dropped.
template <class... Args>
class Event {
public:
    struct Connection {
        uint64_t id = 0;
        explicit operator bool() const { return id != 0; }
    };

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T, class C>
        requires std::is_base_of_v<C, T>
    void Add(T* obj, void (C::*method)(Args...)) {
        if (!obj) return;
        Entry e;
        e.id = nextId_++;
        e.obj = static_cast<const void*>(obj);
        e.key = KeyOf(method);
        if constexpr (std::is_base_of_v<Object, T>) e.life = obj->lifeBlock();
        e.fn = [obj, method](Args... args) { (obj->*method)(args...); };
        entries_.push_back(std::move(e));
    }

    Connection Add(std::function<void(Args...)> fn) {
        Entry e;
        e.id = nextId_++;
        e.fn = std::move(fn);
        entries_.push_back(std::move(e));
        return Connection{entries_.back().id};
    }

    // A lambda bound to an object's lifetime: dropped once the object is destroyed.
    Connection Add(const Object& owner, std::function<void(Args...)> fn) {
        Entry e;
        e.id = nextId_++;
        e.life = owner.lifeBlock();
        e.fn = std::move(fn);
        entries_.push_back(std::move(e));
        return Connection{entries_.back().id};
    }

    // Removes the most recently added matching listener.
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    void Remove(T* obj, void (C::*method)(Args...)) {
        auto key = KeyOf(method);
        const void* o = static_cast<const void*>(obj);
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (!it->removed && it->obj == o && it->key == key) {
                MarkRemoved(*it);
                return;
            }
        }
    }

    void Remove(Connection c) {
        for (auto& e : entries_) {
            if (!e.removed && e.id == c.id) {
                MarkRemoved(e);
                return;
            }
        }
    }

    // Marks every listener first and compacts once: compacting inside the walk would free
    // the entries under it.
    void Clear() {
        for (auto& e : entries_) {
            if (e.removed) continue;
            e.removed = true;
            dirty_ = true;
        }
        if (depth_ == 0) Compact();
    }

    bool HasListeners() const {
        for (const auto& e : entries_) {
            if (!e.removed && (!e.life || e.life->alive)) return true;
        }
        return false;
    }
    int ListenerCount() const {
        int n = 0;
        for (const auto& e : entries_) n += (!e.removed && (!e.life || e.life->alive)) ? 1 : 0;
        return n;
    }

    void Raise(Args... args) {
        ++depth_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            Entry& e = entries_[i];  // a deque keeps references valid while listeners are added
            if (e.removed) continue;
            if (e.life && !e.life->alive) {
                MarkRemoved(e);
                continue;
            }
            e.fn(args...);
        }
        if (--depth_ == 0 && dirty_) Compact();
    }
    void operator()(Args... args) { Raise(args...); }

private:
    using Key = std::array<unsigned char, 16>;
    struct Entry {
        uint64_t id = 0;
        const void* obj = nullptr;
        Key key{};
        std::shared_ptr<LifeBlock> life;
        std::function<void(Args...)> fn;
        bool removed = false;
    };

    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member pointer too large");
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }

    void MarkRemoved(Entry& e) {
        if (e.removed) return;
        e.removed = true;
        dirty_ = true;
        if (depth_ == 0) Compact();
    }

    void Compact() {
        if (depth_ != 0) return;
        dirty_ = false;
        std::deque<Entry> kept;
        for (auto& e : entries_) {
            if (!e.removed) kept.push_back(std::move(e));
        }
        entries_.swap(kept);
    }

    std::deque<Entry> entries_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
    bool dirty_ = false;
};

}  // namespace eng
