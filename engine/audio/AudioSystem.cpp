#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace eng {

void AudioSystem::OnFrameBegin() {
    const double dt = Time::unscaledDeltaTime();
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    for (const Ref<AudioSource>& s : sources_) s->Advance(dt);
}

std::vector<AudibleSound> AudioSystem::Audible() const {
    std::vector<AudibleSound> out;
    for (const Ref<AudioSource>& ref : sources_) {
        AudioSource* s = ref.get();
        if (!s || !s->isActiveAndEnabled() || s->paused_) continue;
        const float gain = s->outputVolume();
        if (gain <= 0.0f) continue;
        if (s->state_ == AudioSource::State::Playing && s->clip_) {
            out.push_back({ref, s->clip_, gain, static_cast<float>(s->playHead_), false});
        }
        for (const auto& shot : s->oneShots_) {
            const float g = gain * Mathf::Max(shot.volumeScale, 0.0f);
            if (shot.clip && g > 0.0f) out.push_back({ref, shot.clip, g, static_cast<float>(shot.head), true});
        }
    }
    return out;
}

AudioListener* AudioSystem::activeListener() const {
    for (const Ref<AudioListener>& l : listeners_) {
        if (l && l->isActiveAndEnabled()) return l.get();
    }
    return nullptr;
}

void AudioSystem::SetListenerVolume(float value) { listenerVolume_ = Mathf::Clamp01(value); }

void AudioSystem::AddSource(AudioSource& source) {
    for (const Ref<AudioSource>& s : sources_) {
        if (s.get() == &source) return;
    }
    sources_.emplace_back(&source);
}

void AudioSystem::RemoveSource(AudioSource& source) {
    std::erase_if(sources_, [&](const Ref<AudioSource>& s) { return !s || s.get() == &source; });
}

void AudioSystem::AddListener(AudioListener& listener) {
    for (const Ref<AudioListener>& l : listeners_) {
        if (l.get() == &listener) return;
    }
    listeners_.emplace_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& l) { return !l || l.get() == &listener; });
}

}  // namespace eng
