#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class Object;
class Component;
class GameObject;
class ReadContext;
class WriteContext;
class CopyContext;

// The constant argument of a method called by name (animation events, authored
// events, sequence signals, Invoke).
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Object*>;
enum class ArgKind { None, Bool, Int, Float, String, Object };

struct MethodInfo {
    std::string name;
    ArgKind argKind = ArgKind::None;
    // self points at the registered type's subobject.
    std::function<void(void* self, const MethodArg& arg)> call;
};

struct FieldInfo {
    std::string name;
    std::function<void(const void* self, nlohmann::json& out, WriteContext& ctx)> write;
    std::function<void(void* self, const nlohmann::json& in, ReadContext& ctx)> read;
    std::function<void(const void* src, void* dst, CopyContext& ctx)> copy;
};

struct TypeInfo {
    std::string name;
    std::type_index type = std::type_index(typeid(void));
    std::type_index baseType = std::type_index(typeid(void));
    bool isObject = false;  // derives from eng::Object
    bool isComponent = false;
    bool isAbstract = false;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // From an Object* of this type (or derived) to the registered type's subobject.
    std::function<void*(Object*)> fromObject;
    // Creates a component of this type, not yet attached.
    std::function<std::unique_ptr<Component>()> createComponent;
    // Creates a non-component object (assets).
    std::function<std::unique_ptr<Object>()> createObject;

    const TypeInfo* base() const;
    // Searches this type, then its bases.
    const MethodInfo* FindMethod(std::string_view methodName) const;
    const FieldInfo* FindField(std::string_view fieldName) const;
    // Base fields first.
    void ForEachField(const std::function<void(const FieldInfo&, const TypeInfo& owner)>& fn) const;
    bool IsA(std::type_index other) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    TypeInfo& Add(TypeInfo info);
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    // The registered type of a live object (its dynamic type, or the nearest registered base).
    const TypeInfo* TypeOf(const Object& obj) const;
    const std::vector<std::unique_ptr<TypeInfo>>& all() const { return types_; }

    // Calls a method registered on obj's type by name with an argument; false when missing.
    bool CallMethod(Object& obj, std::string_view methodName, const MethodArg& arg = {}) const;

private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

}  // namespace eng
