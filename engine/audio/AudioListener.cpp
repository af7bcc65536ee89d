/*
 * Connects listener components to the current runtime's AudioSystem, which holds both the listener
 * list and the global volume. Enabling adds a listener and disabling removes it; the static calls
 * just forward to that system.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

// Without a runtime the gain is a neutral 1, and SetVolume has no effect.
float AudioListener::volume() {
    Runtime* rt = Runtime::TryCurrent();
    return rt ? rt->System<AudioSystem>().listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(float value) {
    if (Runtime* rt = Runtime::TryCurrent()) rt->System<AudioSystem>().SetListenerVolume(value);
}

AudioListener* AudioListener::active() {
    Runtime* rt = Runtime::TryCurrent();
    AudioSystem* sys = rt ? rt->TrySystem<AudioSystem>() : nullptr;
    return sys ? sys->activeListener() : nullptr;
}

void AudioListener::OnEnable() { Runtime::Current().System<AudioSystem>().AddListener(*this); }

// Does nothing if the runtime or its audio system is absent.
void AudioListener::OnDisable() {
    if (Runtime* rt = Runtime::TryCurrent()) {
        if (AudioSystem* sys = rt->TrySystem<AudioSystem>()) sys->RemoveListener(*this);
    }
}

void AudioListener::Reflect(TypeBuilder<AudioListener>&) {}

ENG_REGISTER(AudioListener, Behaviour)

}  // namespace eng
