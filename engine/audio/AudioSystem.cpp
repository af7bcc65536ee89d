/*
 * Keeps the enabled sources and listeners of a runtime, steps the sources at the start of a frame
 * and lists the voices to be heard. Audible only reads state, so it can be called repeatedly
 * without moving a play head.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace eng {

// Muted or inaudible sources are advanced too, so they are at the right position when they become
// audible again.
void AudioSystem::OnFrameBegin() {
    const double dt = Time::unscaledDeltaTime();
    sources_.ForEach([dt](AudioSource& s) { s.Advance(dt); });
}

std::vector<AudibleSound> AudioSystem::Audible() const {
    std::vector<AudibleSound> out;
    for (AudioSource* s : sources_.Live()) {
        const Ref<AudioSource> ref(s);
        if (!s->isActiveAndEnabled() || s->paused_) continue;
        const float gain = s->outputVolume();
        if (gain <= 0.0f) continue;
        // A scheduled main clip is left out until it starts, though one-shots of the same source
        // are still listed.
        if (s->state_ == AudioSource::State::Playing && s->clip_) {
            out.push_back({ref, s->clip_, gain, static_cast<float>(s->playHead_), false});
        }
        for (const auto& shot : s->oneShots_) {
            // A negative scale counts as 0 and drops the voice. There is no upper limit, so a
            // scale of 2 doubles the source's gain.
            const float g = gain * Mathf::Max(shot.volumeScale, 0.0f);
            if (shot.clip && g > 0.0f) out.push_back({ref, shot.clip, g, static_cast<float>(shot.head), true});
        }
    }
    return out;
}

AudioListener* AudioSystem::activeListener() const {
    // Disabling the listener in use hands over to the next enabled one in the list.
    return listeners_.FindFirst([](const AudioListener& l) { return l.isActiveAndEnabled(); });
}

void AudioSystem::SetListenerVolume(float value) { listenerVolume_ = Mathf::Clamp01(value); }

void AudioSystem::AddSource(AudioSource& source) { sources_.Add(source); }
void AudioSystem::RemoveSource(AudioSource& source) { sources_.Remove(source); }
void AudioSystem::AddListener(AudioListener& listener) { listeners_.Add(listener); }
void AudioSystem::RemoveListener(AudioListener& listener) { listeners_.Remove(listener); }

}  // namespace eng
