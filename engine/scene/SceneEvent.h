#pragma once
#include <functional>
#include <type_traits>

#include "engine/core/Event.h"

namespace eng {

// A static event of the engine (SceneManager::sceneLoaded) whose listeners belong to
// the current runtime: each runtime starts with none. Same calls as eng::Event.
template <class... Args>
class SceneEvent {
public:
    using Source = Event<Args...>& (*)();
    using Connection = typename Event<Args...>::Connection;

    constexpr explicit SceneEvent(Source source) : source_(source) {}

    template <class T, class C>
        requires std::is_base_of_v<C, T>
    void Add(T* obj, void (C::*method)(Args...)) const {
        source_().Add(obj, method);
    }
    Connection Add(std::function<void(Args...)> fn) const { return source_().Add(std::move(fn)); }
    Connection Add(const Object& owner, std::function<void(Args...)> fn) const {
        return source_().Add(owner, std::move(fn));
    }
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    void Remove(T* obj, void (C::*method)(Args...)) const {
        source_().Remove(obj, method);
    }
    void Remove(Connection c) const { source_().Remove(c); }
    bool HasListeners() const { return source_().HasListeners(); }
    int ListenerCount() const { return source_().ListenerCount(); }
    Event<Args...>& event() const { return source_(); }

private:
    Source source_;
};

}  // namespace eng
