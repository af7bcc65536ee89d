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
#include "game/stages/GameplayInfoManager.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageReference.h"
#include "game/story/DialogueManager.h"
#include "game/story/VideoHandler.h"

namespace game {

using DialogueEngine::DialogueManager;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Say(std::FILE* out, const char* what, int frame) {
    if (!out) return;
    std::fprintf(out, "%s at frame %d (%.2f s)\n", what, frame, static_cast<double>(eng::Time::time()));
}

}  // namespace

StageAutoplay::Result StageAutoplay::Run(eng::Runtime& runtime, int frames, std::FILE* out, const std::string& stageName) {
    Result result;
    // The persistent managers a run of the game has made before it reaches a stage.
    DataManager::Instance();
    GameManager::Instance();
    SceneLoader* loader = SceneLoader::Instance();
    DialogueManager::Instance();
    VideoHandler::Instance();
    AssetBundleHandler* bundles = AssetBundleHandler::Instance();
    if (!loader || !bundles) return result;
    bundles->LoadBundle("stages");
    StageData* stage = bundles->LoadFromBundle<StageData>("stages", stageName);
    if (!stage) {
        if (out) std::fprintf(out, "no stage '%s' in the bundle \"stages\"\n", stageName.c_str());
        return result;
    }
    StageReference::ChoosenStageData = stage;
    StageReference::Night = stageName.ends_with(" Night");
    if (!eng::SceneManager::LoadScene("Scene 03")) return result;
    runtime.Step(kFrame);  // the scene becomes active at the end of this frame

    LevelManager* level = LevelManager::TryGetInstance();
    result.loaded = level && level->Player();
    if (!result.loaded) return result;
    if (out) {
        std::fprintf(out, "stage: %s (%d rounds, level %d)\n", stage->StageName.c_str(), level->MaxRoundCount,
                     level->StageLevel);
    }
    bool released = false;
    bool arrived = false;
    for (int frame = 2; frame <= frames && !runtime.hasShutDown(); ++frame) {
        runtime.Step(kFrame);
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
    }
    result.battleTime = level->BattleTime;
    if (out) std::fprintf(out, "battle time: %.2f s\n", static_cast<double>(result.battleTime));
    return result;
}

}  // namespace game
