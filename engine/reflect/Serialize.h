#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Watched.h"
#include "engine/reflect/JsonNumber.h"
#include "engine/reflect/MathJson.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

template <class T>
class TypeBuilder;

// Writing fields: turns references into file-local ids.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    // {"ref": id} or {"ref": id, "component": "Type"}; null when the target is outside.
    virtual nlohmann::json RefToJson(const Object* target);
    // {"asset": "bundle/name"}; null when unknown.
    virtual nlohmann::json AssetToJson(const Object* asset);
};

// Reading fields: references resolve once every object of the file exists.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Calls assign with the target (or null) now or later, before the steps run.
    virtual void ResolveRef(const nlohmann::json& j, std::function<void(Object*)> assign);
    // Returns the asset named by {"asset": "bundle/name"}, or null.
    virtual Object* ResolveAsset(const nlohmann::json& j);
    // The same, for a field of a known asset type: a bundle may hold assets of
    // different types under one name (a sprite and a template "Slime").
    virtual Object* ResolveAsset(const nlohmann::json& j, std::type_index wanted);
    // Where a bad value is reported.
    std::string where;
};

// Instantiate: references into the copied tree go to the copies, others stay.
class CopyContext {
public:
    std::unordered_map<const Object*, Object*> remap;
    Object* Map(Object* original) const {
        auto it = remap.find(original);
        return it == remap.end() ? original : it->second;
    }
};

template <class T>
concept ReflectedStruct = !std::is_base_of_v<Object, T> && requires(TypeBuilder<T>& b) { T::Reflect(b); };

// How one field type is written, read and copied. Specialised below for the kinds the
// content can hold; anything else goes through nlohmann's to_json/from_json.
// A whole number of type I, or type_error 302 (so the field keeps its default) when the
// value is of another type, has a fraction, or lies outside I's range.
template <class I>
I ReadInteger(const nlohmann::json& in) {
    if (!in.is_number()) return in.get<I>();  // nlohmann's own rule (and message) for other types
    if (auto v = WholeNumber<I>(in)) return *v;
    throw nlohmann::json::type_error::create(302, "expected a whole number within range, got " + in.dump(), &in);
}

// A float, or type_error 302 when the value is not a number or lies beyond float range.
inline float ReadSingle(const nlohmann::json& in) {
    if (!in.is_number()) return in.get<float>();  // nlohmann's own rule (and message) for other types
    if (auto v = SingleNumber(in)) return *v;
    throw nlohmann::json::type_error::create(302, "expected a number within float range, got " + in.dump(), &in);
}

