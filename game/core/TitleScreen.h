#pragma once
#include "engine/assets/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/stages/StageData.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The scene "Title Screen". A tap starts the game once the expansion files are confirmed
// and a short delay has passed: a brand-new player goes straight into the tutorial stage,
// anyone else home. It also offers the cloud copy of the progress, and asks before the
// back key quits.
class TitleScreen : public eng::Behaviour {
public:
    bool FileReady = false;
    eng::AssetRef<StageData> TutorialStageData;
    // Covers the screen while a cloud check runs.
    eng::Ref<eng::GameObject> InputBlocker;
    float InputDelay = 1.5f;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // The tap-to-start control. Ignored while a scene load runs: a second load would
    // start beside the first.
    void GoToHome();
    // The expansion-file handler's completion: the only way the screen becomes ready.
    void ReadyToAccess(bool state);
    // The cloud-load button: signs in when needed, then offers the cloud copy.
    void AuthenticateToLoad();
    void LoadGameData();
    void ExitGame();

    float delayTimer() const { return _delayTimer; }
    bool loadData() const { return _loadData; }

    static void Reflect(eng::TypeBuilder<TitleScreen>& t);

private:
    eng::Routine OfferCloudCopy();
    void StartOffer();
    void ShowBlocker(bool shown);
    void AskToExit();

    float _delayTimer = 0.0f;
    bool _loadData = false;
    eng::RoutineHandle _offer;
};

}  // namespace game
