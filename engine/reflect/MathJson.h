#pragma once
// JSON forms of the math value types (nlohmann to_json / from_json, found by ADL).
// Written forms are compact arrays; readers also take the alternative forms
// content authors use. Malformed input throws nlohmann's type_error (302).
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Color32.h"
#include "engine/core/Gradient.h"
#include "engine/core/Keyframe.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

namespace eng {

// Any nlohmann document type (json, ordered_json).
template <class J>
concept JsonDocument = nlohmann::detail::is_basic_json<J>::value;

namespace mathjson {

template <JsonDocument J>
[[noreturn]] void Fail(const J& j, const std::string& what) {
    throw J::type_error::create(302, what, &j);
}

// A float as the shortest decimal that reads back to the same float
// (0.1f is written 0.1, not 0.10000000149011612).
inline double JsonFloat(float f) {
    if (!std::isfinite(f)) return static_cast<double>(f);  // written as null
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = 0.0;
    std::from_chars(buf, end, d);
    return d;
}

template <JsonDocument J>
float ReadFloat(const J& j, const char* what) {
    if (!j.is_number()) Fail(j, std::string(what) + " must be a number, but is " + j.type_name());
    const double d = j.template get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
        Fail(j, std::string(what) + " is beyond float range");
    }
    return static_cast<float>(d);
}

// A tangent may also be "inf" or "-inf".
template <JsonDocument J>
float ReadTangent(const J& j) {
    if (j.is_string()) {
        const auto& s = j.template get_ref<const typename J::string_t&>();
        if (s == "inf" || s == "+inf") return Mathf::Infinity;
        if (s == "-inf") return Mathf::NegativeInfinity;
        Fail(j, "tangent must be a number, \"inf\" or \"-inf\", but is \"" + s + "\"");
    }
    return ReadFloat(j, "tangent");
}

template <JsonDocument J>
J TangentJson(float t) {
    if (std::isinf(t)) return J(t > 0.0f ? "inf" : "-inf");
    return J(JsonFloat(t));
}

// An array of `min`..`max` numbers.
template <JsonDocument J>
const J& NumberArray(const J& j, std::size_t min, std::size_t max, const char* what) {
    if (!j.is_array() || j.size() < min || j.size() > max) {
        std::string want = std::to_string(min) + (min == max ? "" : " to " + std::to_string(max));
        Fail(j, std::string(what) + " must be an array of " + want + " numbers, but is " +
                    (j.is_array() ? "an array of " + std::to_string(j.size()) : std::string(j.type_name())));
    }
    return j;
}

// Object member if present (missing keys keep the current value).
template <JsonDocument J>
void ReadMember(const J& j, const char* key, float& out) {
    const auto it = j.find(key);
    if (it != j.end()) out = ReadFloat(*it, key);
}

template <JsonDocument J>
J FloatArray(std::initializer_list<float> values) {
    J a = J::array();
    for (float v : values) a.push_back(JsonFloat(v));
    return a;
}

inline int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA" to bytes (alpha 255 when absent).
template <JsonDocument J>
Color32 ReadHexColor(const J& j) {
    const auto& s = j.template get_ref<const typename J::string_t&>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
        Fail(j, "colour string must be \"#RRGGBB\" or \"#RRGGBBAA\", but is \"" + s + "\"");
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) Fail(j, "colour string has a non-hex digit: \"" + s + "\"");
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

template <JsonDocument J>
std::uint8_t ReadByte(const J& j) {
    if (!j.is_number()) Fail(j, std::string("colour byte must be a number, but is ") + j.type_name());
    const double v = j.template get<double>();
    if (!(v >= 0.0 && v <= 255.0) || v != std::floor(v))
        Fail(j, "colour byte must be a whole number 0..255, but is " + j.dump());
    return static_cast<std::uint8_t>(v);
}

}  // namespace mathjson

// Vector2: [x, y]. Reads [x, y], [x, y, z] (z dropped) and {"x", "y"}.
template <JsonDocument J>
void to_json(J& j, const Vector2& v) { j = mathjson::FloatArray<J>({v.x, v.y}); }
template <JsonDocument J>
void from_json(const J& j, Vector2& v) {
    if (j.is_object()) {
        mathjson::ReadMember(j, "x", v.x);
        mathjson::ReadMember(j, "y", v.y);
        return;
    }
    const J& a = mathjson::NumberArray(j, 2, 3, "Vector2");
    v = Vector2(mathjson::ReadFloat(a[0], "x"), mathjson::ReadFloat(a[1], "y"));
}

// Vector3: [x, y, z]. Reads [x, y] (z = 0) and {"x", "y", "z"}.
template <JsonDocument J>
void to_json(J& j, const Vector3& v) { j = mathjson::FloatArray<J>({v.x, v.y, v.z}); }
template <JsonDocument J>
void from_json(const J& j, Vector3& v) {
    if (j.is_object()) {
        mathjson::ReadMember(j, "x", v.x);
        mathjson::ReadMember(j, "y", v.y);
        mathjson::ReadMember(j, "z", v.z);
        return;
    }
    const J& a = mathjson::NumberArray(j, 2, 3, "Vector3");
    v = Vector3(mathjson::ReadFloat(a[0], "x"), mathjson::ReadFloat(a[1], "y"),
                a.size() == 3 ? mathjson::ReadFloat(a[2], "z") : 0.0f);
}

