#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace eng {

// Numbers read from outside text. Converting a JSON number to a narrower type is undefined
// when it does not fit, so every reader asks here first: none when the value is not a
// number, has a fraction (for integers), or lies outside the type's range. 5.0 reads as 5.
template <class I, class J>
std::optional<I> WholeNumber(const J& j) {
    static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
    if (j.is_number_unsigned()) {
        const auto u = j.template get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return std::nullopt;
        return static_cast<I>(u);
    }
    if (j.is_number_integer()) {
        const auto v = j.template get<std::int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
                return std::nullopt;
            }
        } else {
            if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
                v > static_cast<std::int64_t>(std::numeric_limits<I>::max())) {
                return std::nullopt;
            }
        }
        return static_cast<I>(v);
    }
    if (!j.is_number_float()) return std::nullopt;
    const double d = j.template get<double>();
    if (!std::isfinite(d) || std::trunc(d) != d) return std::nullopt;
    // Below 2^63 and 2^64 exactly: the bounds are compared as doubles that are powers of two.
    const double lo = std::is_unsigned_v<I> ? 0.0 : -std::ldexp(1.0, std::numeric_limits<I>::digits);
    const double hi = std::ldexp(1.0, std::numeric_limits<I>::digits);
    if (d < lo || d >= hi) return std::nullopt;
    return static_cast<I>(d);
}

// A float: none when the value is not a number or lies beyond float range.
template <class J>
std::optional<float> SingleNumber(const J& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.template get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace eng
