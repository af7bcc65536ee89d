#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Starts a scene's music when enabled, after the story's dialogue and chapter card when
// WaitStory is set; also plays interface sounds by name for buttons and events.
class SimpleAudioHandler : public eng::Behaviour {
public:
    std::string BGMName;
    bool WaitStory = false;

    void OnEnable() override;
    void PlaySfx(const std::string& sfxName);

    static void Reflect(eng::TypeBuilder<SimpleAudioHandler>& t);

private:
    eng::Routine PlayAfterStory();
    void StartMusic();
};

}  // namespace game
