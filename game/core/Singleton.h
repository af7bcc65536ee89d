#pragma once
#include <mutex>
#include <string>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "game/core/TestReset.h"
#include "game/core/TypeNames.h"

namespace game {

// Base of a manager that lives in one scene: class LevelManager : public Singleton<LevelManager>.
// Each T has its own static state. Subclasses that override a step call this base step first.
template <class T>
class Singleton : public eng::Behaviour {
public:
    // Finds the scene's instance or creates one on a new unnamed object; none once the
    // application is quitting (with a warning).
    static T* Instance();
    // The registered instance or none; never searches, creates or warns.
    static T* TryGetInstance();

    void Awake() override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
    // Steps for subclasses to call first. An unload never shuts the type down, so no
    // scene-loaded bookkeeping is needed here.
    void OnEnable() override {}
    void OnDisable() override {}

    // Test-only: forgets the registration and the shut-down state of T.
    static void ResetForTests() {
        _shuttingDown = false;
        _instance.reset();
    }

protected:
    Singleton() = default;

private:
    static void Track();

    inline static bool _shuttingDown = false;
    // Recursive like a monitor: a creation step may reach Instance of its own type.
    inline static std::recursive_mutex _lock;
    inline static eng::Ref<T> _instance;
};

template <class T>
void Singleton<T>::Track() {
    [[maybe_unused]] static const bool tracked = (TestReset::Add(&Singleton<T>::ResetForTests), true);
}

template <class T>
T* Singleton<T>::Instance() {
    Track();
    eng::Runtime* runtime = eng::Runtime::TryCurrent();
    // A runtime that has begun its shut-down counts as quitting also for types that had no
    // instance to hear the quit step: nothing may be created while everything is torn down.
    if (_shuttingDown || !runtime || runtime->hasShutDown()) {
        eng::Log::Warning("[Singleton] Instance '" + TypeNames::FullName(typeid(T)) +
                          "' already destroyed. Returning null.");
        return nullptr;
    }
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (!_instance) {
        if (T* found = eng::FindObjectOfType<T>()) {
            _instance = found;
        } else {
            // Not marked to survive loads: it belongs to the current scene.
            eng::GameObject* holder = eng::GameObject::Create("");
            _instance = holder->AddComponent<T>();
        }
    }
    return _instance.get();
}

template <class T>
T* Singleton<T>::TryGetInstance() {
    Track();
    if (_shuttingDown) return nullptr;
    return _instance.get();
}

template <class T>
void Singleton<T>::Awake() {
    Track();
    // No duplicate test: the last creation step wins.
    _instance = static_cast<T*>(this);
}

template <class T>
void Singleton<T>::OnApplicationQuit() {
    _shuttingDown = true;
}

template <class T>
void Singleton<T>::OnDestroy() {
    // Only quitting ends the type for good. A scene unload (or a Destroy in the middle of a
    // scene) just frees the slot, so the next Instance finds or creates a new one. A copy that
    // is not the registered one leaves the registration alone.
    if (_instance.rawPointer() == static_cast<T*>(this)) _instance.reset();
}

}  // namespace game
