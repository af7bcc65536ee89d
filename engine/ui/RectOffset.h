#pragma once

namespace eng {

template <class T>
class TypeBuilder;

// Padding inside a layout rectangle, in canvas units.
struct RectOffset {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr RectOffset() = default;
    constexpr RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }

    static void Reflect(TypeBuilder<RectOffset>& t);
};

}  // namespace eng
