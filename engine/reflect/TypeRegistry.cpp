/*
 * Keeps one record per registered C++ type and answers lookups by name, by type and by live
 * object. types_ owns the records and the two maps point at them, so a record keeps its address
 * when the vector grows. A type stores its base as a type_index that is looked up again at each
 * step of a walk, so a base may be registered after its derived types; until it is, the walk ends
 * there.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace eng {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

// Adding a type twice returns the first record and drops the new info, so pointers already handed
// out stay valid.
TypeInfo& TypeRegistry::Add(TypeInfo info) {
    if (auto it = byType_.find(info.type); it != byType_.end()) return *it->second;
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo* raw = owned.get();
    // A name clash only warns: the later type takes the name, while the earlier one can still be
    // found by type.
    if (byName_.count(raw->name)) Log::Warning("Type name registered twice: " + raw->name);
    byName_[raw->name] = raw;
    byType_[raw->type] = raw;
    types_.push_back(std::move(owned));
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Object& obj) const {
    if (const TypeInfo* exact = Find(std::type_index(typeid(obj)))) return exact;
    // An unregistered subclass: the most derived registered type it is.
    const TypeInfo* best = nullptr;
    Object* o = const_cast<Object*>(&obj);
    for (const auto& t : types_) {
        if (!t->isObject || !t->fromObject || !t->fromObject(o)) continue;
        // A candidate replaces best only if it derives from it, so registration order doesn't
        // matter. For an unregistered C deriving from B, itself derived from A, B wins whether it
        // is met before or after A.
        if (!best || t->IsA(best->type)) best = t.get();
    }
    return best;
}

bool TypeRegistry::CallMethod(Object& obj, std::string_view methodName, const MethodArg& arg) const {
    const TypeInfo* t = TypeOf(obj);
    if (!t) return false;
    for (const TypeInfo* cur = t; cur; cur = cur->base()) {
        for (const auto& m : cur->methods) {
            if (m.name == methodName) {
                // Converts with the type that declares the method, since a base subobject may sit
                // at another address than the derived one.
                m.call(cur->fromObject(&obj), arg);
                return true;
            }
        }
    }
    return false;
}

const TypeInfo* TypeInfo::base() const {
    if (baseType == std::type_index(typeid(void))) return nullptr;
    return TypeRegistry::Get().Find(baseType);
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const TypeInfo* cur = this; cur; cur = cur->base()) {
        for (const auto& m : cur->methods) {
            if (m.name == methodName) return &m;
        }
    }
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* cur = this; cur; cur = cur->base()) {
        for (const auto& f : cur->fields) {
            if (f.name == fieldName) return &f;
        }
    }
    return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&, const TypeInfo& owner)>& fn) const {
    if (const TypeInfo* b = base()) b->ForEachField(fn);
    for (const auto& f : fields) fn(f, *this);
}

bool TypeInfo::IsA(std::type_index other) const {
    for (const TypeInfo* cur = this; cur; cur = cur->base()) {
        if (cur->type == other) return true;
    }
    return false;
}

}  // namespace eng
