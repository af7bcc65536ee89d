#pragma once
#include <vector>

#include "engine/audio/AudibleSound.h"
#include "engine/core/Ref.h"
#include "engine/core/RefList.h"
#include "engine/core/RuntimeSystem.h"

namespace eng {

class AudioListener;
class AudioSource;

// The headless mixer: steps every enabled source's play heads by the unscaled frame time at
// the start of each frame and tells what is audible. A device backend reads Audible().
class AudioSystem : public RuntimeSystem {
public:
    void OnFrameBegin() override;

    // Voices with a gain above 0, in source enable order, each source's clip before its one-shots.
    std::vector<AudibleSound> Audible() const;

    AudioListener* activeListener() const;
    float listenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float value);

    // Kept by the components themselves when enabled and disabled.
    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

private:
    RefList<AudioSource> sources_;
    RefList<AudioListener> listeners_;
    float listenerVolume_ = 1.0f;
};

}  // namespace eng
