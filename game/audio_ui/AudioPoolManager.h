#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/PersistentSingleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class AudioSourceController;

// The shared pool of sound-effect sources: at most MaxAudioSource live at once. A request
// less important than every live sound is refused; otherwise, when the pool is full, the
// least important live sound (the earliest among equals) is cut and its source reused.
class AudioPoolManager : public PersistentSingleton<AudioPoolManager> {
public:
    int MaxAudioSource = 3;

    // A larger priority number is a less important sound. Null when refused.
    AudioSourceController* GetController(int priority = 128);
    void PutController(AudioSourceController* controller);

    // For readers and tests.
    bool IsHandedOut(const AudioSourceController& controller) const;
    const std::vector<eng::Ref<AudioSourceController>>& pool() const { return _pool; }
    const std::vector<eng::Ref<AudioSourceController>>& activeControllers() const { return _activeControllerList; }
    const std::vector<int>& activePriorities() const { return _activeControllerPriorityList; }

    static void Reflect(eng::TypeBuilder<AudioPoolManager>& t);

private:
    // Controllers whose objects were destroyed behind the pool's back are forgotten.
    void DropDead();
    AudioSourceController* MakeController();

    std::vector<eng::Ref<AudioSourceController>> _pool;  // idle, oldest returned first
    eng::Ref<AudioSourceController> _tempOutController;
    std::vector<eng::Ref<AudioSourceController>> _activeControllerList;  // in hand-out order
    std::vector<int> _activeControllerPriorityList;                      // parallel to the above
};

}  // namespace game
