#pragma once
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {

// Shared reading and writing rules of the saved records:
// - keys are the field names, written in declaration order (callers use ordered_json);
// - enums are their integers, any integer is kept, even one outside the enum's list;
// - floats are written with the shortest text that reads back as the same float;
// - an absent string or record is null;
// - a missing key leaves the field as it was; so does a value of the wrong type, a
//   fraction or an out-of-range number for an integer, with a warning naming the field;
// - an integer written as 5.0 reads as 5; a float beyond float range is clamped to it;
// - a non-finite float is never written: NaN as 0, infinities as the largest float;
// - a null list reads as an empty list; list elements of the wrong type are skipped
//   (with one warning for the list).
// Nothing here throws on bad input: every value is type-checked before it is taken.
//
// Each record names its fields once, in a struct whose static Each(record, f) calls
// f(key, member) in declaration order; WriteRecord and ReadRecord both walk that list.
class JsonField {
public:
    JsonField() = delete;

    // A JSON value for one field.
    template <class J, class T>
    static J Value(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            return J(v);
        } else if constexpr (std::is_enum_v<T>) {
            return J(static_cast<int>(v));
        } else if constexpr (std::is_same_v<T, float>) {
            return J(SingleToDouble(FiniteOrLimit(v)));
        } else if constexpr (std::is_integral_v<T>) {
            return J(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return J(v);
        } else if constexpr (IsOptional<T>::value) {
            return v ? Value<J>(*v) : J(nullptr);
        } else if constexpr (IsSharedPtr<T>::value) {
            return v ? Value<J>(*v) : J(nullptr);
        } else if constexpr (IsVector<T>::value) {
            J array = J::array();
            for (const auto& e : v) array.push_back(Value<J>(e));
            return array;
        } else {
            J j;
            to_json(j, v);  // the record's own writer, found by argument lookup
            return j;
        }
    }

    template <class J, class T>
    static void Write(J& j, const char* key, const T& v) {
        j[key] = Value<J>(v);
    }

    // Why a value was not taken, or nullptr when it was. `partial` is set when a list lost
    // elements or a number was clamped on the way in.
    template <class J, class T>
    static const char* ReadValue(const J& node, T& out, bool* partial = nullptr) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!node.is_boolean()) return kWrongType;
            out = node.template get<bool>();
            return nullptr;
        } else if constexpr (std::is_enum_v<T>) {
            int raw = 0;
            if (const char* why = ReadValue(node, raw)) return why;
            out = static_cast<T>(raw);
            return nullptr;
        } else if constexpr (std::is_same_v<T, float>) {
            if (!node.is_number()) return kWrongType;
            const double d = node.template get<double>();
            if (!std::isfinite(d)) return kOutOfRange;
            // Up to half a step above the largest float still rounds to it (its shortest text
            // reads back a little above it); beyond that the value is clamped.
            constexpr double kMax = std::numeric_limits<float>::max();
            const double limit = kMax + std::ldexp(1.0, 103);
            if (std::fabs(d) >= limit) {
                if (partial) *partial = true;
            } else if (std::fabs(d) < kMax) {
                out = static_cast<float>(d);
                return nullptr;
            }
            out = d > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
            return nullptr;
        } else if constexpr (std::is_same_v<T, int>) {
            if (node.is_number_unsigned()) {
                auto u = node.template get<std::uint64_t>();
                if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return kOutOfRange;
                out = static_cast<int>(u);
                return nullptr;
            }
            if (node.is_number_integer()) {
                auto s = node.template get<std::int64_t>();
                if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max()) return kOutOfRange;
                out = static_cast<int>(s);
                return nullptr;
            }
            if (!node.is_number_float()) return kWrongType;
            // Other writers put whole numbers as 5.0.
            const double d = node.template get<double>();
            if (!std::isfinite(d) || d < static_cast<double>(std::numeric_limits<int>::min()) ||
                d > static_cast<double>(std::numeric_limits<int>::max())) {
                return kOutOfRange;
            }
            if (std::trunc(d) != d) return kFraction;
            out = static_cast<int>(d);
            return nullptr;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!node.is_string()) return kWrongType;
            out = node.template get<std::string>();
            return nullptr;
        } else if constexpr (IsOptional<T>::value) {
            if (node.is_null()) {
                out.reset();
                return nullptr;
            }
            typename T::value_type v{};
            if (const char* why = ReadValue(node, v, partial)) return why;
            out = std::move(v);
            return nullptr;
        } else if constexpr (IsSharedPtr<T>::value) {
            // Inside lists only: a null element is dropped rather than kept as an empty pointer.
            if (!node.is_object()) return kWrongType;
            auto p = std::make_shared<typename T::element_type>();
            if (const char* why = ReadValue(node, *p, partial)) return why;
            out = std::move(p);
            return nullptr;
        } else if constexpr (IsVector<T>::value) {
            if (node.is_null()) {
                out.clear();
                return nullptr;
            }
            if (!node.is_array()) return kWrongType;
            T list;
            list.reserve(node.size());
            for (const auto& e : node) {
                typename T::value_type v{};
                if (ReadValue(e, v, partial) == nullptr) {
                    list.push_back(std::move(v));
                } else if (partial) {
                    *partial = true;
                }
            }
            out = std::move(list);
            return nullptr;
        } else {
            if (!node.is_object()) return kWrongType;
            from_json(node, out);  // the record's own reader, found by argument lookup
            return nullptr;
        }
    }

    // Reads the key when present; a value that is not taken keeps out as it was, with a
    // warning naming the key.
    template <class J, class T>
    static void Read(const J& object, const char* key, T& out) {
        if (!object.is_object()) return;
        auto it = object.find(key);
        if (it == object.end()) return;
        bool partial = false;
        if (const char* why = ReadValue(*it, out, &partial)) {
            eng::Log::Warning(std::string("Saved field '") + key + "' " + why + "; it keeps its value");
        } else if (partial) {
            eng::Log::Warning(std::string("Saved field '") + key + "' held values out of range or of the wrong type; " +
                              "they were clamped or dropped");
        }
    }

    // The record's field list, written in its order into a fresh object.
    template <class Fields, class J, class T>
    static void WriteRecord(J& j, const T& v) {
        j = J::object();
        Fields::Each(v, [&j](const char* key, const auto& member) { Write(j, key, member); });
    }

    template <class Fields, class J, class T>
    static void ReadRecord(const J& j, T& v) {
        Fields::Each(v, [&j](const char* key, auto& member) { Read(j, key, member); });
    }

    // A float that can be written: NaN becomes 0 and the infinities the largest floats.
    static float FiniteOrLimit(float f) {
        if (std::isnan(f)) return 0.0f;
        if (std::isinf(f)) return f > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
        return f;
    }

    // The double whose shortest text is the float's shortest text, so 0.1f is written as 0.1.
    static double SingleToDouble(float f) {
        char buf[64];
        auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
        double d = f;
        std::from_chars(buf, end, d);
        return d;
    }

private:
    static constexpr const char* kWrongType = "has the wrong type";
    static constexpr const char* kOutOfRange = "is out of range";
    static constexpr const char* kFraction = "is not a whole number";

    template <class T> struct IsOptional : std::false_type {};
    template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T> struct IsVector : std::false_type {};
    template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T> struct IsSharedPtr : std::false_type {};
    template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
};

}  // namespace game

// The four JSON functions of a record whose fields are all in its field list.
#define GAME_JSON_RECORD(Type, Fields)                                                                    \
    void to_json(nlohmann::json& j, const Type& v) { ::game::JsonField::WriteRecord<Fields>(j, v); }         \
    void to_json(nlohmann::ordered_json& j, const Type& v) { ::game::JsonField::WriteRecord<Fields>(j, v); } \
    void from_json(const nlohmann::json& j, Type& v) { ::game::JsonField::ReadRecord<Fields>(j, v); }        \
    void from_json(const nlohmann::ordered_json& j, Type& v) { ::game::JsonField::ReadRecord<Fields>(j, v); }
