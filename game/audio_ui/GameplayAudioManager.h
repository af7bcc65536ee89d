#pragma once
#include <string>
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

    static void Reflect(eng::TypeBuilder<GameplayAudioManager>& t);
};

}  // namespace game
