/*
 * Plays a video file by running one coroutine from the opening cover to the closing one.
 * PlayStreamingClip records the request and passes it to Request, which points the player at the
 * file and starts PlayRoutine; that ends in CloseRoutine. Player events arrive from outside the
 * routine: the end event sets a flag the routine polls, while an error stops the routine and
 * either retries through Request or goes straight to closing. A new request replaces a running
 * one, so _routine tracks a single run.
 */
#include "game/story/VideoHandler.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TimerSlack.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/audio_ui/AudioManager.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

constexpr float kPanelFade = 0.6f;
// Not to be lowered below kPanelFade: at 0.4 against 0.6 the video would appear before the panel
// had covered the screen.
constexpr float kMinPrepare = 0.6f;
constexpr float kRevealFade = 2.0f;

}  // namespace

void VideoHandler::OnEnable() {
    PersistentSingleton<VideoHandler>::OnEnable();
    if (BackPanel) BackPanel->SetActive(false);
    if (LoadingPanel) LoadingPanel->gameObject().SetActive(false);
    if (VideoRender) VideoRender->SetActive(false);
    if (RenderCanvas) RenderCanvas->SetEnabled(false);
    if (Player) Player->SetEnabled(false);
    _isPlaying = false;
    _endReach = false;
    if (Player) {
        Player->errorReceived.Add(this, &VideoHandler::Player_errorReceived);
        Player->loopPointReached.Add(this, &VideoHandler::Player_loopPointReached);
        // Remembers which player got the handlers, so OnDisable removes them from that one even if
        // Player has been reassigned since.
        _subscribed = Player;
    }
}

void VideoHandler::OnDisable() {
    if (_subscribed) {
        _subscribed->errorReceived.Remove(this, &VideoHandler::Player_errorReceived);
        _subscribed->loopPointReached.Remove(this, &VideoHandler::Player_loopPointReached);
    }
    _subscribed = nullptr;
    PersistentSingleton<VideoHandler>::OnDisable();
}

void VideoHandler::Update() {
    if (eng::Input::GetDeveloperKeyDown(eng::KeyCode::P)) PlayStreamingClip("AS - 01", 0.0f, false, "");
}

// Request does not consult the list, so a caller that wants to avoid the error path for an
// unlisted name has to ask here first.
bool VideoHandler::HasVideo(const std::string& videoName) const {
    if (videoName.empty()) return false;
    return std::find(AnimatedSceneNameList.begin(), AnimatedSceneNameList.end(), videoName) !=
           AnimatedSceneNameList.end();
}

void VideoHandler::PlayStreamingClip(const std::string& videoFile, float delay, bool looping,
                                     const std::string& bgmAfter) {
    _requests.push_back({videoFile, delay, looping, bgmAfter});
    _bgmAfter = bgmAfter;
    Request(videoFile, delay, looping);
}

void VideoHandler::Request(const std::string& videoFile, float delay, bool looping) {
    _lowRes = false;
    _videoName = videoFile;
    _isPlaying = true;
    _endReach = false;
    if (Player) {
        Player->SetEnabled(true);
        Player->SetUrl((eng::Application::streamingAssetsPath() / (videoFile + ".mp4")).string());
        Player->isLooping = looping;
    }
    if (_routine) StopRoutine(_routine);
    _routine.reset();
    if (!Player) {
        eng::Log::Info("VideoHandler: '" + gameObject().name + "' has no video player; \"" + videoFile +
                       "\" is only recorded and IsPlaying stays on until it is cleared.");
        return;
    }
    if (!gameObject().activeInHierarchy()) {
        eng::Log::Warning("VideoHandler: \"" + videoFile + "\" was asked for while the handler '" + gameObject().name +
                          "' is inactive; nothing plays. Keep the handler active.");
        // No routine is started that could clear the flag later, so it is cleared here; otherwise
        // screens would go on waiting for it.
        _isPlaying = false;
        return;
    }
    _routine = StartRoutine(PlayRoutine(delay));
}

void VideoHandler::FadePanel(float alpha, float duration) {
    if (LoadingPanel) LoadingPanel->CrossFadeAlpha(alpha, duration, true);
}

void VideoHandler::SetVideoShown(bool shown) {
    if (VideoRender) VideoRender->SetActive(shown);
    if (BackPanel) BackPanel->SetActive(shown);
}

