#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ClearShot.h"
#include "engine/render/VirtualCamera.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/InputManager.h"
#include "game/characters/PlayerController.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/core/AssetBundleHandler.h"
#include "game/core/SceneLoader.h"
#include "game/stages/CameraController.h"
#include "game/stages/EnemySpawnerManager.h"
#include "game/stages/Environment.h"
#include "game/stages/GameplayInfoManager.h"
#include "game/stages/GameplayUIController.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageData.h"
#include "game/stages/StageReference.h"
#include "game/stages/StageResult.h"
#include "game/stages/PlayerStatusUIController.h"
#include "game/stages/StatusUIController.h"
#include "game/story/DialogueManager.h"
#include "game/story/VideoHandler.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {

// Stands in for the dialogue screen: records what the stage run loads and opens.
class RecordingDialogueManager : public DialogueEngine::DialogueManager {
public:
    bool HasDialogue(const std::string& dialogueName, bool assignIfExist) override {
        if (dialogueName.empty()) return false;
        if (assignIfExist) _loaded = dialogueName;
        return true;
    }
    void Interact() override {
        _opened.push_back(_loaded);
        SetIsActive(true);
    }
    const std::string& LoadedDialogue() const { return _loaded; }
    const std::vector<std::string>& OpenedDialogues() const { return _opened; }

private:
    std::string _loaded;
    std::vector<std::string> _opened;
};

// Records what the stage run asks of the environment, then does it.
class RecordingEnvironment : public Environment {
public:
    struct BorderChange {
        int Round = -1;  // -1: every border
        bool Activate = false;
        bool operator==(const BorderChange&) const = default;
    };
    void UpdateEnviBorder(int round, bool activate) override {
        _borderChanges.push_back({round, activate});
        Environment::UpdateEnviBorder(round, activate);
    }
    void UpdateAllEnviBorder(bool activate) override {
        _borderChanges.push_back({-1, activate});
        Environment::UpdateAllEnviBorder(activate);
    }
    const std::vector<BorderChange>& BorderChanges() const { return _borderChanges; }

private:
    std::vector<BorderChange> _borderChanges;
};

// Switches the intense view without its own slow motion, so the stage run's can be timed alone.
class IntenseSwitchCamera : public CameraController {
public:
    void IntenseLine(bool intense) override { _intense = intense; }
};

// The battle scene built in code: the save record, the scene loader, the dialogue and video
// managers, the seven managers the start waits for, "Player Start Position" at (4, 1, 0), an
// environment of `rounds` areas, a knight template and a stage of `rounds` plain rounds.
// The stage run itself is made by Begin, after the test has authored the stage.
class StageRunFixture : public SaveFixture {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    struct Options {
        int rounds = 3;
        bool saveRecord = true;
        bool dialogueManager = true;
    };
    StageRunFixture() : StageRunFixture(Options{}) {}
    explicit StageRunFixture(Options options) {
        const int rounds = options.rounds;
        if (options.saveRecord) {
            data = Manager();
            data->KnightPointMaxExp = 10000;
        }
        loader = SceneLoader::Instance();
        AssetBundleHandler::Instance();
        if (options.dialogueManager) dialogues = MakeObject("Dialogue Manager")->AddComponent<RecordingDialogueManager>();
        videos = MakeObject("Video Handler")->AddComponent<VideoHandler>();
        stage = MakeStage(rounds);
        start = MakeObject(LevelManager::kStartPositionName);
        start->transform().SetPosition({4.0f, 1.0f, 0.0f});

        eng::GameObject* envi = MakeObject("Environment");
        envi->tag = "Environment";
        environment = envi->AddComponent<RecordingEnvironment>();
        for (int i = 0; i < rounds; ++i) {
            eng::GameObject* area = MakeObject("Round " + std::to_string(i));
            area->transform().SetParent(&envi->transform());
            environment->_enviRoundList.emplace_back(area);
        }
        arrow = MakeObject("Next Symbol");
        result = MakeObject("Result")->AddComponent<StageResult>();
        knightTemplate = MakeKnightTemplate();
    }

