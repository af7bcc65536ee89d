#pragma once
#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

// A list whose first N items live inside it: short lists held in a big array cost no
// separate block, so walking one costs no extra cache miss. Longer lists move to the heap
// (and back once emptied). For small trivially copyable items.
template <class T, size_t N>
class InlineVector {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    InlineVector() = default;
    InlineVector(const InlineVector&) = default;
    InlineVector& operator=(const InlineVector&) = default;
    // The source is left empty, not half moved.
    InlineVector(InlineVector&& o) noexcept { *this = std::move(o); }
    InlineVector& operator=(InlineVector&& o) noexcept {
        if (this == &o) return *this;
        std::copy(o.small_, o.small_ + N, small_);
        size_ = o.size_;
        heap_ = std::move(o.heap_);
        o.size_ = 0;
        o.heap_.clear();
        return *this;
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T& back() { return data()[size_ - 1]; }

    void push_back(const T& v) {
        if (heap_.empty() && size_ < N) {
            small_[size_++] = v;
            return;
        }
        if (heap_.empty()) heap_.assign(small_, small_ + size_);
        heap_.push_back(v);
        ++size_;
    }
    void pop_back() {
        --size_;
        if (!heap_.empty()) {
            heap_.pop_back();
            if (heap_.empty()) heap_.shrink_to_fit();
        }
    }
    void clear() {
        size_ = 0;
        heap_.clear();
        heap_.shrink_to_fit();
    }

private:
    T* data() { return heap_.empty() ? small_ : heap_.data(); }
    const T* data() const { return heap_.empty() ? small_ : heap_.data(); }

    T small_[N] = {};
    size_t size_ = 0;
    std::vector<T> heap_;  // all items while the list is longer than N
};

}  // namespace eng