// Vector4: [x, y, z, w]. Reads {"x", "y", "z", "w"} too.
template <JsonDocument J>
void to_json(J& j, const Vector4& v) { j = mathjson::FloatArray<J>({v.x, v.y, v.z, v.w}); }
template <JsonDocument J>
void from_json(const J& j, Vector4& v) {
    if (j.is_object()) {
        mathjson::ReadMember(j, "x", v.x);
        mathjson::ReadMember(j, "y", v.y);
        mathjson::ReadMember(j, "z", v.z);
        mathjson::ReadMember(j, "w", v.w);
        return;
    }
    const J& a = mathjson::NumberArray(j, 4, 4, "Vector4");
    v = Vector4(mathjson::ReadFloat(a[0], "x"), mathjson::ReadFloat(a[1], "y"), mathjson::ReadFloat(a[2], "z"),
                mathjson::ReadFloat(a[3], "w"));
}

// Quaternion: Euler degrees [x, y, z] (or {"x", "y", "z"}). An object with "w"
// is taken as the raw components.
template <JsonDocument J>
void to_json(J& j, const Quaternion& q) { to_json(j, q.eulerAngles()); }
template <JsonDocument J>
void from_json(const J& j, Quaternion& q) {
    if (j.is_object() && j.contains("w")) {
        Vector4 raw(q.x, q.y, q.z, q.w);
        from_json(j, raw);
        q = Quaternion::Normalize(Quaternion(raw.x, raw.y, raw.z, raw.w));
        return;
    }
    if (!j.is_object()) mathjson::NumberArray(j, 3, 3, "Quaternion (Euler degrees)");
    Vector3 euler;
    from_json(j, euler);
    q = Quaternion::Euler(euler);
}

// Color: [r, g, b, a]. Reads [r, g, b] (a = 1), {"r", "g", "b", "a"} and
// "#RRGGBB" / "#RRGGBBAA".
template <JsonDocument J>
void to_json(J& j, const Color& c) { j = mathjson::FloatArray<J>({c.r, c.g, c.b, c.a}); }
template <JsonDocument J>
void from_json(const J& j, Color& c) {
    if (j.is_string()) {
        c = Color(mathjson::ReadHexColor(j));
        return;
    }
    if (j.is_object()) {
        mathjson::ReadMember(j, "r", c.r);
        mathjson::ReadMember(j, "g", c.g);
        mathjson::ReadMember(j, "b", c.b);
        mathjson::ReadMember(j, "a", c.a);
        return;
    }
    const J& a = mathjson::NumberArray(j, 3, 4, "Color");
    c = Color(mathjson::ReadFloat(a[0], "r"), mathjson::ReadFloat(a[1], "g"), mathjson::ReadFloat(a[2], "b"),
              a.size() == 4 ? mathjson::ReadFloat(a[3], "a") : 1.0f);
}

// Color32: [r, g, b, a] whole numbers 0..255. Reads [r, g, b] (a = 255) and hex strings.
template <JsonDocument J>
void to_json(J& j, const Color32& c) { j = J::array({int(c.r), int(c.g), int(c.b), int(c.a)}); }
template <JsonDocument J>
void from_json(const J& j, Color32& c) {
    if (j.is_string()) {
        c = mathjson::ReadHexColor(j);
        return;
    }
    const J& a = mathjson::NumberArray(j, 3, 4, "Color32");
    c = Color32(mathjson::ReadByte(a[0]), mathjson::ReadByte(a[1]), mathjson::ReadByte(a[2]),
                a.size() == 4 ? mathjson::ReadByte(a[3]) : std::uint8_t{255});
}

// Rect: [x, y, width, height]. Reads {"x", "y", "width", "height"} too.
template <JsonDocument J>
void to_json(J& j, const Rect& r) { j = mathjson::FloatArray<J>({r.x, r.y, r.width, r.height}); }
template <JsonDocument J>
void from_json(const J& j, Rect& r) {
    if (j.is_object()) {
        mathjson::ReadMember(j, "x", r.x);
        mathjson::ReadMember(j, "y", r.y);
        mathjson::ReadMember(j, "width", r.width);
        mathjson::ReadMember(j, "height", r.height);
        return;
    }
    const J& a = mathjson::NumberArray(j, 4, 4, "Rect");
    r = Rect(mathjson::ReadFloat(a[0], "x"), mathjson::ReadFloat(a[1], "y"), mathjson::ReadFloat(a[2], "width"),
             mathjson::ReadFloat(a[3], "height"));
}