eng::Routine VideoHandler::PlayRoutine(float delay) {
    if (delay > 0.0f) co_await eng::WaitForSeconds{delay};
    if (RenderCanvas) RenderCanvas->SetEnabled(true);
    if (LoadingPanel) {
        FadePanel(0.0f, 0.0f);
        LoadingPanel->gameObject().SetActive(true);
        FadePanel(1.0f, kPanelFade);
    }
    eng::Screen::SetSleepTimeout(eng::SleepTimeout::NeverSleep);
    if (GameManager* game = GameManager::TryGetInstance()) {
        const float volume = game->MusicVolume();
        if (Player) Player->SetDirectAudioVolume(0, volume);
        if (eng::AudioSource* source = GetComponent<eng::AudioSource>()) source->volume = volume;
    }
    // The panel stays up at least as long as its fade, even for a file that prepares at once.
    Player->Prepare();
    // A file ready after 0.3 s still waits about 0.6 s, and one ready after 1.5 s waits the full
    // 1.5 s. The slack keeps a tiny rounding shortfall in the summed frame times from costing
    // another frame.
    float waited = 0.0f;
    while (!(Player && Player->isPrepared()) || waited + eng::kTimerSlack < kMinPrepare) {
        if (!Player) break;
        co_await eng::NextFrame{};
        waited += eng::Time::deltaTime();
    }
    // The music plays on during preparation and is stopped just before the video starts.
    if (AudioManager* audio = AudioManager::TryGetInstance()) {
        audio->StopBGM(0.0f);
        audio->StopAudio(false, 0.0f);
    }
    SetVideoShown(true);
    if (Player) Player->Play();
    FadePanel(0.0f, kRevealFade);
    while (Player && (Player->isPlaying() || !_endReach)) co_await eng::NextFrame{};
    co_await CloseRoutine(_bgmAfter);
}

// The name is taken by value because the coroutine outlives the call and _bgmAfter may change
// while it waits.
eng::Routine VideoHandler::CloseRoutine(std::string bgmAfter) {
    FadePanel(1.0f, kPanelFade);
    co_await eng::WaitForSeconds{kPanelFade};
    if (AudioManager* audio = AudioManager::TryGetInstance()) {
        if (!bgmAfter.empty()) audio->LoadBackgroundMusic(bgmAfter);
        audio->PlayBGM();
    }
    // The swap happens once the panel has faded in: the video is hidden under it, and the fade
    // afterwards uncovers the screen.
    if (Player) Player->SetEnabled(false);
    SetVideoShown(false);
    FadePanel(0.0f, kPanelFade);
    co_await eng::WaitForSeconds{kPanelFade};
    eng::Screen::SetSleepTimeout(eng::SleepTimeout::SystemSetting);
    if (LoadingPanel) LoadingPanel->gameObject().SetActive(false);
    if (RenderCanvas) RenderCanvas->SetEnabled(false);
    _routine.reset();
    _isPlaying = false;
}

void VideoHandler::Player_errorReceived(eng::VideoPlayer& player, const std::string& message) {
    (void)player;
    // Stopped first, since PlayRoutine could otherwise go on waiting for the failed file while a
    // second routine runs.
    if (_routine) StopRoutine(_routine);
    _routine.reset();
    if (!_lowRes) {
        Request(_videoName + kLowResSuffix, 0.0f, false);
        // Set after the call because Request clears it. For "intro" the first error asks for
        // "intro SD"; a second one then finds the mark and closes instead of asking for "intro SD
        // SD".
        _lowRes = true;
        return;
    }
    eng::Log::Error("[Video Player] Error " + message);
    if (gameObject().activeInHierarchy()) {
        _routine = StartRoutine(CloseRoutine(_bgmAfter));
    } else {
        _isPlaying = false;
    }
}

void VideoHandler::Player_loopPointReached(eng::VideoPlayer& player) {
    (void)player;
    // PlayRoutine closes once this is set and playback has stopped; a pause partway leaves it
    // unset, so the video is not taken as over.
    _endReach = true;
}

void VideoHandler::Reflect(eng::TypeBuilder<VideoHandler>& b) {
    b.Field("AnimatedSceneNameList", &VideoHandler::AnimatedSceneNameList)
        .Field("Player", &VideoHandler::Player)
        .Field("VideoRender", &VideoHandler::VideoRender)
        .Field("BackPanel", &VideoHandler::BackPanel)
        .Field("RenderCanvas", &VideoHandler::RenderCanvas)
        .Field("LoadingPanel", &VideoHandler::LoadingPanel);
}

ENG_REGISTER(VideoHandler, eng::Behaviour)

}  // namespace game
