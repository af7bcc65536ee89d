/*
 * Builds the type descriptions that saving, loading, copying and calls by name run on. During
 * static initialisation a registration macro stores a type's entry, then its Reflect function adds
 * fields and methods through a builder, which turns them into callbacks taking void*. Those
 * callbacks cast straight back to the registered type, so they must be given the pointer that
 * fromObject yields, or the struct's own address. Property reads go through a wrapping context
 * that holds back the setter until late references land.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/reflect/Serialize.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

namespace detail {
// References and const are stripped first, so const std::string& gives String. Whatever is left
// falls to Object, and ConvertArg then refuses to compile unless it is a pointer.
template <class A>
ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    // bool also counts as integral, so it has to be tested before the Int case.
    if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) return ArgKind::String;
    else return ArgKind::Object;
}

// Converts a stored argument to the parameter type; mismatched kinds give the type's zero.
template <class A>
std::remove_cvref_t<A> ConvertArg(const MethodArg& arg) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        if (auto* i = std::get_if<int>(&arg)) return *i != 0;
        return false;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
        if (auto* b = std::get_if<bool>(&arg)) return static_cast<D>(*b ? 1 : 0);
        // The fraction is dropped on the way through int: 2.9f arrives as 2.
        if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(static_cast<int>(*f));
        return D{};
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* f = std::get_if<float>(&arg)) return static_cast<D>(*f);
        if (auto* i = std::get_if<int>(&arg)) return static_cast<D>(*i);
        return D{};
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        return std::string();
    } else if constexpr (std::is_same_v<D, std::string_view>) {
        // The view points into arg's string, so it holds only while that argument lives.
        if (auto* s = std::get_if<std::string>(&arg)) return std::string_view(*s);
        return std::string_view();
    } else if constexpr (std::is_pointer_v<D>) {
        using P = std::remove_pointer_t<D>;
        if (auto* o = std::get_if<Object*>(&arg)) {
            if constexpr (std::is_base_of_v<Object, std::remove_cv_t<P>>) return dynamic_cast<D>(*o);
        }
        return nullptr;
    } else {
        static_assert(sizeof(D) == 0, "unsupported method argument type");
    }
}
// Reads a property's value for its setter. References in a file resolve only once
// every object exists, so they are written into a value kept alive here and the
// setter runs when the last one has arrived (at once when there are none).
class PropertyReadContext : public ReadContext {
public:
    PropertyReadContext(ReadContext& outer, std::function<void()> finish)
        : outer_(outer), state_(std::make_shared<State>()) {
        state_->finish = std::move(finish);
        where = outer.where;
    }
    void ResolveRef(const nlohmann::json& j, std::function<void(Object*)> assign) override {
        ++state_->pending;
        // The callback holds the shared state, not this context, which may be gone when the
        // reference arrives. assign runs first so that the setter sees the slot filled.
        outer_.ResolveRef(j, [state = state_, assign = std::move(assign)](Object* o) {
            assign(o);
            Arrive(*state);
        });
    }
    Object* ResolveAsset(const nlohmann::json& j) override { return outer_.ResolveAsset(j); }
    Object* ResolveAsset(const nlohmann::json& j, std::type_index wanted) override {
        return outer_.ResolveAsset(j, wanted);
    }
    // The value has been read; the setter runs now unless references are still due.
    void Done() { Arrive(*state_); }

private:
    struct State {
        // Starts at 1 for the read itself, so references that resolve at once can't run the setter
        // halfway through. With two late references it climbs to 3, Done takes it to 2, and the
        // arrivals to 1 and then 0, where finish runs.
        int pending = 1;
        std::function<void()> finish;
    };
    static void Arrive(State& s) {
        if (--s.pending == 0 && s.finish) s.finish();
    }
    ReadContext& outer_;
    std::shared_ptr<State> state_;
};
}  // namespace detail

// Declares the fields and methods of a type for content, copies and calls by name.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M>
    TypeBuilder& Field(std::string name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.write = [member](const void* self, nlohmann::json& out, WriteContext& ctx) {
            FieldTraits<M>::Write(static_cast<const T*>(self)->*member, out, ctx);
        };
        // A JSON error becomes a warning carrying this name, so one bad field doesn't stop the
        // rest from being read.
        f.read = [member, name](void* self, const nlohmann::json& in, ReadContext& ctx) {
            ReadFieldSafely(static_cast<T*>(self)->*member, in, ctx, name);
        };
        f.copy = [member](const void* src, void* dst, CopyContext& ctx) {
            FieldTraits<M>::Copy(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, ctx);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A field reached through a getter and a setter (engine components with side effects).
    template <class V>
    TypeBuilder& Property(std::string name, V (T::*getter)() const, void (T::*setter)(V)) {
        return AddProperty<std::remove_cvref_t<V>>(std::move(name), getter, setter);
    }
    // Takes a getter returning by value paired with a setter taking a const reference; the
    // overload above needs the same type on both sides.
    template <class V>
    TypeBuilder& Property(std::string name, V (T::*getter)() const, void (T::*setter)(const V&)) {
        return AddProperty<std::remove_cvref_t<V>>(std::move(name), getter, setter);
    }

    // C may be a base of T, since the address of an inherited function has the base's type. The
    // stored call ignores its argument and drops the function's result.
    template <class R, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Method(std::string name, R (C::*fn)()) {
        MethodInfo m;
        m.name = std::move(name);
        m.argKind = ArgKind::None;
        m.call = [fn](void* self, const MethodArg&) { (static_cast<T*>(self)->*fn)(); };
        info_.methods.push_back(std::move(m));
        return *this;
    }
    template <class R, class C, class A>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Method(std::string name, R (C::*fn)(A)) {
        MethodInfo m;
        m.name = std::move(name);
        m.argKind = detail::ArgKindOf<A>();
        m.call = [fn](void* self, const MethodArg& arg) {
            // A named local lives until the call returns, so a const reference parameter has
            // something to bind to.
            auto value = detail::ConvertArg<A>(arg);
            (static_cast<T*>(self)->*fn)(value);
        };
        info_.methods.push_back(std::move(m));
        return *this;
    }

    TypeInfo& info() { return info_; }

private:
    template <class D, class G, class S>
    TypeBuilder& AddProperty(std::string name, G getter, S setter) {
        FieldInfo f;
        f.name = name;
        f.write = [getter](const void* self, nlohmann::json& out, WriteContext& ctx) {
            FieldTraits<D>::Write((static_cast<const T*>(self)->*getter)(), out, ctx);
        };
        // References inside the value resolve later: the setter runs once they all have.
        f.read = [getter, setter, name](void* self, const nlohmann::json& in, ReadContext& ctx) {
            T* obj = static_cast<T*>(self);
            // Starts from the current value, so members the JSON leaves out keep theirs. It is
            // shared because references may be written into it after this callback returns; obj is
            // a plain pointer, so the object must still exist when the last one arrives.
            auto value = std::make_shared<D>((obj->*getter)());
            detail::PropertyReadContext pctx(ctx, [obj, value, setter] { (obj->*setter)(*value); });
            ReadFieldSafely(*value, in, pctx, name);
            // Reached after a bad value too, since the JSON error was caught above; the setter
            // then gets whatever the read left in value.
            pctx.Done();
        };
        f.copy = [getter, setter](const void* src, void* dst, CopyContext& ctx) {
            // References are mapped to the copies in this temporary first, so dst's setter runs
            // once, with the final value.
            D value{};
            FieldTraits<D>::Copy((static_cast<const T*>(src)->*getter)(), value, ctx);
            (static_cast<T*>(dst)->*setter)(value);
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeInfo& info_;
};

// Objects can meet this as well as plain structs, unlike ReflectedStruct, which leaves out types
// derived from Object.
template <class T>
concept HasReflect = requires(TypeBuilder<T>& b) { T::Reflect(b); };

// Registers T (with base B, or void for a plain struct) once, at start-up.
template <class T, class B>
bool RegisterType(const char* name) {
    TypeInfo info;
    info.name = name;
    info.type = std::type_index(typeid(T));
    info.baseType = std::type_index(typeid(B));
    info.isObject = std::is_base_of_v<Object, T>;
    info.isComponent = std::is_base_of_v<Component, T>;
    info.isAbstract = std::is_abstract_v<T>;
    if constexpr (std::is_base_of_v<Object, T>) {
        // dynamic_cast finds the T part, whose address can differ from o's under multiple
        // inheritance, and gives null when o is not a T. The field callbacks cast this void* back
        // to T*, so o itself can't stand in for it.
        info.fromObject = [](Object* o) -> void* { return static_cast<void*>(dynamic_cast<T*>(o)); };
        // Abstract types and those without a default constructor get no factory, but are still
        // registered with their fields.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            if constexpr (std::is_base_of_v<Component, T>) {
                info.createComponent = [] {
                    auto made = std::make_unique<T>();
                    if constexpr (std::is_base_of_v<Behaviour, T>) Behaviour::ApplyTypeCalls(*made);
                    return std::unique_ptr<Component>(std::move(made));
                };
            } else {
                info.createObject = [] { return std::unique_ptr<Object>(new T()); };
            }
        }
    }
    // The builder must work on the stored entry: info has been moved from, and fields added to it
    // would not reach the registry.
    TypeInfo& stored = TypeRegistry::Get().Add(std::move(info));
    if constexpr (HasReflect<T>) {
        TypeBuilder<T> builder(stored);
        T::Reflect(builder);
    }
    return true;
}

template <ReflectedStruct T>
void FieldTraits<T>::Write(const T& v, nlohmann::json& out, WriteContext& ctx) {
    const TypeInfo* t = TypeRegistry::Get().Find(std::type_index(typeid(T)));
    out = nlohmann::json::object();
    if (t) WriteStructFields(*t, &v, out, ctx);
}
template <ReflectedStruct T>
void FieldTraits<T>::Read(T& v, const nlohmann::json& in, ReadContext& ctx) {
    // null leaves v as it was, whereas a vector field is emptied by null.
    if (in.is_null()) return;
    if (!in.is_object()) throw nlohmann::json::type_error::create(302, "expected an object", &in);
    const TypeInfo* t = TypeRegistry::Get().Find(std::type_index(typeid(T)));
    if (t) ReadStructFields(*t, &v, in, ctx);
}
template <ReflectedStruct T>
void FieldTraits<T>::Copy(const T& src, T& dst, CopyContext& ctx) {
    // Carries over the members that aren't registered; the field copies then redo the registered
    // ones, so that references into the copied tree point at the copies.
    dst = src;
    const TypeInfo* t = TypeRegistry::Get().Find(std::type_index(typeid(T)));
    if (t) CopyStructFields(*t, &src, &dst, ctx);
}

}  // namespace eng

// Two levels, so that macro arguments are expanded before ## pastes them. ENG_REGISTER(Character,
// eng::Behaviour) defines engRegistered_Character, a static whose initialiser does the
// registration.
#define ENG_CONCAT_INNER(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_INNER(a, b)

// In the type's .cpp, in its namespace: ENG_REGISTER(Character, eng::Behaviour)
#define ENG_REGISTER(Type, Base) \
    [[maybe_unused]] static const bool ENG_CONCAT(engRegistered_, Type) = ::eng::RegisterType<Type, Base>(#Type);
// A plain struct whose fields content can hold.
#define ENG_REGISTER_STRUCT(Type) \
    [[maybe_unused]] static const bool ENG_CONCAT(engRegistered_, Type) = ::eng::RegisterType<Type, void>(#Type);
