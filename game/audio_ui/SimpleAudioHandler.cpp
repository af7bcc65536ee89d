/*
 * Loads and plays the named background music through AudioManager, either directly on enable or
 * from a routine that first waits for the story to finish. Both ways end in StartMusic.
 */
#include "game/audio_ui/SimpleAudioHandler.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/audio_ui/AudioManager.h"
#include "game/story/DialogueManager.h"

namespace game {
namespace {

bool StoryShowing() {
    DialogueEngine::DialogueManager* dialogue = DialogueEngine::DialogueManager::TryGetInstance();
    // Without a dialogue manager no story counts as showing, so the wait ends after its first
    // frame.
    return dialogue && (dialogue->IsActive() || dialogue->ChapterInfoActive());
}

}  // namespace

void SimpleAudioHandler::OnEnable() {
    if (!AudioManager::TryGetInstance() || BGMName.empty()) return;
    if (!WaitStory) {
        StartMusic();
        return;
    }
    StartRoutine(PlayAfterStory());
}

eng::Routine SimpleAudioHandler::PlayAfterStory() {
    // Gives a dialogue that opens during this frame time to become active; otherwise the loop
    // could end before the story starts.
    co_await eng::NextFrame{};
    while (StoryShowing()) co_await eng::NextFrame{};
    StartMusic();
}

void SimpleAudioHandler::StartMusic() {
    // Looked up again because the manager may have gone during the wait.
    AudioManager* audio = AudioManager::TryGetInstance();
    if (!audio) return;
    audio->LoadBackgroundMusic(BGMName);
    audio->PlayBGM();
}

void SimpleAudioHandler::PlaySfx(const std::string& sfxName) { AudioManager::PlayIfPresent(sfxName); }

void SimpleAudioHandler::Reflect(eng::TypeBuilder<SimpleAudioHandler>& t) {
    t.Field("BGMName", &SimpleAudioHandler::BGMName)
        .Field("WaitStory", &SimpleAudioHandler::WaitStory)
        .Method("PlaySfx", &SimpleAudioHandler::PlaySfx);
}

ENG_REGISTER(SimpleAudioHandler, eng::Behaviour)

}  // namespace game