// Bounds: {"center": [x, y, z], "size": [x, y, z]}; a missing key keeps its value.
template <JsonDocument J>
void to_json(J& j, const Bounds& b) {
    j = J::object();
    to_json(j["center"], b.center);
    to_json(j["size"], b.size());
}
template <JsonDocument J>
void from_json(const J& j, Bounds& b) {
    if (!j.is_object()) mathjson::Fail(j, std::string("Bounds must be an object, but is ") + j.type_name());
    if (const auto it = j.find("center"); it != j.end()) from_json(*it, b.center);
    if (const auto it = j.find("size"); it != j.end()) {
        Vector3 size = b.size();
        from_json(*it, size);
        b.SetSize(size);
    }
}

// Keyframe: [time, value, inTangent, outTangent], infinite tangents as "inf"/"-inf".
// Reads [time, value] (flat tangents) and {"time", "value", "inTangent", "outTangent"}.
template <JsonDocument J>
void to_json(J& j, const Keyframe& k) {
    j = J::array({J(mathjson::JsonFloat(k.time)), J(mathjson::JsonFloat(k.value)), mathjson::TangentJson<J>(k.inTangent),
                  mathjson::TangentJson<J>(k.outTangent)});
}
template <JsonDocument J>
void from_json(const J& j, Keyframe& k) {
    if (j.is_object()) {
        mathjson::ReadMember(j, "time", k.time);
        mathjson::ReadMember(j, "value", k.value);
        if (const auto it = j.find("inTangent"); it != j.end()) k.inTangent = mathjson::ReadTangent(*it);
        if (const auto it = j.find("outTangent"); it != j.end()) k.outTangent = mathjson::ReadTangent(*it);
        return;
    }
    if (!j.is_array() || (j.size() != 2 && j.size() != 4))
        mathjson::Fail(j, std::string("Keyframe must be [time, value] or [time, value, in, out], but is ") + j.dump());
    k = Keyframe(mathjson::ReadFloat(j[0], "time"), mathjson::ReadFloat(j[1], "value"));
    if (j.size() == 4) {
        k.inTangent = mathjson::ReadTangent(j[2]);
        k.outTangent = mathjson::ReadTangent(j[3]);
    }
}

// AnimationCurve: {"keys": [keyframe, ...]}. Reads a bare array of keyframes too.
template <JsonDocument J>
void to_json(J& j, const AnimationCurve& c) {
    J keys = J::array();
    for (const Keyframe& k : c.keys()) {
        J one;
        to_json(one, k);
        keys.push_back(std::move(one));
    }
    j = J::object();
    j["keys"] = std::move(keys);
}
template <JsonDocument J>
void from_json(const J& j, AnimationCurve& c) {
    const J* keys = &j;
    if (j.is_object()) {
        const auto it = j.find("keys");
        if (it == j.end()) return;
        keys = &*it;
    }
    if (!keys->is_array()) mathjson::Fail(*keys, std::string("curve keys must be an array, but are ") + keys->type_name());
    std::vector<Keyframe> read;
    read.reserve(keys->size());
    for (const J& k : *keys) {
        Keyframe key;
        from_json(k, key);
        read.push_back(key);
    }
    c.SetKeys(std::move(read));
}

// Gradient: {"colorKeys": [[time, r, g, b], ...], "alphaKeys": [[time, a], ...]};
// a missing list keeps its keys.
template <JsonDocument J>
void to_json(J& j, const Gradient& g) {
    J colors = J::array();
    for (const GradientColorKey& k : g.colorKeys())
        colors.push_back(mathjson::FloatArray<J>({k.time, k.color.r, k.color.g, k.color.b}));
    J alphas = J::array();
    for (const GradientAlphaKey& k : g.alphaKeys()) alphas.push_back(mathjson::FloatArray<J>({k.time, k.alpha}));
    j = J::object();
    j["colorKeys"] = std::move(colors);
    j["alphaKeys"] = std::move(alphas);
}
template <JsonDocument J>
void from_json(const J& j, Gradient& g) {
    if (!j.is_object()) mathjson::Fail(j, std::string("Gradient must be an object, but is ") + j.type_name());
    if (const auto it = j.find("colorKeys"); it != j.end()) {
        if (!it->is_array()) mathjson::Fail(*it, "colorKeys must be an array");
        std::vector<GradientColorKey> keys;
        for (const J& k : *it) {
            const J& a = mathjson::NumberArray(k, 4, 4, "colour key");
            keys.emplace_back(Color(mathjson::ReadFloat(a[1], "r"), mathjson::ReadFloat(a[2], "g"),
                                    mathjson::ReadFloat(a[3], "b")),
                              mathjson::ReadFloat(a[0], "time"));
        }
        g.SetColorKeys(std::move(keys));
    }
    if (const auto it = j.find("alphaKeys"); it != j.end()) {
        if (!it->is_array()) mathjson::Fail(*it, "alphaKeys must be an array");
        std::vector<GradientAlphaKey> keys;
        for (const J& k : *it) {
            const J& a = mathjson::NumberArray(k, 2, 2, "alpha key");
            keys.emplace_back(mathjson::ReadFloat(a[1], "alpha"), mathjson::ReadFloat(a[0], "time"));
        }
        g.SetAlphaKeys(std::move(keys));
    }
}

}  // namespace eng
