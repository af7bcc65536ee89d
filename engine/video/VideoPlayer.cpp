/*
 * Keeps a video player's clock and state and raises its events; no picture is decoded here.
 * Prepare moves an idle player to Preparing and registers it with VideoSystem; StepPrepare then
 * reads the file's length in a later frame, and StepPlayback advances the time of a prepared,
 * playing one. Phase (how ready the file is) and play state (what the caller asked for) are
 * separate, and startPending_ links them when Play comes before the file is ready. Stop raises
 * generation_, which lets code that has just raised an event see that a handler stopped the
 * player.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TimerSlack.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/reflect/JsonNumber.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/video/Mp4Header.h"
#include "engine/video/VideoSystem.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Summed float frame times land a hair off round values.
constexpr double kSlack = kTimerSlack;
// A frame spanning more passes of a short looping video reports this many.
constexpr int kMaxPasses = 1000;
// Sidecars are a line of JSON; anything bigger is not one.
constexpr std::uintmax_t kMaxSidecarBytes = 64 * 1024;

// When present is false there was no file at all; when it is true and length is empty, problem
// says why.
struct Sidecar {
    bool present = false;
    std::string problem;  // why it could not be used
    std::optional<double> length;
    std::optional<float> frameRate;
    std::optional<int> audioTracks;
};

// The sidecar's name is the full video name plus .json: clip.mp4 has clip.mp4.json beside it.
Sidecar ReadSidecar(const fs::path& video) {
    Sidecar s;
    fs::path path = video;
    path += ".json";
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return s;
    s.present = true;
    const auto size = fs::file_size(path, ec);
    if (ec || size > kMaxSidecarBytes) {
        s.problem = "the sidecar " + path.filename().string() + " cannot be read";
        return s;
    }
    auto text = Files::ReadText(path);
    if (!text) {
        s.problem = "the sidecar " + path.filename().string() + " cannot be read";
        return s;
    }
    // With exceptions turned off, bad JSON yields a discarded value, which fails the is_object
    // test below.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object()) {
        s.problem = "the sidecar " + path.filename().string() + " is not a JSON object";
        return s;
    }
    if (auto it = j.find("length"); it != j.end()) {
        if (it->is_number() && std::isfinite(it->get<double>()) && it->get<double>() >= 0.0) {
            s.length = it->get<double>();
        } else {
            s.problem = "the sidecar " + path.filename().string() + " has no usable length";
        }
    } else {
        s.problem = "the sidecar " + path.filename().string() + " has no length";
    }
    // A frame rate or track count that cannot be used is passed over without a problem text, since
    // only the length is essential; ReadInfo then keeps its defaults.
    if (auto it = j.find("frameRate"); it != j.end()) {
        if (auto rate = SingleNumber(*it); rate && *rate > 0.0f) s.frameRate = *rate;
    }
    if (auto it = j.find("audioTracks"); it != j.end() && it->is_number_integer() && it->get<long long>() >= 0 &&
                                         it->get<long long>() <= VideoPlayer::kMaxAudioTracks) {
        s.audioTracks = it->get<int>();
    }
    return s;
}

}  // namespace

// Volumes start at full, so a track that was never set is not silent.
VideoPlayer::VideoPlayer() { volumes_.fill(1.0f); }

std::optional<fs::path> VideoPlayer::ResolveUrl(const std::string& url, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<fs::path> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (url.empty()) return fail("no url");
    std::string text = url;
    constexpr std::string_view kFile = "file://";
    if (text.rfind(kFile, 0) == 0) {
        text = text.substr(kFile.size());
    } else if (text.find("://") != std::string::npos) {
        return fail("only files can be played");
    }
    if (text.empty()) return fail("no url");
    fs::path path(text);
    if (path.is_absolute()) return path.lexically_normal();
    // Callers often build the URL from the streaming-assets path itself, which may be
    // relative to the working folder; such a URL is used as it is.
    const fs::path streaming = Application::streamingAssetsPath().lexically_normal();
    const std::string prefix = streaming.generic_string();
    const std::string given = path.lexically_normal().generic_string();
    // The character after the prefix must be a slash, so that with a folder named assets the path
    // assets2/a.mp4 is not taken to be inside it.
    if (!prefix.empty() && given.size() > prefix.size() && given.compare(0, prefix.size(), prefix) == 0 &&
        given[prefix.size()] == '/') {
        return path.lexically_normal();
    }
    return (streaming / path).lexically_normal();
}

// Fills info only on success, so a failed call leaves the caller's value as it was.
bool VideoPlayer::ReadInfo(const std::string& url, VideoInfo& info, std::string& error) {
    std::string why;
    auto path = ResolveUrl(url, &why);
    if (!path) {
        error = "Cannot play '" + url + "': " + why;
        return false;
    }
    std::error_code ec;
    const auto status = fs::status(*path, ec);
    if (ec || !fs::exists(status)) {
        error = "Cannot open video file '" + url + "': no such file";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        error = "Cannot open video file '" + url + "': not a file";
        return false;
    }
    if (!std::ifstream(*path, std::ios::binary)) {
        error = "Cannot open video file '" + url + "': it cannot be read";
        return false;
    }
    std::string mp4Problem;
    auto header = Mp4Header::ReadFile(*path, &mp4Problem);
    // Read even when the MP4 header is good: the header's length wins, but frame rate and track
    // count come only from the sidecar.
    const Sidecar side = ReadSidecar(*path);
    VideoInfo out;
    if (header) {
        out.length = header->seconds();
    } else if (side.length) {
        out.length = *side.length;
    } else {
        error = "Cannot read the length of video '" + url + "': " + mp4Problem +
                (side.present ? ", and " + side.problem : ", and there is no sidecar " + path->filename().string() + ".json");
        return false;
    }
    if (side.frameRate) out.frameRate = *side.frameRate;
    if (side.audioTracks) out.audioTrackCount = *side.audioTracks;
    info = out;
    return true;
}

// Setting the same URL again changes nothing and does not interrupt playback. A new one stops the
// player and discards the old file's details, so it has to be prepared again.
void VideoPlayer::SetUrl(const std::string& value) {
    if (value == url_) return;
    Stop();
    url_ = value;
    info_ = VideoInfo{};
}

void VideoPlayer::Prepare() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not prepare a disabled video player ('" + gameObject().name + "')");
        return;
    }
    if (phase_ != Phase::Idle) return;
    phase_ = Phase::Preparing;
    // StepPrepare waits for a frame later than this one, so listeners added after Prepare in the
    // same frame still get the result.
    prepareFrame_ = Time::frameCount();
    Runtime::Current().System<VideoSystem>().Add(*this);
}

void VideoPlayer::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled video player ('" + gameObject().name + "')");
        return;
    }
    if (play_ == PlayState::Playing) return;
    // Read before play_ is overwritten. A resumed player keeps its position, while one that was
    // stopped at the end is rewound.
    const bool resuming = play_ == PlayState::Paused;
    play_ = PlayState::Playing;
    if (phase_ != Phase::Prepared) {
        // The started event is put off until StepPrepare has the file ready; a prepared player
        // raises it at once below.
        startPending_ = true;
        Prepare();
        return;
    }
    // Played again after the end: from the start.
    if (!resuming && time_ + kSlack >= info_.length) time_ = 0.0;
    started.Raise(*this);
}

// Pausing an idle player also prepares it. Clearing startPending_ cancels a start still waiting
// for preparation, and a later Play either sets it again or starts at once.
void VideoPlayer::Pause() {
    if (!isActiveAndEnabled()) return;
    play_ = PlayState::Paused;
    startPending_ = false;
    if (phase_ == Phase::Idle) Prepare();
}

void VideoPlayer::Stop() {
    // Handlers may call Stop while an event is being raised; the changed number tells the raising
    // code to leave the new state alone.
    ++generation_;
    play_ = PlayState::Stopped;
    phase_ = Phase::Idle;
    startPending_ = false;
    time_ = 0.0;
}

void VideoPlayer::SetTime(double seconds) {
    if (std::isnan(seconds)) return;
    if (seconds < 0.0) seconds = 0.0;
    // Before preparation the length is unknown, so only the lower bound applies here; StepPrepare
    // cuts a later time back to the end.
    if (phase_ == Phase::Prepared && seconds > info_.length) seconds = info_.length;
    time_ = seconds;
}

// Gives -1 until the player is prepared with a known frame rate. At 30 frames per second a 10
// second video has 300 frames, and at its very end the floor gives 300, which is held to 299.
long long VideoPlayer::frame() const {
    if (phase_ != Phase::Prepared || !(info_.frameRate > 0.0f)) return -1;
    long long f = Mathf::FloorToInt(static_cast<float>(time_ * info_.frameRate));
    const long long last = frameCount() - 1;
    if (f > last) f = last;
    return f < 0 ? 0 : f;
}

long long VideoPlayer::frameCount() const {
    if (!(info_.frameRate > 0.0f)) return 0;
    return Mathf::RoundToInt(static_cast<float>(info_.length * info_.frameRate));
}

// Logs the calling method's name and the bad track, so each audio accessor can simply return
// early.
bool VideoPlayer::TrackInRange(int track, const char* what) const {
    if (track >= 0 && track < kMaxAudioTracks) return true;
    Log::Warning(std::string("VideoPlayer.") + what + ": audio track " + std::to_string(track) +
                 " is out of range (0.." + std::to_string(kMaxAudioTracks - 1) + ")");
    return false;
}

void VideoPlayer::SetDirectAudioVolume(int track, float volume) {
    // NaN is dropped here, before clamping to 0..1.
    if (!TrackInRange(track, "SetDirectAudioVolume") || std::isnan(volume)) return;
    volumes_[static_cast<size_t>(track)] = Mathf::Clamp01(volume);
}

float VideoPlayer::GetDirectAudioVolume(int track) const {
    if (!TrackInRange(track, "GetDirectAudioVolume")) return 0.0f;
    return volumes_[static_cast<size_t>(track)];
}

void VideoPlayer::SetDirectAudioMute(int track, bool mute) {
    if (!TrackInRange(track, "SetDirectAudioMute")) return;
    mutes_[static_cast<size_t>(track)] = mute;
}

bool VideoPlayer::GetDirectAudioMute(int track) const {
    if (!TrackInRange(track, "GetDirectAudioMute")) return false;
    return mutes_[static_cast<size_t>(track)];
}

void VideoPlayer::Fail(const std::string& message) {
    // Nobody listening: the log is the only place the fault can show.
    if (!errorReceived.HasListeners()) {
        Log::Warning("VideoPlayer on '" + gameObject().name + "': " + message);
        return;
    }
    errorReceived.Raise(*this, message);
}

void VideoPlayer::StepPrepare() {
    if (phase_ != Phase::Preparing || Time::frameCount() <= prepareFrame_) return;
    VideoInfo info;
    std::string error;
    if (!ReadInfo(url_, info, error)) {
        // Stopping comes before the report, so an error handler finds an idle player and may set
        // another URL or call Play again without being undone afterwards.
        Stop();
        Fail(error);
        return;
    }
    phase_ = Phase::Prepared;
    info_ = info;
    // SetTime may have been called before the length was known.
    if (time_ > info_.length) time_ = info_.length;
    // The handler may stop or even destroy this player. Both values are taken beforehand, and
    // alive is tested first because generation_ is a member and must not be read once the object
    // is gone.
    const unsigned gen = generation_;
    const auto life = lifeBlock();
    prepareCompleted.Raise(*this);
    if (!life->alive || generation_ != gen) return;
    // Tested again after the event, since a handler that called Pause has cleared the pending
    // start.
    if (startPending_ && play_ == PlayState::Playing) {
        startPending_ = false;
        started.Raise(*this);
    }
}

void VideoPlayer::StepPlayback(float deltaTime) {
    if (play_ != PlayState::Playing || phase_ != Phase::Prepared || startPending_) return;
    // A negative or NaN speed counts as 0, so playback never runs backwards.
    const double speed = playbackSpeed > 0.0f ? playbackSpeed : 0.0f;
    const double step = (deltaTime > 0.0f && std::isfinite(deltaTime)) ? deltaTime * speed : 0.0;
    time_ += step;
    const double length = info_.length;
    // The slack counts a time just short of the length as the end, so rounding in summed steps
    // does not cost an extra frame.
    if (time_ + kSlack < length) return;
    const unsigned gen = generation_;
    const auto life = lifeBlock();
    if (!isLooping || !(length > 0.0)) {
        // The end: the last frame stays, playback stops (nothing to repeat in no length).
        time_ = length;
        // The state is settled before the event, so a handler can call Play, which rewinds from
        // the end and starts over.
        play_ = PlayState::Stopped;
        loopPointReached.Raise(*this);
        return;
    }
    // Each pass takes off one length and raises one event. With length 2 and time 5, it goes to 3
    // and then 1, with two events.
    for (int pass = 0; time_ + kSlack >= length; ++pass) {
        if (pass >= kMaxPasses) {
            // Drops the remaining whole passes at once and keeps the position within the video, so
            // a tiny length cannot hold up the frame.
            time_ = std::fmod(time_, length);
            Log::Warning("VideoPlayer on '" + gameObject().name + "': the video looped more than " +
                         std::to_string(kMaxPasses) + " times in one frame; the rest of the loops were skipped");
            break;
        }
        time_ -= length;
        // The slack lets a pass end slightly early, which would leave a tiny negative time.
        if (time_ < 0.0) time_ = 0.0;
        loopPointReached.Raise(*this);
        // A handler may have destroyed, stopped or paused the player or turned looping off; any of
        // these ends the remaining passes.
        if (!life->alive || generation_ != gen || play_ != PlayState::Playing || !isLooping) return;
    }
}

// This runs on each enable, so playOnAwake starts the video again after the player was disabled,
// not only the first time.
void VideoPlayer::OnEnable() {
    Runtime::Current().System<VideoSystem>().Add(*this);
    if (playOnAwake && !url_.empty()) Play();
}

// Disabling discards the preparation and the position as well, so the next Play prepares the file
// again from the start.
void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Reflect(TypeBuilder<VideoPlayer>& t) {
    // The url is registered with its setter, because changing it must stop playback and clear the
    // old details.
    t.Property("url", &VideoPlayer::url, &VideoPlayer::SetUrl)
        .Field("isLooping", &VideoPlayer::isLooping)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("playbackSpeed", &VideoPlayer::playbackSpeed)
        .Field("timeReference", &VideoPlayer::timeReference)
        .Method("Prepare", &VideoPlayer::Prepare)
        .Method("Play", &VideoPlayer::Play)
        .Method("Pause", &VideoPlayer::Pause)
        .Method("Stop", &VideoPlayer::Stop);
}
ENG_REGISTER(VideoPlayer, Behaviour)

}  // namespace eng
