#pragma once
#include <string>
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The battle scene's sounds that belong to no fighter, by name. For now the calls only;
// the sounds come with the gameplay sound front-ends.
class GameplayAudioManager : public Singleton<GameplayAudioManager> {
public:
    virtual void PlaySound(const std::string& soundName);
    virtual void PlaySound(const std::string& soundName, const eng::Vector3& position);
    // The low-health warning loop and the looping battle sounds.
    virtual void PlayLowHP() { _lowHP = true; }
    virtual void StopLowHP() { _lowHP = false; }
    virtual void StopLoopAudio(bool, float) {}
    bool LowHPPlaying() const { return _lowHP; }

    // Where sounds without a position play; the stage run sets it to the knight.
    eng::Ref<eng::Transform> AudioListenerTransform;

    static void Reflect(eng::TypeBuilder<GameplayAudioManager>& t);

private:
    bool _lowHP = false;
};

}  // namespace game