    // The seven managers; each can be left out.
    struct Managers {
        bool characters = true, input = true, camera = true, spawners = true, hud = true, info = true, audio = true;
        // False: the spawners keep the scene's settings and release no one (the stage run's
        // own tests); true: they are filled from the stage.
        bool fillSpawners = false;
    };
    // Spawners whose set-up only counts the call.
    class StateOnlySpawners : public EnemySpawnerManager {
    public:
        void InitializeAllSpawner() override { ++_initializeCount; }
    };
    void MakeManagers() { MakeManagers(Managers{}); }
    void MakeManagers(Managers m) {
        if (m.characters) characterManager = MakeObject("Character Manager")->AddComponent<CharacterManager>();
        if (m.input) input = MakeObject("Input Manager")->AddComponent<InputManager>();
        if (m.camera) {
            camera = MakeObject("Camera")->AddComponent<IntenseSwitchCamera>();
            eng::GameObject* rig = MakeObject("Virtual Camera Rig");
            rig->tag = "Main Virtual Camera";
            clearShot = rig->AddComponent<eng::ClearShot>();
            camera->BossVCam = MakeObject("Boss Camera")->AddComponent<eng::VirtualCamera>();
            camera->BossVCam->priority = 1;
        }
        if (m.spawners) {
            eng::GameObject* holder = MakeObject("Enemy Spawner Manager");
            spawners = m.fillSpawners ? holder->AddComponent<EnemySpawnerManager>()
                                      : holder->AddComponent<StateOnlySpawners>();
            for (size_t i = 0; i < stage->RoundSpawnerDataList.size(); ++i) {
                spawners->RoundSpawnerList.emplace_back(MakeObject("Round Spawner")->AddComponent<RoundEnemySpawner>());
            }
        }
        if (m.hud) hud = MakeObject("Gameplay UI")->AddComponent<GameplayUIController>();
        if (m.info) info = MakeObject("Info")->AddComponent<GameplayInfoManager>();
        if (m.audio) sounds = MakeObject("Gameplay Audio")->AddComponent<GameplayAudioManager>();
    }

    StageData* MakeStage(int rounds) {
        auto made = std::make_unique<StageData>();
        made->StageLevel = 3;
        made->BGMName = "Battle";
        for (int i = 0; i < rounds; ++i) {
            RoundSpawnerData round;
            round.RoundId = i;
            round.MaxEnemySpawned = 2;
            made->RoundSpawnerDataList.push_back(round);
        }
        StageData* raw = made.get();
        assets.push_back(std::move(made));
        return raw;
    }

    // The rows of story step 0.
    ExplorationDialogue& DialogueRow() {
        if (stage->DialogueList.empty()) stage->DialogueList.push_back(ExplorationDialogue{});
        return stage->DialogueList.front();
    }

    // Root "Knight" with a body carrying the fighter, his controller, bars and status holder.
    eng::GameObject* MakeKnightTemplate() {
        eng::GameObject* root = MakeObject("Knight Template");
        root->SetActive(false);
        eng::GameObject* body = MakeObject("Body");
        body->transform().SetParent(&root->transform());
        auto* character = body->AddComponent<Character>();
        character->CharacterType = CharacterTypes::Player;
        body->AddComponent<PlayerController>();
        body->AddComponent<StatusEffectEquip>();
        body->AddComponent<PlayerStatusUIController>();
        return root;
    }

    // Places the stage run the way the scene authors it, with the stage handed over.
    LevelManager* Begin(bool loadStageData = true) {
        StageReference::ChoosenStageData = stage;
        eng::GameObject* holder = MakeObject("Level Manager");
        holder->SetActive(false);
        level = holder->AddComponent<LevelManager>();
        level->LoadStageData = loadStageData;
        level->PlayerPrefab = knightTemplate;
        level->NextSymbol = arrow;
        level->Result = result;
        level->VictoryFanfareName = "Victory";
        level->LoseThemeName = "Lose";
        holder->SetActive(true);
        return level;
    }

    PlayerController* Knight() const { return level->Player(); }
    eng::Transform& KnightRoot() const { return *Knight()->transform().parent(); }
    // On the way in: off the spot 10 left of the start and not there yet.
    bool KnightWalking() const {
        const float x = KnightRoot().position().x;
        return x > level->StartPosition.x - 10.0f && x < level->StartPosition.x;
    }

    // Through the walk-in and the 3 s to StartLevel.
    void RunToBattle() {
        ASSERT_TRUE(RunUntil([this] { return level->BattleReady; }, 10.0f));
    }

    // Clears the round in play and walks into the next area, as the spawners and an exit do.
    void ClearAndWalkOn() {
        level->ClearRound();
        const int next = level->CurrentRoundId;
        if (next >= level->MaxRoundCount) return;
        level->ChangeEnvironment(next, {4.0f + 20.0f * static_cast<float>(next), 0.0f, 0.0f});
        ASSERT_TRUE(RunUntil([this] { return !level->IsChangingEnvironment(); }, 10.0f));
    }

    std::vector<std::unique_ptr<eng::Object>> assets;
    DataManager* data = nullptr;
    SceneLoader* loader = nullptr;
    RecordingDialogueManager* dialogues = nullptr;
    VideoHandler* videos = nullptr;
    StageData* stage = nullptr;
    eng::GameObject* start = nullptr;
    RecordingEnvironment* environment = nullptr;
    eng::GameObject* arrow = nullptr;
    StageResult* result = nullptr;
    eng::GameObject* knightTemplate = nullptr;
    LevelManager* level = nullptr;

    CharacterManager* characterManager = nullptr;
    InputManager* input = nullptr;
    CameraController* camera = nullptr;
    eng::ClearShot* clearShot = nullptr;
    EnemySpawnerManager* spawners = nullptr;
    GameplayUIController* hud = nullptr;
    GameplayInfoManager* info = nullptr;
    GameplayAudioManager* sounds = nullptr;
};

}  // namespace game::testing
