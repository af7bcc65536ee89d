#pragma once
#include "engine/assets/AssetRef.h"
#include "game/core/Singleton.h"
#include "game/stages/StageData.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The battle scene's stage run. For now only the state the fighters read; the run itself
// (start sequence, rounds, end) fills these.
class LevelManager : public Singleton<LevelManager> {
public:
    bool BattleReady = false;  // while false fighters stay still and take no hits
    eng::AssetRef<StageData> Stage;
    int StageLevel = 1;
    int CurrentActiveRoundId = 0;  // the round area the knight stands in
    bool PlayerCantBeDefeated = false;
    bool LockUltimate = false;  // while set no fighter's energy changes
    bool HasUsedUltimate = false;

    void LockUlti(bool lockState) { LockUltimate = lockState; }
    // The stage ends, won or lost. For now it only remembers the outcome; scoring and the
    // result screen come with the stage run.
    void EndExploration(bool win);
    bool HasEnded() const { return _ended; }
    bool Won() const { return _won; }

    static void Reflect(eng::TypeBuilder<LevelManager>& t);

private:
    bool _ended = false;
    bool _won = false;
};

}  // namespace game
