#pragma once
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The battle scene's stage run. A scene without one is not a battle.
class LevelManager : public Singleton<LevelManager> {
public:
    // True while the player may fight.
    bool BattleReady = false;

    static void Reflect(eng::TypeBuilder<LevelManager>& t);
};

}  // namespace game
