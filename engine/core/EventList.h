/*
 * Joins calls authored in content with run-time callbacks in one event. Invoke turns the first
 * event argument into a MethodArg, runs the persistent calls with it, then raises the listeners
 * with the full arguments. Only the persistent calls are copied, saved and loaded; listeners stay
 * with the instance they were added to. The FieldTraits specialisation takes the calls through
 * JSON and redirects their object references when a tree is cloned.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Serialize.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

// One authored call of an EventList: a method of a component (or object) by name.
struct PersistentCall {
    Ref<Object> target;     // a GameObject or a component
    std::string component;  // component type on the target object; empty: the target itself
    std::string method;
    MethodArg argument;     // constant argument
    // When set, argument is ignored; an event without parameters then passes an empty value.
    bool dynamic = false;   // pass the event's own first argument instead
};

namespace detail {
bool InvokePersistentCall(const PersistentCall& call, const MethodArg& dynamicArg);
template <class A>
MethodArg ToMethodArg(const A& a) {
    using D = std::remove_cvref_t<A>;
    // bool is tested first because it is also integral and would otherwise turn into an int. Wider
    // numbers are narrowed to int or float, and a type that fits no branch becomes the empty
    // value.
    if constexpr (std::is_same_v<D, bool>) return a;
    else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return static_cast<int>(a);
    else if constexpr (std::is_floating_point_v<D>) return static_cast<float>(a);
    else if constexpr (std::is_convertible_v<D, std::string>) return std::string(a);
    else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>)
        return static_cast<Object*>(const_cast<std::remove_cv_t<std::remove_pointer_t<D>>*>(a));
    else return std::monostate{};
}
}  // namespace detail

// An authored event (a button's click, an ultimate's finish): persistent calls from
// content first, then run-time listeners.
template <class... Args>
class EventList {
public:
    using Connection = typename Event<Args...>::Connection;

    std::vector<PersistentCall> persistentCalls;

    Connection AddListener(std::function<void(Args...)> fn) { return listeners_.Add(std::move(fn)); }
    void RemoveListener(Connection c) { listeners_.Remove(c); }
    // Run-time listeners only; authored calls stay.
    void RemoveAllListeners() { listeners_.Clear(); }
    int GetPersistentEventCount() const { return static_cast<int>(persistentCalls.size()); }
    int listenerCount() const { return listeners_.ListenerCount(); }

    // A listener added by a persistent call is already heard in this same Invoke, since Raise
    // counts its entries after those calls.
    void Invoke(Args... args) {
        MethodArg dyn;
        if constexpr (sizeof...(Args) >= 1) dyn = FirstArg(args...);
        auto calls = persistentCalls;  // a call may change the list
        for (const auto& c : calls) detail::InvokePersistentCall(c, dyn);
        listeners_.Raise(args...);
    }

    EventList() = default;
    // Event cannot be copied, so a copy starts without listeners, and assignment leaves the
    // destination's own listeners in place.
    EventList(const EventList& o) : persistentCalls(o.persistentCalls) {}
    EventList& operator=(const EventList& o) {
        persistentCalls = o.persistentCalls;
        return *this;
    }

private:
    template <class A, class... Rest>
    static MethodArg FirstArg(const A& a, const Rest&...) {
        return detail::ToMethodArg(a);
    }
    Event<Args...> listeners_;
};

nlohmann::json PersistentCallToJson(const PersistentCall& call, WriteContext& ctx);
void PersistentCallFromJson(PersistentCall& call, const nlohmann::json& j, ReadContext& ctx);

template <class... Args>
struct FieldTraits<EventList<Args...>> {
    static void Write(const EventList<Args...>& v, nlohmann::json& out, WriteContext& ctx) {
        out = nlohmann::json::array();
        for (const auto& c : v.persistentCalls) out.push_back(PersistentCallToJson(c, ctx));
    }
    static void Read(EventList<Args...>& v, const nlohmann::json& in, ReadContext& ctx) {
        v.persistentCalls.clear();
        if (in.is_null()) return;
        if (!in.is_array()) throw nlohmann::json::type_error::create(302, "expected an array of calls", &in);
        // Sized once before reading, because each element's address goes into callbacks and later
        // growth would move the elements.
        v.persistentCalls.resize(in.size());
        for (size_t i = 0; i < in.size(); ++i) PersistentCallFromJson(v.persistentCalls[i], in[i], ctx);
    }
    static void Copy(const EventList<Args...>& src, EventList<Args...>& dst, CopyContext& ctx) {
        dst.persistentCalls = src.persistentCalls;
        for (auto& c : dst.persistentCalls) {
            // The copied calls still point at the source's objects; Map exchanges them so that a
            // cloned tree's calls reach the clone.
            c.target = Ref<Object>(ctx.Map(c.target.get()));
            if (auto* o = std::get_if<Object*>(&c.argument)) *o = ctx.Map(*o);
        }
    }
};

}  // namespace eng
