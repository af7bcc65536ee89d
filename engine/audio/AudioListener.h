#pragma once
#include "engine/core/Behaviour.h"

namespace eng {

template <class T>
class TypeBuilder;

// Where positional sound is heard from. The first enabled listener (in enable order) is
// the one in use; without one nothing is audible.
class AudioListener : public Behaviour {
public:
    // The global gain of everything heard (0..1), kept per runtime.
    static float volume();
    static void SetVolume(float value);
    // The listener in use, or null.
    static AudioListener* active();

    static void Reflect(TypeBuilder<AudioListener>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
