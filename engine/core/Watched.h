#pragma once

namespace eng {

// How many watched writes happened in this process (starts at 1, only grows).
struct WatchedWrites {
    static inline unsigned long long count = 1;
};

// A plain value whose every write is counted: a system that caches what it read from many
// such values (the physics world's resting colliders) looks at them again only after a write.
// Reads convert implicitly; members are read through ->, so no write can slip past the count.
template <class T>
class Watched {
public:
    Watched() = default;
    Watched(const T& v) : v_(v) {}  // NOLINT: stands in for the plain value
    Watched(const Watched& o) : v_(o.v_) {}
    Watched& operator=(const Watched& o) { return *this = o.v_; }
    Watched& operator=(const T& v) {
        v_ = v;
        ++WatchedWrites::count;
        return *this;
    }

    operator const T&() const { return v_; }  // NOLINT
    const T& get() const { return v_; }
    const T* operator->() const { return &v_; }

    friend bool operator==(const Watched& a, const T& b) { return a.v_ == b; }
    friend bool operator==(const Watched& a, const Watched& b) { return a.v_ == b.v_; }

private:
    T v_{};
};

}  // namespace eng
