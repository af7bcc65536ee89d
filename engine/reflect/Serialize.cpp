/*
 * Hands each registered field of an object or plain struct to that field's own write, read or copy
 * callback, with JSON keyed by field name. The object versions look the type up in the registry
 * and pass a pointer to the class that declares the field; the struct versions are given the type
 * and a raw pointer.
 */
#include "engine/reflect/Serialize.h"

namespace eng {

nlohmann::json WriteContext::RefToJson(const Object*) { return nullptr; }
nlohmann::json WriteContext::AssetToJson(const Object*) { return nullptr; }

void ReadContext::ResolveRef(const nlohmann::json&, std::function<void(Object*)> assign) { assign(nullptr); }
Object* ReadContext::ResolveAsset(const nlohmann::json&) { return nullptr; }
// Drops the wanted type, so a context that overrides just the one-argument form still serves typed
// fields.
Object* ReadContext::ResolveAsset(const nlohmann::json& j, std::type_index) { return ResolveAsset(j); }

void WriteStructFields(const TypeInfo& type, const void* self, nlohmann::json& out, WriteContext& ctx) {
    for (const auto& f : type.fields) {
        nlohmann::json j;
        f.write(self, j, ctx);
        out[f.name] = std::move(j);
    }
}

void ReadStructFields(const TypeInfo& type, void* self, const nlohmann::json& in, ReadContext& ctx) {
    for (const auto& f : type.fields) {
        auto it = in.find(f.name);
        if (it != in.end()) f.read(self, *it, ctx);
    }
}

void CopyStructFields(const TypeInfo& type, const void* src, void* dst, CopyContext& ctx) {
    for (const auto& f : type.fields) f.copy(src, dst, ctx);
}

void WriteObjectFields(const Object& obj, nlohmann::json& out, WriteContext& ctx) {
    const TypeInfo* t = TypeRegistry::Get().TypeOf(obj);
    if (!t) return;
    // fromObject takes a non-const Object*; the write callback gets the pointer back as const
    // void*.
    Object* o = const_cast<Object*>(&obj);
    t->ForEachField([&](const FieldInfo& f, const TypeInfo& owner) {
        nlohmann::json j;
        f.write(owner.fromObject(o), j, ctx);
        out[f.name] = std::move(j);
    });
}

void ReadObjectFields(Object& obj, const nlohmann::json& in, ReadContext& ctx) {
    const TypeInfo* t = TypeRegistry::Get().TypeOf(obj);
    if (!t || !in.is_object()) return;
    t->ForEachField([&](const FieldInfo& f, const TypeInfo& owner) {
        auto it = in.find(f.name);
        if (it != in.end()) f.read(owner.fromObject(&obj), *it, ctx);
    });
}

void CopyObjectFields(const Object& src, Object& dst, CopyContext& ctx) {
    const TypeInfo* t = TypeRegistry::Get().TypeOf(src);
    if (!t) return;
    Object* s = const_cast<Object*>(&src);
    t->ForEachField([&](const FieldInfo& f, const TypeInfo& owner) {
        void* d = owner.fromObject(&dst);
        // d is null when dst is not of the declaring class, so two sibling types copy just their
        // shared base fields.
        if (d) f.copy(owner.fromObject(s), d, ctx);
    });
}

}  // namespace eng
