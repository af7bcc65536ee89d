#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "game/core/TestReset.h"

namespace game {

// Base of a manager created once per run that survives every scene load:
// class DataManager : public PersistentSingleton<DataManager>. The first instance wins and
// later copies destroy their own object; once the registered one is gone, the type stays gone.
template <class T>
class PersistentSingleton : public eng::Behaviour {
public:
    static T* Instance();
    // The registered instance or none; never searches or creates (for steps that only
    // clean up after a manager when one exists, such as quitting).
    static T* TryGetInstance() { return _instance.get(); }

    // A subclass calls this first and then does its own work, also when this step has just
    // queued the object's destruction as a duplicate.
    void Awake() override;

    // Test-only: forgets the registration and that one was ever made.
    static void ResetForTests() {
        _instance.reset();
        _enabled = false;
    }

protected:
    PersistentSingleton() = default;

private:
    static void Track();

    inline static eng::Ref<T> _instance;
    inline static bool _enabled = false;
};

template <class T>
void PersistentSingleton<T>::Track() {
    [[maybe_unused]] static const bool tracked = (TestReset::Add(&PersistentSingleton<T>::ResetForTests), true);
}

template <class T>
T* PersistentSingleton<T>::Instance() {
    Track();
    if (!_instance && !_enabled) {
        eng::Runtime* runtime = eng::Runtime::TryCurrent();
        // Nothing is created while the runtime is torn down.
        if (!runtime || runtime->hasShutDown()) return nullptr;
        T* found = eng::FindObjectOfType<T>();
        if (found) {
            // Found before (or without) its own creation step: it must survive loads as well,
            // or it dies at the next scene change and the type is gone for the run.
            eng::DontDestroyOnLoad(found);
        } else {
            eng::GameObject* holder = eng::GameObject::Create("");
            found = holder->AddComponent<T>();  // its creation step registers and marks it
        }
        _instance = found;
        _enabled = true;
        // Reached before its creation step (an earlier object of the scene asked): a manager
        // that hands out loaded state prepares it now rather than handing out defaults.
        if constexpr (requires(T& t) { t.PrepareBeforeAwake(); }) {
            if (!found->hasAwoken()) found->PrepareBeforeAwake();
        }
    } else if (!_instance) {
        _instance.reset();  // registered once and destroyed since
        return nullptr;
    }
    return _instance.get();
}

template <class T>
void PersistentSingleton<T>::Awake() {
    Track();
    T* self = static_cast<T*>(this);
    if (!_instance && !_enabled) {
        _instance = self;
        eng::DontDestroyOnLoad(&gameObject());
        _enabled = true;
        return;
    }
    if (_instance.get() != self) eng::Destroy(&gameObject());
}

}  // namespace game
