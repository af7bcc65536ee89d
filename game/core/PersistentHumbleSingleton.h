#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/core/TestReset.h"

namespace game {

// A persistent variant that keeps the newest of several copies: each new copy destroys the
// older ones it finds. Nothing in the game derives from it.
template <class T>
class PersistentHumbleSingleton : public eng::Behaviour {
public:
    static T* Instance();

    void Awake() override;

    // Test-only: forgets the registration.
    static void ResetForTests() { _instance.reset(); }

    // Game time at this copy's creation step.
    float InitializationTime = 0.0f;

protected:
    PersistentHumbleSingleton() = default;

private:
    static void Track();

    inline static eng::Ref<T> _instance;
};

template <class T>
void PersistentHumbleSingleton<T>::Track() {
    [[maybe_unused]] static const bool tracked =
        (TestReset::Add(&PersistentHumbleSingleton<T>::ResetForTests), true);
}

template <class T>
T* PersistentHumbleSingleton<T>::Instance() {
    Track();
    if (!_instance) {
        eng::Runtime* runtime = eng::Runtime::TryCurrent();
        if (!runtime || runtime->hasShutDown()) return nullptr;
        T* found = eng::FindObjectOfType<T>();
        if (!found) found = eng::GameObject::Create("")->AddComponent<T>();
        _instance = found;
    }
    return _instance.get();
}

template <class T>
void PersistentHumbleSingleton<T>::Awake() {
    Track();
    T* self = static_cast<T*>(this);
    InitializationTime = eng::Time::time();
    eng::DontDestroyOnLoad(&gameObject());
    for (T* other : eng::FindObjectsOfType<T>()) {
        if (other != self && other->InitializationTime < InitializationTime) eng::Destroy(&other->gameObject());
    }
    if (!_instance) _instance = self;
}

}  // namespace game
