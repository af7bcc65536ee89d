/*
 * Runs one battle from scene load to result screen. Awake picks the stage and places environment,
 * knight, familiar and traps; a start routine then waits for the other managers, plays the opening
 * story and walks the knight in. From there rounds go through ClearRound, UpdateRound and
 * ChangeEnvironment until the last one leads to End. CurrentRoundId is the round to be fought and
 * CurrentActiveRoundId the area the knight stands in, while BattleReady gates the clock and is
 * dropped around story scenes. Waiting is done in routines, delayed calls by name and walk
 * callbacks.
 */
#include "game/stages/LevelManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/CameraConfiner.h"
#include "engine/render/ClearShot.h"
#include "engine/tween/Tweening.h"
#include "game/audio_ui/AudioManager.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/audio_ui/ModalWindowManager.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/FamiliarController.h"
#include "game/characters/InputManager.h"
#include "game/characters/PlayerController.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/core/AssetBundleHandler.h"
#include "game/core/DataManager.h"
#include "game/core/EntityDatabase.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoader.h"
#include "game/stages/CameraController.h"
#include "game/stages/EnemySpawnerManager.h"
#include "game/stages/Environment.h"
#include "game/stages/GameplayInfoManager.h"
#include "game/stages/GameplayUIController.h"
#include "game/stages/StageReference.h"
#include "game/stages/StageResult.h"
#include "game/stages/PlayerStatusUIController.h"
#include "game/stages/StatusUIController.h"
#include "game/story/DialogueManager.h"
#include "game/story/ShortDialogue.h"
#include "game/story/VideoHandler.h"

