#pragma once
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace game {

// Shared reading and writing rules of the saved records:
// - keys are the field names, written in declaration order (callers use ordered_json);
// - enums are their integers, any integer is kept, even one outside the enum's list;
// - floats are written with the shortest text that reads back as the same float;
// - an absent string or record is null;
// - a missing key, or a value of the wrong type, leaves the field as it was;
// - a null list reads as an empty list; list elements of the wrong type are skipped.
// Nothing here throws on bad input: every value is type-checked before it is taken.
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
            return J(SingleToDouble(v));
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

    // Reads one value into out; false (out untouched) when the value has the wrong type.
    template <class J, class T>
    static bool ReadValue(const J& node, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!node.is_boolean()) return false;
            out = node.template get<bool>();
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            int raw = 0;
            if (!ReadValue(node, raw)) return false;
            out = static_cast<T>(raw);
            return true;
        } else if constexpr (std::is_same_v<T, float>) {
            if (!node.is_number()) return false;
            out = static_cast<float>(node.template get<double>());
            return true;
        } else if constexpr (std::is_same_v<T, int>) {
            if (node.is_number_unsigned()) {
                auto u = node.template get<std::uint64_t>();
                if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
                out = static_cast<int>(u);
                return true;
            }
            if (!node.is_number_integer()) return false;
            auto s = node.template get<std::int64_t>();
            if (s < std::numeric_limits<int>::min() || s > std::numeric_limits<int>::max()) return false;
            out = static_cast<int>(s);
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!node.is_string()) return false;
            out = node.template get<std::string>();
            return true;
        } else if constexpr (IsOptional<T>::value) {
            if (node.is_null()) {
                out.reset();
                return true;
            }
            typename T::value_type v{};
            if (!ReadValue(node, v)) return false;
            out = std::move(v);
            return true;
        } else if constexpr (IsSharedPtr<T>::value) {
            // Inside lists only: a null element is dropped rather than kept as an empty pointer.
            if (!node.is_object()) return false;
            auto p = std::make_shared<typename T::element_type>();
            if (!ReadValue(node, *p)) return false;
            out = std::move(p);
            return true;
        } else if constexpr (IsVector<T>::value) {
            if (node.is_null()) {
                out.clear();
                return true;
            }
            if (!node.is_array()) return false;
            T list;
            list.reserve(node.size());
            for (const auto& e : node) {
                typename T::value_type v{};
                if (ReadValue(e, v)) list.push_back(std::move(v));
            }
            out = std::move(list);
            return true;
        } else {
            if (!node.is_object()) return false;
            from_json(node, out);  // the record's own reader, found by argument lookup
            return true;
        }
    }

    // Reads the key when present; a missing key or a mistyped value keeps out as it was.
    template <class J, class T>
    static void Read(const J& object, const char* key, T& out) {
        if (!object.is_object()) return;
        auto it = object.find(key);
        if (it == object.end()) return;
        ReadValue(*it, out);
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
    template <class T> struct IsOptional : std::false_type {};
    template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T> struct IsVector : std::false_type {};
    template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T> struct IsSharedPtr : std::false_type {};
    template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
};

}  // namespace game