template <class T, class Enable = void>
struct FieldTraits {
    static void Write(const T& v, nlohmann::json& out, WriteContext&) { out = v; }
    static void Read(T& v, const nlohmann::json& in, ReadContext&) {
        if constexpr (std::is_same_v<T, bool>) {
            v = in.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            v = ReadInteger<T>(in);
        } else if constexpr (std::is_same_v<T, float>) {
            v = ReadSingle(in);
        } else {
            v = in.get<T>();
        }
    }
    static void Copy(const T& src, T& dst, CopyContext&) { dst = src; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static void Write(const T& v, nlohmann::json& out, WriteContext&) { out = static_cast<U>(v); }
    static void Read(T& v, const nlohmann::json& in, ReadContext&) { v = static_cast<T>(ReadInteger<U>(in)); }
    static void Copy(const T& src, T& dst, CopyContext&) { dst = src; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Write(const std::vector<T>& v, nlohmann::json& out, WriteContext& ctx) {
        out = nlohmann::json::array();
        for (const auto& e : v) {
            nlohmann::json j;
            FieldTraits<T>::Write(e, j, ctx);
            out.push_back(std::move(j));
        }
    }
    static void Read(std::vector<T>& v, const nlohmann::json& in, ReadContext& ctx) {
        if (in.is_null()) {
            v.clear();
            return;
        }
        if (!in.is_array()) throw nlohmann::json::type_error::create(302, "expected an array", &in);
        v.clear();
        v.resize(in.size());
        for (size_t i = 0; i < in.size(); ++i) FieldTraits<T>::Read(v[i], in[i], ctx);
    }
    static void Copy(const std::vector<T>& src, std::vector<T>& dst, CopyContext& ctx) {
        dst.clear();
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(src[i], dst[i], ctx);
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    // Objects and components as {"ref": id}; assets as {"asset": "bundle/name"}.
    static void Write(const Ref<T>& v, nlohmann::json& out, WriteContext& ctx);
    static void Read(Ref<T>& v, const nlohmann::json& in, ReadContext& ctx);
    static void Copy(const Ref<T>& src, Ref<T>& dst, CopyContext& ctx) {
        Object* mapped = ctx.Map(src.get());
        dst = Ref<T>(dynamic_cast<T*>(mapped));
    }
};

template <class T>
struct FieldTraits<Watched<T>> {
    static void Write(const Watched<T>& v, nlohmann::json& out, WriteContext& ctx) { FieldTraits<T>::Write(v, out, ctx); }
    static void Read(Watched<T>& v, const nlohmann::json& in, ReadContext& ctx) {
        T value = v;
        FieldTraits<T>::Read(value, in, ctx);
        v = value;
    }
    static void Copy(const Watched<T>& src, Watched<T>& dst, CopyContext&) { dst = src; }
};

// A field that was given a value of the wrong shape keeps its default.
template <class T>
void ReadFieldSafely(T& field, const nlohmann::json& in, ReadContext& ctx, const std::string& fieldName) {
    try {
        FieldTraits<T>::Read(field, in, ctx);
    } catch (const nlohmann::json::exception& e) {
        Log::Warning("Bad value for field '" + fieldName + "'" + (ctx.where.empty() ? "" : " in " + ctx.where) +
                     ": " + e.what());
    }
}

// Fields of registered plain structs, by the registry (defined in TypeBuilder.h).
template <ReflectedStruct T>
struct FieldTraits<T> {
    static void Write(const T& v, nlohmann::json& out, WriteContext& ctx);
    static void Read(T& v, const nlohmann::json& in, ReadContext& ctx);
    static void Copy(const T& src, T& dst, CopyContext& ctx);
};

// Reads/writes every registered field of an object (base fields first).
void WriteObjectFields(const Object& obj, nlohmann::json& out, WriteContext& ctx);
void ReadObjectFields(Object& obj, const nlohmann::json& in, ReadContext& ctx);
void CopyObjectFields(const Object& src, Object& dst, CopyContext& ctx);
void WriteStructFields(const TypeInfo& type, const void* self, nlohmann::json& out, WriteContext& ctx);
void ReadStructFields(const TypeInfo& type, void* self, const nlohmann::json& in, ReadContext& ctx);
void CopyStructFields(const TypeInfo& type, const void* src, void* dst, CopyContext& ctx);

}  // namespace eng

#include "engine/core/GameObject.h"

namespace eng {

template <class T>
void FieldTraits<Ref<T>>::Write(const Ref<T>& v, nlohmann::json& out, WriteContext& ctx) {
    const Object* o = v.get();
    if (o && !dynamic_cast<const GameObject*>(o) && !dynamic_cast<const Component*>(o)) {
        out = ctx.AssetToJson(o);
    } else {
        out = ctx.RefToJson(o);
    }
}

template <class T>
void FieldTraits<Ref<T>>::Read(Ref<T>& v, const nlohmann::json& in, ReadContext& ctx) {
    if (in.is_null()) {
        v = nullptr;
        return;
    }
    if (in.is_object() && in.contains("asset")) {
        v = Ref<T>(dynamic_cast<T*>(ctx.ResolveAsset(in, std::type_index(typeid(T)))));
        return;
    }
    if (!in.is_object() || !in.contains("ref")) throw nlohmann::json::type_error::create(302, "expected {\"ref\": id}", &in);
    Ref<T>* slot = &v;
    ctx.ResolveRef(in, [slot](Object* o) {
        T* t = dynamic_cast<T*>(o);
        if constexpr (std::is_base_of_v<Component, T>) {
            if (!t) {
                if (auto* go = dynamic_cast<GameObject*>(o)) t = go->GetComponent<T>();
            }
        }
        *slot = Ref<T>(t);
    });
}

}  // namespace eng
