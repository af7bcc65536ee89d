/*
 * Plays a stage without a person at the controls and records when its main moments happen. Enter
 * creates the managers, stores the chosen stage in StageReference and loads the scene; Run then
 * steps the runtime frame by frame, lets the striker act after each step and watches the game's
 * own state for changes. Everything is timed in game seconds.
 */
#include "game/stages/StageAutoplay.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/PlayerController.h"
#include "game/core/AssetBundleHandler.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"
#include "game/stages/AutoplayStriker.h"
#include "game/stages/GameplayInfoManager.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageReference.h"
#include "game/stages/StageResult.h"
#include "game/story/DialogueManager.h"
#include "game/story/VideoHandler.h"

namespace game {

using DialogueEngine::DialogueManager;

namespace {

// A fixed step ties the run to frame counts and not to the speed of the machine: 60 steps pass 1
// second to the runtime.
constexpr float kFrame = 1.0f / 60.0f;

void Say(std::FILE* out, const char* what, int frame) {
    if (!out) return;
    std::fprintf(out, "%s at frame %d (%.2f s)\n", what, frame, static_cast<double>(eng::Time::time()));
}

}  // namespace

// The order matters: the bundle is loaded before the stage is taken from it, and the stage is
// stored in StageReference before the scene that plays it is loaded.
bool StageAutoplay::Enter(eng::Runtime& runtime, std::FILE* out, const std::string& stageName) {
    // The persistent managers a run of the game has made before it reaches a stage.
    if (DataManager* data = DataManager::Instance()) data->KnightPointMaxExp = 10000;  // as the title screen sets it
    GameManager::Instance();
    SceneLoader* loader = SceneLoader::Instance();
    DialogueManager::Instance();
    VideoHandler::Instance();
    AssetBundleHandler* bundles = AssetBundleHandler::Instance();
    if (!loader || !bundles) return false;
    bundles->LoadBundle("stages");
    StageData* stage = bundles->LoadFromBundle<StageData>("stages", stageName);
    if (!stage) {
        if (out) std::fprintf(out, "no stage '%s' in the bundle \"stages\"\n", stageName.c_str());
        return false;
    }
    StageReference::ChoosenStageData = stage;
    // The space belongs to the test: "Forest Den Night" is a night stage, "Forest Den" is not.
    StageReference::Night = stageName.ends_with(" Night");
    if (!eng::SceneManager::LoadScene("Scene 03")) return false;
    runtime.Step(kFrame);  // the scene becomes active at the end of this frame
    return true;
}

StageAutoplay::Result StageAutoplay::Run(eng::Runtime& runtime, int frames, std::FILE* out, const std::string& stageName) {
    Result result;
    // A failed setup returns the untouched Result, with loaded false and readyFrame -1.
    if (!Enter(runtime, out, stageName)) return result;
    SceneLoader* loader = SceneLoader::Instance();
    StageData* stage = StageReference::ChoosenStageData.get();

    LevelManager* level = LevelManager::TryGetInstance();
    // Enter has already run a frame of the new scene, so its LevelManager and knight can be looked
    // up here.
    result.loaded = level && level->Player();
    if (!result.loaded) return result;
    if (out) {
        std::fprintf(out, "stage: %s (%d rounds, level %d)\n", stage->StageName.c_str(), level->MaxRoundCount,
                     level->StageLevel);
    }
    bool released = false;
    bool arrived = false;
    AutoplayStriker striker;
    // Enter ran frame 1, so counting goes on from 2, and a limit of 1 or less runs no further
    // frame.
    for (int frame = 2; frame <= frames && !runtime.hasShutDown(); ++frame) {
        runtime.Step(kFrame);
        striker.Step(kFrame, out);
        // Each moment has its own flag, since its condition may stay true for many frames but is
        // to be printed once.
        if (!released && !loader->WaitMore()) {
            released = true;
            Say(out, "loading screen released", frame);
        }
        GameplayInfoManager* info = GameplayInfoManager::TryGetInstance();
        if (!arrived && info && !info->ShownBigInfo().empty()) {
            arrived = true;
            Say(out, "walk-in ended, \"Exploration Start!\"", frame);
        }
        if (!result.battleReady && level->BattleReady) {
            result.battleReady = true;
            result.readyFrame = frame;
            result.readyTime = eng::Time::time();
            Say(out, "battle ready", frame);
        }
        StageResult* shown = level->Result.get();
        // The outcome is copied when the result screen is first seen to have been shown, and the
        // loop ends there even if frames are left.
        if (!result.resultShown && shown && shown->ShowCount() > 0) {
            result.resultShown = true;
            result.cleared = shown->ShownClear();
            result.score = shown->LastScore();
            result.endTime = eng::Time::time();
            Say(out, result.cleared ? "result: STAGE CLEAR" : "result: STAGE FAILED", frame);
            if (out) std::fprintf(out, "score: %d stars, %d defeats\n", result.score, striker.Defeats());
            break;
        }
    }
    // Read after the loop, so a run that used up its frames without a result still reports how
    // long it fought.
    result.battleTime = level->BattleTime;
    if (out) std::fprintf(out, "battle time: %.2f s\n", static_cast<double>(result.battleTime));
    return result;
}

}  // namespace game
