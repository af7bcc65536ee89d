/*
 * Runs the playback state of one source: a main clip that is stopped, scheduled or playing, plus a
 * list of one-shot voices. Play calls set the state and register the source with the AudioSystem,
 * which then calls Advance once per frame to move the heads and retire finished voices. One paused
 * flag covers the main clip and the one-shots together. outputVolume computes the gain separately,
 * so a silent source still advances.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

namespace {

// Brings a looping head back into the clip in either direction: with a length of 2, 2.5 becomes
// 0.5 and -0.25 becomes 1.75. An empty clip gives 0, which avoids fmod by zero.
double WrapHead(double head, double length) {
    if (length <= 0.0) return 0.0;
    double h = std::fmod(head, length);
    if (h < 0.0) h += length;
    return h;
}

// The end of a clip in the direction the pitch plays it.
bool PassedEnd(double head, double length, float pitch) { return pitch >= 0.0f ? head >= length : head <= 0.0; }

}  // namespace

// One-shots survive a clip change, so the pause is lifted only when there are none; otherwise
// paused ones would start sounding.
void AudioSource::SetClip(Ref<AudioClip> value) {
    clip_ = value;
    state_ = State::Stopped;
    playHead_ = 0.0;
    delay_ = 0.0;
    if (oneShots_.empty()) paused_ = false;
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Log::Warning("Can not play a disabled audio source");
    return false;
}

void AudioSource::Register() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->System<AudioSystem>().AddSource(*this);
}

void AudioSource::StartMain(double head) {
    state_ = State::Playing;
    playHead_ = head;
    delay_ = 0.0;
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    // Resuming keeps the head, or the remaining delay of a scheduled start. If only one-shots were
    // paused, the code goes on and starts the main clip from its beginning.
    if (paused_ && state_ != State::Stopped) {
        paused_ = false;
        return;
    }
    paused_ = false;
    if (!clip_) {
        state_ = State::Stopped;
        playHead_ = 0.0;
        return;
    }
    // Backward playback starts at the end; a head of 0 would already count as finished.
    StartMain(pitch < 0.0f ? clip_->length : 0.0);
    Register();
}

void AudioSource::PlayDelayed(float delaySeconds) {
    // Written as a negation so that NaN also takes the immediate path.
    if (!(delaySeconds > 0.0f)) {
        // Clearing the pause first makes Play restart the clip rather than resume it. A disabled
        // source keeps its flag, since Play will refuse.
        if (isActiveAndEnabled()) paused_ = false;
        Play();
        return;
    }
    if (!CanPlay()) return;
    paused_ = false;
    if (!clip_) {
        state_ = State::Stopped;
        playHead_ = 0.0;
        return;
    }
    // Advance counts the delay down and sets the real starting head when it runs out.
    state_ = State::Scheduled;
    playHead_ = 0.0;
    delay_ = delaySeconds;
    Register();
}

void AudioSource::PlayOneShot(Ref<AudioClip> oneShotClip, float volumeScale) {
    if (!CanPlay() || !oneShotClip) return;
    // The starting end follows the pitch at this moment, but later steps use whatever pitch the
    // source has then.
    oneShots_.push_back({oneShotClip, volumeScale, pitch < 0.0f ? oneShotClip->length : 0.0});
    Register();
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    playHead_ = 0.0;
    delay_ = 0.0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    // An idle source does not take the flag, so isPaused stays false when there is nothing to
    // hold.
    if (state_ != State::Stopped || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && (state_ != State::Stopped || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
    const float length = clip_ ? clip_->length : 0.0f;
    // Without a clip the range is 0 to 0, so the head goes to 0.
    playHead_ = Mathf::Clamp(seconds, 0.0f, length);
}

// With minDistance 1 and maxDistance 500, the logarithmic mode gives 0.25 at distance 4 and stays
// at 0.002 beyond 500. In linear mode with 1 and 11, distance 6 gives 0.5.
float AudioSource::RolloffAt(float distance) const {
    const float minD = Mathf::Max(minDistance, 0.0f);
    // Raising maxD to at least minD, with the two early returns, keeps the linear divisor above
    // zero.
    const float maxD = Mathf::Max(maxDistance, minD);
    if (distance <= minD) return 1.0f;
    if (rolloffMode == AudioRolloffMode::Linear) {
        if (distance >= maxD) return 0.0f;
        return (maxD - distance) / (maxD - minD);
    }
    const float far = Mathf::Min(distance, maxD);
    return far > 0.0f ? Mathf::Min(minD / far, 1.0f) : 1.0f;
}

float AudioSource::outputVolume() const {
    if (mute) return 0.0f;
    AudioListener* listener = AudioListener::active();
    if (!listener) return 0.0f;
    const float blend = Mathf::Clamp01(spatialBlend);
    float attenuation = 1.0f;
    if (blend > 0.0f) {
        attenuation = RolloffAt(Vector3::Distance(listener->transform().position(), transform().position()));
    }
    // The blend mixes an unattenuated part with an attenuated one: volume 0.5, blend 0.5 and
    // attenuation 0.2 give 0.5 * (0.5 + 0.1) = 0.3, before the listener volume.
    return Mathf::Clamp01(volume) * ((1.0f - blend) + blend * attenuation) * AudioListener::volume();
}

void AudioSource::Advance(double dt) {
    // Returning here freezes the delay, the main head and the one-shots alike.
    if (paused_) return;
    if (state_ != State::Stopped && !clip_) {  // the clip was unloaded under it
        state_ = State::Stopped;
        playHead_ = 0.0;
    }
    if (state_ == State::Scheduled) {
        delay_ -= dt;
        if (delay_ <= 0.0) {
            // Start where the scheduled moment fell inside this frame, so a loop joins its intro exactly.
            const double over = -delay_;
            StartMain(pitch < 0.0f ? clip_->length : 0.0);
            playHead_ += over * pitch;
        }
    } else if (state_ == State::Playing) {
        playHead_ += dt * pitch;
    }
    // Tested separately from the chain above so that a clip started in this very step is also
    // wrapped or ended.
    if (state_ == State::Playing) {
        const double length = clip_->length;
        if (loop) {
            playHead_ = WrapHead(playHead_, length);
        } else if (PassedEnd(playHead_, length, pitch)) {
            state_ = State::Stopped;
            playHead_ = 0.0;
        }
    }
    for (auto& shot : oneShots_) shot.head += dt * pitch;
    // The clip is tested before its length is read, so a one-shot whose clip is gone is dropped.
    std::erase_if(oneShots_, [this](const OneShot& s) { return !s.clip || PassedEnd(s.head, s.clip->length, pitch); });
}

void AudioSource::OnEnable() {
    Register();
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    // Stop also clears the one-shots and the pause, so enabling the source again begins from a
    // clean state.
    Stop();
    if (Runtime* rt = Runtime::TryCurrent()) {
        if (AudioSystem* sys = rt->TrySystem<AudioSystem>()) sys->RemoveSource(*this);
    }
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Property("clip", &AudioSource::clip, &AudioSource::SetClip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("rolloffMode", &AudioSource::rolloffMode)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("PlayDelayed", &AudioSource::PlayDelayed)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

ENG_REGISTER(AudioSource, Behaviour)

}  // namespace eng
