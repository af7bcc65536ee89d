#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "game/audio_ui/AudioData.h"
#include "game/audio_ui/AudioPoolManager.h"
#include "game/audio_ui/AudioSourceController.h"
#include "game/core/GameManager.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {

// Clips and sound assets owned by the test, a listener, and the game manager (with its save
// record) only when a test asks for it.
class AudioFixture : public SaveFixture {
protected:
    AudioFixture() { MakeObject("Listener")->AddComponent<eng::AudioListener>(); }

    eng::AudioClip* Clip(const std::string& name, float length) {
        clips_.push_back(std::make_unique<eng::AudioClip>(name, length));
        return clips_.back().get();
    }

    // A sound with clipCount clips of the given length (long enough not to end by itself).
    AudioData* Sound(const std::string& name, int priority = 128, int clipCount = 1, float length = 10.0f) {
        auto data = std::make_unique<AudioData>();
        data->Name = name;
        data->Priority = priority;
        for (int i = 0; i < clipCount; ++i) data->AudioClipList.push_back(Clip(name + " " + std::to_string(i), length));
        sounds_.push_back(std::move(data));
        return sounds_.back().get();
    }

    AudioPoolManager& Pool() { return *AudioPoolManager::Instance(); }

    // The game manager as the title screen has it, with its volumes set.
    GameManager* Game(float sfxVolume = 1.0f, float musicVolume = 1.0f) {
        GameManager* g = GameManager::Instance();
        g->SetSfxVolume(sfxVolume);
        g->SetMusicVolume(musicVolume);
        return g;
    }

    // Counts the stop events of one controller from now on.
    static std::shared_ptr<int> CountStops(AudioSourceController* c) {
        auto count = std::make_shared<int>(0);
        c->OnAudioStop.Add([count](AudioSourceController&) { ++*count; });
        return count;
    }

    int ControllerObjects() const {
        AudioPoolManager* pool = AudioPoolManager::TryGetInstance();
        if (!pool) return 0;
        int n = 0;
        for (int i = 0; i < pool->transform().childCount(); ++i) {
            n += pool->transform().GetChild(i)->gameObject().name == "AudioController" ? 1 : 0;
        }
        return n;
    }

private:
    std::vector<std::unique_ptr<eng::AudioClip>> clips_;
    std::vector<std::unique_ptr<AudioData>> sounds_;
};

}  // namespace game::testing