namespace game {

using DialogueEngine::DialogueManager;

namespace {

// The one language test of this class: each language other than this exact name gets the English
// texts and the plain video names.
bool Indonesian() { return eng::Localization::CurrentLanguage() == "Indonesian"; }

}  // namespace

// ---- creation ------------------------------------------------------------------------

void LevelManager::Awake() {
    // The base class goes first. An early return below leaves _setUp false, and StartSequence
    // reads that as a run that cannot start.
    Singleton<LevelManager>::Awake();
    if (!DataManager::TryGetInstance()) {
        eng::Log::Warning("No DataManager");
        return;
    }
    LoadBundleOnce("shared");
    _isChangingEnvi = false;

    // The stage chosen before the scene was loaded replaces the one set in the scene, which serves
    // only when nothing was chosen.
    if (StageReference::ChoosenStageData) Stage = StageReference::ChoosenStageData.get();
    if (!Stage) {
        // Nothing to play: the start routine lets the loading screen go and stops.
        eng::Log::Warning("No StageData");
        return;
    }
    _setUp = true;
    // Stages with a negative id are played with a knight who cannot be defeated.
    PlayerCantBeDefeated = Stage->StageId < 0;

    AssetBundleHandler* bundles = AssetBundleHandler::TryGetInstance();
    if (LoadEnvironmentBundle && !Stage->StageEnvironmentName.empty() && bundles) {
        LoadBundleOnce("stage");
        if (eng::GameObject* environment = bundles->LoadFromBundle<eng::GameObject>("stage", Stage->StageEnvironmentName)) {
            // Created before the tag search further down, so that the search can find this
            // environment and not only one already in the scene.
            eng::Instantiate(*environment);
        }
    }

    StageLevel = Stage->StageLevel;
    // Round ids run from 0 to MaxRoundCount - 1, and the checks for the last round rely on that.
    MaxRoundCount = static_cast<int>(Stage->RoundSpawnerDataList.size());

    // The knight comes first, because the familiar is initialized with the knight's character.
    PlaceKnight();
    PlaceEquippedFamiliar();

    BattleReady = false;
    if (NextSymbol) NextSymbol->SetActive(false);
    CurrentRoundId = 0;
    CurrentActiveRoundId = 0;

    if (eng::GameObject* environment = eng::GameObject::FindWithTag("Environment")) {
        Envi = environment->GetComponent<Environment>();
    }
    if (Environment* envi = Envi.get()) {
        // Every round is set to false before round 0 is set to true; the other way round, the
        // first area would be switched off again.
        envi->UpdateAllRound(false);
        envi->UpdateRound(0, true);
    }
    BuildTrapTable();
}

void LevelManager::PlaceKnight() {
    if (eng::GameObject* start = eng::GameObject::Find(kStartPositionName)) {
        StartPosition = start->transform().position();
    } else {
        eng::Log::Warning(std::string("LevelManager: no scene object named \"") + kStartPositionName +
                          "\"; the knight starts from the origin. Add it to the battle scene.");
    }
    if (!PlayerPrefab) {
        eng::Log::Warning("LevelManager on '" + gameObject().name + "': PlayerPrefab is not set; no knight is placed.");
        return;
    }
    // Placed ten units to the left of the start, from where StartSequence walks the knight in.
    eng::GameObject* knight = eng::Pool::Spawn(*PlayerPrefab, StartPosition + eng::Vector3(-10.0f, 0.0f, 0.0f));
    if (knight) _playerController = knight->GetComponentInChildren<PlayerController>();
}

// Spawns the familiar the player has equipped and binds it to the knight. It uses the data manager
// without a test, so it may run only after Awake has checked for one. No familiar equipped, an
// empty slot, or an unknown bundle or prefab name simply means none appears.
void LevelManager::PlaceEquippedFamiliar() {
    DataManager* data = DataManager::TryGetInstance();
    const PlayerData& player = data->ActivePlayerData;
    if (player.EquippedFamiliarId < 0 || !player.HasItemAtSlotId(player.EquippedFamiliarId)) return;
    const CollectibleItem* item = player.GetItemBySlotId(player.EquippedFamiliarId);
    EntityDatabase* database = EntityDatabase::TryGetInstance();
    AssetBundleHandler* bundles = AssetBundleHandler::TryGetInstance();
    if (!item || !database || !bundles) return;
    const std::string bundleName = database->GetItemPrefabBundleName(item->UniqueId).value_or("");
    const std::string prefabName = database->GetItemPrefabName(item->UniqueId).value_or("");
    if (bundleName.empty() || prefabName.empty()) return;
    LoadBundleOnce(bundleName);
    eng::GameObject* prefab = bundles->LoadFromBundle<eng::GameObject>(bundleName, prefabName);
    if (!prefab) return;
    eng::GameObject* familiar = eng::Pool::Spawn(*prefab, prefab->transform().position());
    if (!familiar) return;
    _equippedFamiliar = familiar->GetComponentInChildren<Character>();
    Character* knight = _playerController ? _playerController->character() : nullptr;
    if (Character* pet = _equippedFamiliar.get()) {
        if (auto* controller = dynamic_cast<FamiliarController*>(pet->CharacterController.get()); controller && knight) {
            controller->InitializeFamiliar(*knight);
        }
        // The character may sit on a child object, so the parent is moved when there is one;
        // moving just the child would separate it from its root. The same choice is made for the
        // knight in the routines below.
        eng::Transform& root = pet->transform().parent() ? *pet->transform().parent() : pet->transform();
        const float x = eng::Random::Range(0.0f, 5.0f);
        const float y = eng::Random::Range(0.0f, 5.0f);
        root.SetPosition(StartPosition + eng::Vector3(x, y, 0.0f));
    }
}

// ---- traps ---------------------------------------------------------------------------

void LevelManager::BuildTrapTable() {
    _trapDictionary.clear();
    if (!Stage || Stage->TrapList.empty()) return;
    LoadBundleOnce("trap");
    std::vector<int> kinds;
    for (const TrapData& trap : Stage->TrapList) {
        _trapDictionary[trap.RoundId].push_back(trap);
        if (std::find(kinds.begin(), kinds.end(), trap.TrapId) == kinds.end()) kinds.push_back(trap.TrapId);
    }
    AssetBundleHandler* bundles = AssetBundleHandler::TryGetInstance();
    if (!bundles) return;
    for (int kind : kinds) {
        const std::string name = std::to_string(kind);
        if (!bundles->BundleContain("trap", name)) continue;
        if (eng::GameObject* trap = bundles->LoadFromBundle<eng::GameObject>("trap", name)) eng::Instantiate(*trap);
    }
}

bool LevelManager::HasTrap(int roundId, int trapId) {
    // Covers a question asked before Awake has built the table. Building it also creates the trap
    // objects, so this can do more than look something up.
    if (_trapDictionary.empty() && Stage && !Stage->TrapList.empty()) BuildTrapTable();
    auto it = _trapDictionary.find(roundId);
    if (it == _trapDictionary.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [trapId](const TrapData& t) { return t.TrapId == trapId; });
}

// Unlike HasTrap it never builds the table, and a missing trap comes back as a default TrapData.
// Ask HasTrap first to tell the two apart. With several traps of one kind in a round, the first is
// returned.
TrapData LevelManager::GetTrapData(int roundId, int trapId) const {
    auto it = _trapDictionary.find(roundId);
    if (it != _trapDictionary.end()) {
        for (const TrapData& trap : it->second) {
            if (trap.TrapId == trapId) return trap;
        }
    }
    return TrapData{};
}

// ---- enable and the start routine ----------------------------------------------------

void LevelManager::OnEnable() {
    Singleton<LevelManager>::OnEnable();
    // Holds the loading screen until StartSequence lets it go. Each way through that routine has
    // to reach ClearWaitMore, or the screen would stay.
    if (SceneLoader* loader = SceneLoader::TryGetInstance()) loader->SetWaitMore(true);
    StartRoutine(StartSequence());
    // Without a save record or a stage there is no story step to look up.
    if (!DataManager::TryGetInstance() || !Stage) return;
    if (!Stage->GetDialogueMidExploration(StoryProgression()).empty()) {
        // Remembered so that OnDisable removes the listener only if it was added. The story step
        // is read once here, so later progress does not add the check.
        _midDialogueExist = true;
        OnChangeRound.Add(this, &LevelManager::MidDialogueCheck);
    }
}

void LevelManager::OnDisable() {
    Singleton<LevelManager>::OnDisable();
    if (_midDialogueExist) OnChangeRound.Remove(this, &LevelManager::MidDialogueCheck);
}

void LevelManager::ClearWaitMore() {
    if (SceneLoader* loader = SceneLoader::TryGetInstance()) loader->SetWaitMore(false);
}

// Brings the run from the loading screen to the walk-in: wait for the managers, wire the knight to
// the HUD, prepare spawners and boss music, play the opening story, then walk. Control stays
// withdrawn throughout and is given back in StartLevel.
eng::Routine LevelManager::StartSequence() {
    // These managers may wake up later than this one, so they are polled once per frame. The code
    // after the loop uses most of them without a null test, which depends on this wait.
    while (!CharacterManager::TryGetInstance() || !InputManager::TryGetInstance() ||
           !CameraController::TryGetInstance() || !EnemySpawnerManager::TryGetInstance() ||
           !GameplayUIController::TryGetInstance() || !GameplayInfoManager::TryGetInstance() ||
           !GameplayAudioManager::TryGetInstance()) {
        co_await eng::NextFrame{};
    }
    // Checked once, not waited for: if one of these is absent now, the run is given up.
    if (!DataManager::TryGetInstance() || !SceneLoader::TryGetInstance() || !DialogueManager::TryGetInstance() ||
        !_setUp) {
        // The run cannot start; the loading screen must not stay up for ever.
        ClearWaitMore();
        co_return;
    }

    InputManager::TryGetInstance()->ChangeControlPermit(false);
    PlayerController* knight = _playerController.get();
    if (knight) {
        knight->ControlPermited = false;
        eng::Transform& root = knight->transform().parent() ? *knight->transform().parent() : knight->transform();
        GameplayAudioManager::TryGetInstance()->AudioListenerTransform = &root;

        GameplayUIController* hud = GameplayUIController::TryGetInstance();
        if (auto* bars = knight->GetComponent<StatusUIController>()) {
            // The health widgets are assigned before UpdateHP, so that the first values have
            // something to be shown on.
            bars->HPBarSlider = hud->PlayerHPBarSlider;
            if (auto* knightBars = dynamic_cast<PlayerStatusUIController*>(bars)) {
                knightBars->HPIndicator = hud->PlayerHPIndicator;
                knightBars->HPShadowSlider = hud->PlayerHPShadowSlider;
            }
            if (Character* c = knight->character()) bars->UpdateHP(c->CurrentHealth, c->CurrentCharacterStatus.MaxHealth);
            bars->EnergyBarSlider = hud->PlayerEnergyBarSlider;
            bars->DashPointSlider = hud->PlayerDashPointSlider;
            bars->StatusEffectHolder = hud->PlayerStatusEffectHolder;
        }
    }

    if (!LoadStageData) {
        // Without stage data there are no spawners, story or music to prepare, and the loading
        // screen can go at once.
        ClearWaitMore();
    } else {
        EnemySpawnerManager::TryGetInstance()->InitializeAllSpawner();
        if (!Stage->BossBGMName.empty()) StartRoutine(PreloadBossBGM());

        _listOfBossRound.clear();
        for (const RoundSpawnerData& round : Stage->RoundSpawnerDataList) {
            if (!round.IsBossRound()) continue;
            // Several spawner entries can belong to one round, so each boss round id is stored
            // just once.
            if (std::find(_listOfBossRound.begin(), _listOfBossRound.end(), round.RoundId) == _listOfBossRound.end()) {
                _listOfBossRound.push_back(round.RoundId);
            }
        }

        const std::string opening = Stage->GetDialogueBeforeExploration(StoryProgression());
        if (!opening.empty()) {
            const std::string video = LocalVideoName(opening);
            // A video takes precedence over a dialogue of the same story step. The stage music's
            // name goes along with the clip, and the routine stays here until the clip has ended.
            if (VideoExists(video)) {
                VideoHandler::TryGetInstance()->PlayStreamingClip(video, 0.0f, false, Stage->BGMName);
                ClearWaitMore();
                while (VideoPlaying()) co_await eng::NextFrame{};
            } else {
                if (DialogueExists(opening)) OpenDialogue();
                // One frame passes between opening the dialogue and letting the loading screen go,
                // so the dialogue has begun before the scene is uncovered.
                co_await eng::NextFrame{};
                ClearWaitMore();
                while (StoryPresentationActive()) co_await eng::NextFrame{};
            }
        }
        ClearWaitMore();
        if (AudioManager* audio = AudioManager::TryGetInstance()) audio->PlayBGMAsync(Stage->BGMName);
    }

    // Read again because the waits above may have lasted many frames, and the pointer taken before
    // them could be out of date. Without a knight the routine ends here, and the walk that leads
    // to StartLevel never takes place.
    knight = _playerController.get();
    if (!knight) co_return;
    if (Character* c = knight->character()) knight->OnUpdateEnergy(c->CurrentEnergy);
    HasUsedUltimate = false;
    if (eng::GameObject* rig = eng::GameObject::FindWithTag("Main Virtual Camera")) {
        CameraController::TryGetInstance()->ClearShotCamera = rig->GetComponent<eng::ClearShot>();
    }
    // The callback holds a reference and looks it up when the walk ends, so a manager that is gone
    // by then is skipped. ChangeEnvironment and ConfirmAndRun do the same.
    eng::Ref<LevelManager> self(this);
    knight->MoveToward(StartPosition, [self] {
        if (LevelManager* level = self.get()) level->OnWalkInEnd();
    });
}

void LevelManager::OnWalkInEnd() {
    // The method is named by text, and the same name is registered in Reflect. Renaming
    // StartLevel, StartBossBattle or ReadyAfterBossStart means changing both places.
    Invoke("StartLevel", kStartLevelDelay);
    if (GameplayInfoManager* info = GameplayInfoManager::TryGetInstance()) info->ShowBigInfo("Exploration Start!", false, 0.0f);
    if (GameplayAudioManager* audio = GameplayAudioManager::TryGetInstance()) audio->PlaySound("Exploration Start");
    BattleTime = 0.0f;
}

// Opens the battle: the clock starts, the camera begins to follow the knight, and control goes
// back to the characters, the input and the knight's own flag, all three of which were held back
// during the walk-in.
void LevelManager::StartLevel() {
    BattleReady = true;
    PlayerController* knight = _playerController.get();
    if (CameraController* camera = CameraController::TryGetInstance(); camera && knight) {
        if (eng::ClearShot* shot = camera->ClearShotCamera.get()) shot->follow = &knight->transform();
    }
    if (CharacterManager* characters = CharacterManager::TryGetInstance()) characters->ChangeAllControlPermit(true);
    if (InputManager* input = InputManager::TryGetInstance()) input->ChangeControlPermit(true);
    if (knight) knight->ControlPermited = true;
    if (ShortDialogue* lines = ShortDialogue::TryGetInstance()) lines->ShowStoryDialogue();
}

void LevelManager::Update() {
    // Counts scaled time, so slow motion slows the battle clock as well. Story scenes are left out
    // because BattleReady is false while they run.
    if (BattleReady) BattleTime += eng::Time::deltaTime();
}

// ---- music ---------------------------------------------------------------------------

eng::Routine LevelManager::PreloadBossBGM() {
    // The boss theme is loaded ahead of the fight as two clips whose names are built from one: a
    // theme called X needs X Intro and X Loop. A frame is left before each load so that both do
    // not fall into the same one. If the bundle is not active the clips stay unset, and
    // PrepareBossBattle then keeps the current music.
    LoadBundleOnce("bgm");
    AssetBundleHandler* bundles = AssetBundleHandler::TryGetInstance();
    if (!bundles || !bundles->GetActiveBundle("bgm")) co_return;
    const std::string name = Stage->BossBGMName;
    co_await eng::NextFrame{};
    _preloadedBossIntro = bundles->LoadFromBundle<eng::AudioClip>("bgm", name + " Intro");
    co_await eng::NextFrame{};
    _preloadedBossLoop = bundles->LoadFromBundle<eng::AudioClip>("bgm", name + " Loop");
}

void LevelManager::PlayStageMusic() {
    AudioManager* audio = AudioManager::TryGetInstance();
    if (!audio || !Stage) return;
    audio->LoadBackgroundMusic(Stage->BGMName);
    audio->PlayBGM();
}

void LevelManager::PlayBossMusic() {
    if (AudioManager* audio = AudioManager::TryGetInstance()) audio->PlayBGM(_preloadedBossIntro, _preloadedBossLoop);
}

// Switches the music when the knight's health becomes low or recovers. Low health outranks the
// boss theme, which outranks the stage music, and RestartBGM keeps the same order.
void LevelManager::PlayLowHPBGM(bool play) {
    _playerLowHP = play;
    if (play) {
        if (AudioManager* audio = AudioManager::TryGetInstance()) {
            audio->LoadBackgroundMusic(LowHPName);
            audio->PlayBGM();
        }
        return;
    }
    if (BossBattle) {
        PlayBossMusic();
        return;
    }
    PlayStageMusic();
}

// Brings back the music that fits the current state after a story scene. Unlike PlayLowHPBGM it
// leaves the low health flag alone and also restarts or stops the low health sound, which the
// scene routines silence.
void LevelManager::RestartBGM() {
    GameplayAudioManager* sounds = GameplayAudioManager::TryGetInstance();
    if (_playerLowHP) {
        if (sounds) sounds->PlayLowHP();
        if (AudioManager* audio = AudioManager::TryGetInstance()) {
            audio->LoadBackgroundMusic(LowHPName);
            audio->PlayBGM();
        }
        return;
    }
    if (sounds) sounds->StopLowHP();
    if (BossBattle) {
        PlayBossMusic();
        return;
    }
    PlayStageMusic();
}

// ---- rounds --------------------------------------------------------------------------

void LevelManager::ClearRound() {
    // Cleared first, so that RestartBGM after a closing boss scene no longer picks the boss theme.
    BossBattle = false;
    // With three rounds the last id is 2, so only clearing round 2 starts the slow motion. It runs
    // beside the rest of this method, which does not wait for it.
    if (CurrentRoundId >= MaxRoundCount - 1) StartRoutine(SlowMotion());
    // An ordinary round moves on at once. After a boss round UpdateRound is put off until the
    // video or dialogue has ended, if there is one.
    if (std::find(_listOfBossRound.begin(), _listOfBossRound.end(), CurrentRoundId) == _listOfBossRound.end()) {
        UpdateRound();
        return;
    }
    const std::string media = Stage ? Stage->GetDialogueAfterBoss(StoryProgression()) : std::string();
    const std::string video = LocalVideoName(media);
    if (VideoExists(video)) {
        BattleReady = false;
        RemoveKnightStatus();
        VideoHandler::TryGetInstance()->PlayStreamingClip(video, 0.7f, false, "");
        StartRoutine(BossDefeatedDialogue(true));
    } else if (DialogueExists(media)) {
        BattleReady = false;
        RemoveKnightStatus();
        OpenDialogue();
        StartRoutine(BossDefeatedDialogue(false));
    } else {
        UpdateRound();
    }
}

// Waits for the scene after a boss, then resumes the clock and the music before moving on. A
// dialogue may be followed by a video, so the video wait applies in both cases.
eng::Routine LevelManager::BossDefeatedDialogue(bool video) {
    if (GameplayAudioManager* sounds = GameplayAudioManager::TryGetInstance()) sounds->StopLowHP();
    if (!video) {
        while (StoryPresentationActive()) co_await eng::NextFrame{};
    }
    while (VideoPlaying()) co_await eng::NextFrame{};
    BattleReady = true;
    RestartBGM();
    UpdateRound();
}

void LevelManager::UpdateRound() {
    // After the last round the remaining enemies are removed and the run ends as a win. Any other
    // round opens the way forward, but only once LockUpdateEnviBorder is off.
    if (CurrentRoundId >= MaxRoundCount - 1) {
        if (EnemySpawnerManager* spawners = EnemySpawnerManager::TryGetInstance()) spawners->WipeoutCurrentEnemy();
        EndExploration(true);
        return;
    }
    if (LockUpdateEnviBorder) {
        StartRoutine(WaitAndUpdateRound());
        return;
    }
    MoveOnToNextRound();
}

eng::Routine LevelManager::WaitAndUpdateRound() {
    while (LockUpdateEnviBorder) co_await eng::NextFrame{};
    MoveOnToNextRound();
}

void LevelManager::MoveOnToNextRound() {
    if (Environment* envi = Envi.get()) envi->UpdateEnviBorder(CurrentActiveRoundId, true);
    // Progress moves ahead of the knight here. After round 0 is cleared, CurrentRoundId is 1 while
    // CurrentActiveRoundId stays 0 until the walk into the next area ends. The border is opened
    // before this line, for the area the knight is still in.
    CurrentRoundId += 1;
    if (CurrentRoundId < MaxRoundCount && NextSymbol) {
        eng::Ref<eng::GameObject> arrow = NextSymbol;
        // Tied to the arrow, so killing its tweens also cancels the call.
        eng::tween::DelayedCall(DelayNextSymbol, [arrow] {
            if (eng::GameObject* shown = arrow.get()) shown->SetActive(true);
        }).SetTarget(arrow.get());
    }
    if (EnemySpawnerManager* spawners = EnemySpawnerManager::TryGetInstance()) spawners->WipeoutCurrentEnemy();
}

// Takes the knight to another area, forwards or back. Requests for a round outside the stage, for
// the current area, or during a running change are ignored. The work is split in two: this part
// withdraws control and starts the walk, and OnAreaChangeWalkEnd finishes it.
void LevelManager::ChangeEnvironment(int round, eng::Vector3 target) {
    if (round < 0 || round >= MaxRoundCount || round == CurrentActiveRoundId || _isChangingEnvi) return;
    // CurrentRoundId has already advanced, so the round just cleared is the one before it.
    if (std::find(_listOfBossRound.begin(), _listOfBossRound.end(), CurrentRoundId - 1) != _listOfBossRound.end() &&
        !_playerLowHP) {
        PlayStageMusic();  // the stage music comes back after a boss round
    }
    if (GameplayUIController* hud = GameplayUIController::TryGetInstance()) {
        if (eng::Canvas* bossCanvas = hud->BossCanvas.get()) bossCanvas->SetEnabled(false);
    }
    if (round >= CurrentRoundId && NextSymbol) {
        // The arrow may still be waiting for its delayed call. Killing its tweens first keeps that
        // call from showing it again after it has been hidden. Walking back to an earlier area
        // leaves the arrow alone.
        eng::tween::KillTarget(NextSymbol.get());
        NextSymbol->SetActive(false);
    }
    WithdrawControls(true);

    if (Environment* envi = Envi.get()) {
        // Keeps the area being left and the one being entered, and switches off the one behind
        // them. Going from 1 to 2 turns off 0, and going from 2 to 1 turns off 3. At the ends the
        // id falls outside the stage, such as -1 when going from 0 to 1, so UpdateRound has to
        // accept that.
        envi->UpdateRound(CurrentActiveRoundId < round ? round - 2 : round + 2, false);
        envi->UpdateRound(round, true);
    }
    // Set before the walk starts, as the walk's end clears it. Without a knight that end is called
    // directly, so the flag cannot stay set.
    _isChangingEnvi = true;
    PlayerController* knight = _playerController.get();
    if (!knight) {
        OnAreaChangeWalkEnd(round);
        return;
    }
    eng::Transform& root = knight->transform().parent() ? *knight->transform().parent() : knight->transform();
    eng::Ref<LevelManager> self(this);
    // Only x and z come from the target; the knight's own height is kept.
    knight->MoveToward(eng::Vector3(target.x, root.position().y, target.z), [self, round] {
        if (LevelManager* level = self.get()) level->OnAreaChangeWalkEnd(round);
    });
}

void LevelManager::OnAreaChangeWalkEnd(int round) {
    _isChangingEnvi = false;
    ReturnControls(true);
    CurrentActiveRoundId = round;
    Environment* envi = Envi.get();
    if (envi) envi->UpdateEnviBorder(CurrentActiveRoundId, true);
    // True only when the area entered is the next one to fight in: the borders are closed and its
    // spawner takes over. A return to a cleared area just leaves its border open.
    if (round == CurrentRoundId) {
        if (envi) envi->UpdateAllEnviBorder(false);
        if (EnemySpawnerManager* spawners = EnemySpawnerManager::TryGetInstance()) spawners->ChangeEnemySpawner(CurrentRoundId);
    }
    // Raised last on purpose of order: MidDialogueCheck may withdraw control for a story scene,
    // and ReturnControls running after it would hand control back in the middle of that scene.
    if (OnChangeRound.HasListeners()) OnChangeRound.Raise(CurrentActiveRoundId);
}

void LevelManager::MidDialogueCheck(int round) {
    // Picks the middle round, rounded up. Five rounds give 3, which is id 2; four give 2, which is
    // id 1. The second test ignores a visit to that area when it is not the round to be fought.
    if (static_cast<int>(std::ceil(static_cast<float>(MaxRoundCount) * 0.5f)) != round + 1 || round != CurrentRoundId) return;
    const std::string media = Stage ? Stage->GetDialogueMidExploration(StoryProgression()) : std::string();
    const std::string video = LocalVideoName(media);
    if (VideoExists(video)) {
        BattleReady = false;
        WithdrawControls(false);
        VideoHandler::TryGetInstance()->PlayStreamingClip(video, 0.0f, false, "");
        StartRoutine(BattleDialogue(true));
    } else if (DialogueExists(media)) {
        BattleReady = false;
        WithdrawControls(false);
        OpenDialogue();
        StartRoutine(BattleDialogue(false));
    }
}

// Shared ending of the scenes in the middle of the run and before a boss. The callers have already
// dropped BattleReady and withdrawn control, and both are given back here once the scene is over.
eng::Routine LevelManager::BattleDialogue(bool video) {
    if (GameplayAudioManager* sounds = GameplayAudioManager::TryGetInstance()) sounds->StopLowHP();
    if (video) {
        while (VideoPlaying()) co_await eng::NextFrame{};
    } else {
        while (StoryPresentationActive()) co_await eng::NextFrame{};
    }
    RestartBGM();
    BattleReady = true;
    ReturnControls(false);
}

// ---- the boss ------------------------------------------------------------------------

void LevelManager::PrepareBossBattle() {
    CameraController* camera = CameraController::TryGetInstance();
    EnemySpawnerManager* spawners = EnemySpawnerManager::TryGetInstance();
    // Checked before anything is changed, so that a missing manager does not leave the battle
    // halted with control withdrawn.
    if (!camera || !spawners || !CharacterManager::TryGetInstance() || !InputManager::TryGetInstance()) return;
    BattleReady = false;
    BossBattle = true;
    WithdrawControls(false);

    if (eng::VirtualCamera* boss = camera->BossVCam.get()) {
        eng::CameraConfiner* mainShape = camera->ClearShotCamera ? camera->ClearShotCamera->GetComponent<eng::CameraConfiner>() : nullptr;
        // The boss camera takes over the main camera's limits, so it stays within the same area.
        if (auto* bossShape = boss->GetComponent<eng::CameraConfiner>(); bossShape && mainShape) bossShape->points = mainShape->points;
        RoundEnemySpawner* round = spawners->CurrentRoundSpawner();
        Character* bossCharacter = round ? round->BossCharacter.get() : nullptr;
        boss->follow = bossCharacter ? &bossCharacter->transform() : nullptr;
        // Raised for the length of the warning; StartBossBattle lowers it to 1 again.
        boss->priority = 20;
    }
    if (GameplayInfoManager* info = GameplayInfoManager::TryGetInstance()) info->ShowBigInfo("!! WARNING !!", true, 4.0f);
    if (GameplayAudioManager* sounds = GameplayAudioManager::TryGetInstance()) sounds->PlaySound("Boss Warning");
    // Low health music is left running. BossBattle is already true, so the boss theme starts once
    // health recovers.
    if (_preloadedBossLoop && !_playerLowHP) PlayBossMusic();
    Invoke("StartBossBattle", BossWarningDuration);
}

// Second half of the boss entrance, called by name after the warning. With a story scene
// BattleDialogue gives control back; without one ReadyAfterBossStart does so a second later.
void LevelManager::StartBossBattle() {
    CameraController* camera = CameraController::TryGetInstance();
    if (!camera || !EnemySpawnerManager::TryGetInstance() || !CharacterManager::TryGetInstance() ||
        !InputManager::TryGetInstance()) {
        return;
    }
    if (eng::VirtualCamera* boss = camera->BossVCam.get()) boss->priority = 1;
    const std::string media = Stage ? Stage->GetDialogueBeforeBoss(StoryProgression()) : std::string();
    const std::string video = LocalVideoName(media);
    if (VideoExists(video)) {
        VideoHandler::TryGetInstance()->PlayStreamingClip(video, 0.0f, false, "");
        StartRoutine(BattleDialogue(true));
    } else if (DialogueExists(media)) {
        OpenDialogue();
        StartRoutine(BattleDialogue(false));
    } else {
        Invoke("ReadyAfterBossStart", 1.0f);
    }
}

void LevelManager::ReadyAfterBossStart() {
    BattleReady = true;
    ReturnControls(false);
}

// ---- the last clear and the end ------------------------------------------------------

eng::Routine LevelManager::SlowMotion() {
    if (eng::GameObject* ultimate = eng::GameObject::FindWithTag("Ultimate Button")) ultimate->SetActive(false);
    for (eng::GameObject* ui : eng::GameObject::FindGameObjectsWithTag("Battle UI")) ui->SetActive(false);

    // A pause wins: while it lasts nothing here touches the time scale or counts time.
    auto paused = [] {
        GameManager* game = GameManager::TryGetInstance();
        return game && game->Paused();
    };
    while (paused()) co_await eng::NextFrame{};
    CameraController* camera = CameraController::TryGetInstance();
    if (camera) camera->IntenseLine(true);
    eng::Time::SetTimeScale(0.2f);

    float held = 0.0f;
    while (held < 0.25f) {
        co_await eng::NextFrame{};
        if (!paused()) held += eng::Time::unscaledDeltaTime();
    }
    bool intense = true;
    while (true) {
        if (paused()) {
            co_await eng::NextFrame{};
            continue;
        }
        // Tested again after each frame, because other code may have restored normal speed in the
        // meantime; the climb then stops.
        if (eng::Time::timeScale() >= 1.0f) break;
        eng::Time::SetTimeScale(eng::Time::timeScale() + 0.125f * eng::Time::unscaledDeltaTime());
        // The flag makes sure the line effect is switched off once, about 2.4 seconds into the
        // climb. The camera controller is looked up anew because frames have passed since the
        // start.
        if (intense && eng::Time::timeScale() > 0.5f) {
            intense = false;
            camera = CameraController::TryGetInstance();
            if (camera) camera->IntenseLine(false);
        }
        if (eng::Time::timeScale() >= 1.0f) break;
        co_await eng::NextFrame{};
    }
    // The last step can overshoot, so the scale is set to exactly 1.
    eng::Time::SetTimeScale(1.0f);
}

void LevelManager::EndExploration(bool clear) {
    // The first result stands: a defeat reported after the last clear, or the reverse, changes
    // nothing.
    if (_hasEnd) return;  // one run ends once
    _hasEnd = true;
    _endClear = clear;
    StartRoutine(End(clear));
}

// Closes the run in order: status effects off, control withdrawn, sounds stopped, closing story,
// result music, result screen. A defeat skips the first wait, the win voice and the story, and
// goes on with the music.
eng::Routine LevelManager::End(bool clear) {
    RemoveKnightStatus();
    if (clear) co_await eng::WaitForSeconds{4.0f};
    BattleReady = false;
    WithdrawControls(false);
    if (GameplayAudioManager* sounds = GameplayAudioManager::TryGetInstance()) {
        sounds->StopLoopAudio(true, 0.2f);
        sounds->StopLowHP();
    }
    if (clear) {
        if (GameplayAudioManager* sounds = GameplayAudioManager::TryGetInstance()) sounds->PlaySound("Voice Win");
        const std::string media = Stage ? Stage->GetDialogueAfterExploration(StoryProgression()) : std::string();
        // The closing video has one cut for every language.
        if (VideoExists(media)) {
            VideoHandler::TryGetInstance()->PlayStreamingClip(media, 0.0f, false, "");
            while (VideoPlaying()) co_await eng::NextFrame{};
        } else if (DialogueExists(media)) {
            OpenDialogue();
            while (StoryPresentationActive()) co_await eng::NextFrame{};
        }
    }
    co_await eng::WaitForSeconds{0.75f};
    if (AudioManager* audio = AudioManager::TryGetInstance()) {
        audio->LoadBackgroundMusic(clear ? VictoryFanfareName : LoseThemeName);
        audio->PlayBGM();
    }
    co_await eng::WaitForSeconds{1.5f};
    if (StageResult* result = Result.get()) {
        result->ShowResult(clear);
    } else {
        eng::Log::Warning("LevelManager on '" + gameObject().name + "': Result is not set; no result is shown.");
    }
}

// ---- retry and give up ---------------------------------------------------------------

void LevelManager::ConfirmAndRun(const std::string& englishText, const std::string& indonesianText,
                                 void (LevelManager::*onYes)()) {
    ModalWindowManager* windows = ModalWindowManager::TryGetInstance();
    if (!windows) {
        eng::Log::Warning("LevelManager: no ModalWindowManager to ask for confirmation; nothing was done.");
        return;
    }
    const bool indonesian = Indonesian();
    eng::Ref<LevelManager> self(this);
    windows->Message(indonesian ? "Konfirmasi" : "Are you sure?", indonesian ? indonesianText : englishText,
                     [self, onYes] {
                         if (LevelManager* level = self.get()) (level->*onYes)();
                     },
                     nullptr, nullptr, ModalWindowType::YesNo, true, nullptr, -1, nullptr, true);
}

void LevelManager::RetryAction() {
    ConfirmAndRun("Are you sure you want to retry?", "Apakah kamu yakin ingin mengulang?", &LevelManager::Retry);
}

void LevelManager::GiveUpAction() {
    ConfirmAndRun("Are you sure you want to give up Exploration?", "Apakah kamu yakin ingin mengakhiri eksplorasi?",
                  &LevelManager::ReturnToHome);
}

void LevelManager::Retry() {
    GameManager* game = GameManager::TryGetInstance();
    if (game && game->Paused()) game->UnPause(PauseMethods::PauseMenu);
    if (GameplayAudioManager* sounds = GameplayAudioManager::TryGetInstance()) sounds->StopLoopAudio(false, 0.0f);
    // The consumable stays: a retry carries the same one.
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadSceneAsync("Scene 03");
}

void LevelManager::ReturnToHome() {
    GameManager* game = GameManager::TryGetInstance();
    if (game && game->Paused()) game->UnPause(PauseMethods::PauseMenu);
    // Going home gives up the consumable; a later stage entered without the pocket carries none.
    StageReference::ConsumableUsedUniqueId = -1;
    if (SceneLoader* loader = SceneLoader::Instance()) loader->LoadSceneAsync("Home");
    // Stops every running tween, including a delayed call still waiting to show the arrow.
    eng::tween::KillAll();
}

// ---- helpers -------------------------------------------------------------------------

void LevelManager::WithdrawControls(bool exceptFamiliars) {
    if (CharacterManager* characters = CharacterManager::TryGetInstance()) {
        if (exceptFamiliars) {
            characters->ChangeAllControlPermit(false, CharacterTypes::Familiar);
        } else {
            characters->ChangeAllControlPermit(false);
        }
    }
    if (InputManager* input = InputManager::TryGetInstance()) input->ChangeControlPermit(false);
}

void LevelManager::ReturnControls(bool exceptFamiliars) {
    if (CharacterManager* characters = CharacterManager::TryGetInstance()) {
        if (exceptFamiliars) {
            characters->ChangeAllControlPermit(true, CharacterTypes::Familiar);
        } else {
            characters->ChangeAllControlPermit(true);
        }
    }
    if (InputManager* input = InputManager::TryGetInstance()) input->ChangeControlPermit(true);
}

void LevelManager::RemoveKnightStatus() {
    PlayerController* knight = _playerController.get();
    if (!knight) return;
    if (auto* holder = knight->GetComponent<StatusEffectEquip>()) holder->RemoveAllStatus();
}

int LevelManager::StoryProgression() const {
    DataManager* data = DataManager::TryGetInstance();
    // Without a save the story counts as being at step 0.
    return data ? data->ActivePlayerData.StoryProgression : 0;
}

// The suffix applies to videos only, so Intro becomes Intro id. If that version is absent, callers
// go on to look for a dialogue under the plain name.
std::string LevelManager::LocalVideoName(const std::string& name) { return Indonesian() ? name + " id" : name; }

bool LevelManager::VideoExists(const std::string& name) {
    VideoHandler* videos = VideoHandler::TryGetInstance();
    return videos && videos->HasVideo(name);
}

bool LevelManager::DialogueExists(const std::string& name) {
    DialogueManager* dialogues = DialogueManager::TryGetInstance();
    return dialogues && dialogues->HasDialogue(name, true);
}

void LevelManager::OpenDialogue() {
    // No name is passed on here; the callers ask DialogueExists for the one they want just before.
    if (DialogueManager* dialogues = DialogueManager::TryGetInstance()) dialogues->Interact();
}

bool LevelManager::StoryPresentationActive() {
    DialogueManager* dialogues = DialogueManager::TryGetInstance();
    // The chapter display counts as part of the story, so waits last until it has gone as well.
    // Without a dialogue manager the answer is false and a wait ends at once; VideoPlaying behaves
    // the same way.
    return dialogues && (dialogues->IsActive() || dialogues->ChapterInfoActive());
}

bool LevelManager::VideoPlaying() {
    VideoHandler* videos = VideoHandler::TryGetInstance();
    return videos && videos->IsPlaying();
}

void LevelManager::LoadBundleOnce(const std::string& bundleName) {
    AssetBundleHandler* bundles = AssetBundleHandler::TryGetInstance();
    if (!bundles) return;
    // A retry reloads the scene while the bundles are still loaded.
    for (const eng::Ref<eng::AssetBundle>& loaded : bundles->ActiveAssetBundleList) {
        if (loaded && loaded->name == bundleName) return;
    }
    bundles->LoadBundle(bundleName);
}

void LevelManager::Reflect(eng::TypeBuilder<LevelManager>& t) {
    t.Field("StageLevel", &LevelManager::StageLevel)
        .Field("ItemDropLevel", &LevelManager::ItemDropLevel)
        .Field("Stage", &LevelManager::Stage)
        .Field("DoubleGold", &LevelManager::DoubleGold)
        .Field("LoadEnvironmentBundle", &LevelManager::LoadEnvironmentBundle)
        .Field("LoadStageData", &LevelManager::LoadStageData)
        .Field("VictoryFanfareName", &LevelManager::VictoryFanfareName)
        .Field("LoseThemeName", &LevelManager::LoseThemeName)
        .Field("LowHPName", &LevelManager::LowHPName)
        .Field("PlayerPrefab", &LevelManager::PlayerPrefab)
        .Field("DelayNextSymbol", &LevelManager::DelayNextSymbol)
        .Field("NextSymbol", &LevelManager::NextSymbol)
        .Field("MaxRoundCount", &LevelManager::MaxRoundCount)
        .Field("CurrentRoundId", &LevelManager::CurrentRoundId)
        .Field("CurrentActiveRoundId", &LevelManager::CurrentActiveRoundId)
        .Field("BossWarningDuration", &LevelManager::BossWarningDuration)
        .Field("Result", &LevelManager::Result)
        .Field("BattleReady", &LevelManager::BattleReady)
        .Field("PlayerCantBeDefeated", &LevelManager::PlayerCantBeDefeated)
        .Field("LockUltimate", &LevelManager::LockUltimate)
        .Method("LockUlti", &LevelManager::LockUlti)
        .Method("LockEnvi", &LevelManager::LockEnvi)
        .Method("BattleReadyState", &LevelManager::BattleReadyState)
        .Method("StartLevel", &LevelManager::StartLevel)
        .Method("StartBossBattle", &LevelManager::StartBossBattle)
        .Method("ReadyAfterBossStart", &LevelManager::ReadyAfterBossStart)
        .Method("ClearRound", &LevelManager::ClearRound)
        .Method("UpdateRound", &LevelManager::UpdateRound)
        .Method("PrepareBossBattle", &LevelManager::PrepareBossBattle)
        .Method("EndExploration", &LevelManager::EndExploration)
        .Method("RetryAction", &LevelManager::RetryAction)
        .Method("GiveUpAction", &LevelManager::GiveUpAction)
        .Method("Retry", &LevelManager::Retry)
        .Method("ReturnToHome", &LevelManager::ReturnToHome)
        .Method("PlayLowHPBGM", &LevelManager::PlayLowHPBGM);
}

ENG_REGISTER(LevelManager, eng::Behaviour)

}  // namespace game
