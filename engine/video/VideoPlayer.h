#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/video/VideoInfo.h"
#include "engine/video/VideoTimeReference.h"

namespace eng {

template <class T>
class TypeBuilder;

// Plays a video file by URL. There is no decoder: the player keeps the play head, the
// events and the audio settings, and learns the length from the file's movie header (or a
// "<file>.json" sidecar). Stepped at the start of each frame by the VideoSystem.
class VideoPlayer : public Behaviour {
public:
    VideoPlayer();

    bool isLooping = false;
    bool playOnAwake = true;     // plays whenever the player is enabled
    float playbackSpeed = 1.0f;  // below 0 counts as 0
    VideoTimeReference timeReference = VideoTimeReference::UnscaledTime;

    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&> started;
    // Each time the play head reaches the end (a looping video goes on from its start).
    Event<VideoPlayer&> loopPointReached;
    // A file that cannot be played; the player is stopped.
    Event<VideoPlayer&, const std::string&> errorReceived;

    // A file path: absolute, inside the streaming-assets folder, or relative to it; a
    // "file://" prefix is allowed. Changing it stops the player.
    std::string url() const { return url_; }
    void SetUrl(const std::string& value);
    // The file a URL names; nullopt (with the reason) for one that is not a file path.
    static std::optional<std::filesystem::path> ResolveUrl(const std::string& url, std::string* error = nullptr);
    // Reads the length and the sidecar. False, with the message, when it cannot be played.
    static bool ReadInfo(const std::string& url, VideoInfo& info, std::string& error);

    // The file is read on a later frame: then isPrepared turns true and prepareCompleted is
    // raised, or errorReceived with the reason. Refused with a warning when disabled.
    void Prepare();
    // Prepares first when needed; isPlaying is true from the call, the time runs once
    // prepared. After the end, plays again from the start; after Pause, goes on.
    void Play();
    // Holds the play head (prepares a player that is not prepared).
    void Pause();
    // Back to time 0, not prepared any more.
    void Stop();

    bool isPrepared() const { return phase_ == Phase::Prepared; }
    bool isPlaying() const { return play_ == PlayState::Playing; }
    bool isPaused() const { return play_ == PlayState::Paused; }
    double time() const { return time_; }
    // Kept within 0..length once prepared.
    void SetTime(double seconds);
    double length() const { return info_.length; }
    float frameRate() const { return info_.frameRate; }
    // -1 until prepared, or when the frame rate is not known.
    long long frame() const;
    long long frameCount() const;
    int audioTrackCount() const { return info_.audioTrackCount; }

    static constexpr int kMaxAudioTracks = 64;
    // Per track 0..63, volume kept in 0..1 (default 1). Other tracks are refused with a warning.
    void SetDirectAudioVolume(int track, float volume);
    float GetDirectAudioVolume(int track) const;
    void SetDirectAudioMute(int track, bool mute);
    bool GetDirectAudioMute(int track) const;

    // The system's steps: the play head (by the frame's delta), then due preparations.
    void StepPlayback(float deltaTime);
    void StepPrepare();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<VideoPlayer>& t);

private:
    enum class Phase { Idle, Preparing, Prepared };
    enum class PlayState { Stopped, Playing, Paused };

    bool TrackInRange(int track, const char* what) const;
    void Fail(const std::string& message);

    std::string url_;
    Phase phase_ = Phase::Idle;
    PlayState play_ = PlayState::Stopped;
    long long prepareFrame_ = 0;
    bool startPending_ = false;  // Play came before the preparation finished
    double time_ = 0.0;
    VideoInfo info_;
    unsigned generation_ = 0;  // bumped by Stop: callbacks after a stop are dropped
    std::array<float, kMaxAudioTracks> volumes_{};
    std::array<bool, kMaxAudioTracks> mutes_{};
};

}  // namespace eng
