#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRolloffMode.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {

template <class T>
class TypeBuilder;
class AudioSystem;

// Plays a clip. Play heads advance in unscaled time (sound carries on while the game is
// paused) by the frame's delta times the pitch; the mixer steps them at the start of a frame.
class AudioSource : public Behaviour {
public:
    float volume = 1.0f;  // used clamped to 0..1
    float pitch = 1.0f;   // play-head speed; negative plays backwards from the end
    bool loop = false;
    bool mute = false;
    float spatialBlend = 0.0f;  // 0 = plain 2D, 1 = fully positional
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    bool playOnAwake = true;  // plays the clip whenever the source is enabled

    Ref<AudioClip> clip() const { return clip_; }
    // Assigning a clip (the same one too) stops the source and cancels a scheduled start.
    void SetClip(Ref<AudioClip> value);

    // From the start of the clip; resumes instead when paused. Nothing without a clip. A
    // disabled source refuses with a warning.
    void Play();
    // Starts after the given unscaled seconds; isPlaying is true while it waits.
    void PlayDelayed(float delaySeconds);
    // A separate voice of clip at volume x volumeScale, beside the main clip; never loops.
    void PlayOneShot(Ref<AudioClip> oneShotClip, float volumeScale = 1.0f);
    // Stops the clip and every one-shot, and cancels a scheduled start.
    void Stop();
    void Pause();
    void UnPause();

    // Playing or scheduled (or a one-shot playing), and not paused.
    bool isPlaying() const;
    bool isScheduled() const { return state_ == State::Scheduled && !paused_; }
    bool isPaused() const { return paused_; }
    // The main clip's play head in seconds.
    float time() const { return static_cast<float>(playHead_); }
    void SetTime(float seconds);

    // The gain the listener hears: volume, mute, roll-off blended by spatialBlend, and the
    // listener volume. 0 when no listener is enabled.
    float outputVolume() const;
    // The roll-off factor alone at a distance (1 at or inside minDistance).
    float RolloffAt(float distance) const;

    static void Reflect(TypeBuilder<AudioSource>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Scheduled, Playing };
    struct OneShot {
        Ref<AudioClip> clip;
        float volumeScale = 1.0f;
        double head = 0.0;
    };

    bool CanPlay() const;
    void StartMain(double head);
    void Advance(double dt);
    void Register();

    Ref<AudioClip> clip_;
    State state_ = State::Stopped;
    bool paused_ = false;
    double playHead_ = 0.0;
    double delay_ = 0.0;
    std::vector<OneShot> oneShots_;
};

}  // namespace eng
