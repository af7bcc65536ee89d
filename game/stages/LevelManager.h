#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "game/core/Singleton.h"
#include "game/core/int2.h"
#include "game/stages/StageData.h"
#include "game/stages/TrapData.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;
class Environment;
class PlayerController;
class StageResult;

// The battle scene's stage run, from the scene's creation to the result: it places the
// knight and his familiar, plays the opening, walks the knight in, then follows the rounds
// (clears, area changes, the mid-stage and boss media, the boss warning), slows time at the
// last clear and ends in the result. The rest of the scene reads its public state, above
// all Stage, BattleReady and CurrentActiveRoundId.
class LevelManager : public Singleton<LevelManager> {
public:
    static constexpr const char* kStartPositionName = "Player Start Position";
    static constexpr float kStartLevelDelay = 3.0f;  // seconds from the end of the walk-in

    int StageLevel = 1;  // fighters without a level of their own take it
    int2 ItemDropLevel{1, 1};  // both ends included
    eng::AssetRef<StageData> Stage;
    bool DoubleGold = false;
    bool LoadEnvironmentBundle = false;
    // False: the spawners keep the scene's settings and the start skips everything the
    // stage drives (spawner set-up, boss rounds, the opening, the stage music).
    bool LoadStageData = false;
    std::string VictoryFanfareName;
    std::string LoseThemeName;
    std::string LowHPName;
    eng::Vector3 StartPosition{0.0f, 0.0f, 0.0f};
    eng::Ref<eng::GameObject> PlayerPrefab;
    float DelayNextSymbol = 5.0f;
    eng::Ref<eng::GameObject> NextSymbol;  // the arrow to the next area
    int MaxRoundCount = 0;
    int CurrentRoundId = 0;        // the round being fought
    int CurrentActiveRoundId = 0;  // the round area the knight stands in
    float BossWarningDuration = 2.0f;
    eng::Ref<StageResult> Result;
    eng::Ref<Environment> Envi;
    bool LockUpdateEnviBorder = false;  // while set, moving on waits

    bool BattleReady = false;  // fighting is allowed
    bool BossBattle = false;
    bool PlayerCantBeDefeated = false;
    bool LockUltimate = false;  // an ultimate sequence is playing
    float BattleTime = 0.0f;    // scaled seconds while BattleReady
    bool HasUsedUltimate = false;
    eng::Event<int> OnChangeRound;  // the new active round, after each area change

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void LockUlti(bool lockState) { LockUltimate = lockState; }
    void LockEnvi(bool lockState) { LockUpdateEnviBorder = lockState; }
    void BattleReadyState(bool ready) { BattleReady = ready; }

    bool HasTrap(int roundId, int trapId);
    // {0, 0, 0} when the round holds no trap of that kind.
    TrapData GetTrapData(int roundId, int trapId) const;

    void StartLevel();
    void PlayLowHPBGM(bool play);
    void RestartBGM();

    void ClearRound();
    void UpdateRound();
    void ChangeEnvironment(int round, eng::Vector3 target);
    void MidDialogueCheck(int round);
    void PrepareBossBattle();
    void StartBossBattle();
    // Ends the run; only the first call counts.
    void EndExploration(bool clear);

    void RetryAction();
    void GiveUpAction();
    void Retry();
    void ReturnToHome();

    PlayerController* Player() const { return _playerController.get(); }
    Character* EquippedFamiliar() const { return _equippedFamiliar.get(); }
    const std::vector<int>& BossRounds() const { return _listOfBossRound; }
    bool IsChangingEnvironment() const { return _isChangingEnvi; }
    bool HasEnded() const { return _hasEnd; }
    bool Won() const { return _endClear; }
    bool MidDialogueExists() const { return _midDialogueExist; }
    bool PlayerLowHP() const { return _playerLowHP; }
    eng::AudioClip* PreloadedBossLoop() const { return _preloadedBossLoop.get(); }

    static void Reflect(eng::TypeBuilder<LevelManager>& t);

private:
    eng::Routine StartSequence();
    void OnWalkInEnd();
    void BuildTrapTable();
    void PlaceKnight();
    void PlaceEquippedFamiliar();
    eng::Routine PreloadBossBGM();
    void PlayStageMusic();
    void PlayBossMusic();

    eng::Routine BattleDialogue(bool video);
    eng::Routine BossDefeatedDialogue(bool video);
    eng::Routine SlowMotion();
    eng::Routine End(bool clear);
    eng::Routine WaitAndUpdateRound();
    void MoveOnToNextRound();
    void ReadyAfterBossStart();
    void OnAreaChangeWalkEnd(int round);
    void WithdrawControls(bool exceptFamiliars);
    void ReturnControls(bool exceptFamiliars);
    void RemoveKnightStatus();
    void ClearWaitMore();
    int StoryProgression() const;
    // The name of a stage video in the current language: with " id" in Indonesian.
    static std::string LocalVideoName(const std::string& name);
    static bool VideoExists(const std::string& name);
    static bool DialogueExists(const std::string& name);
    static void OpenDialogue();
    static bool StoryPresentationActive();
    static bool VideoPlaying();
    static void LoadBundleOnce(const std::string& bundleName);
    void ConfirmAndRun(const std::string& englishText, const std::string& indonesianText, void (LevelManager::*onYes)());

    eng::Ref<PlayerController> _playerController;
    eng::Ref<Character> _equippedFamiliar;
    std::vector<int> _listOfBossRound;
    eng::Ref<eng::AudioClip> _preloadedBossIntro;
    eng::Ref<eng::AudioClip> _preloadedBossLoop;
    std::map<int, std::vector<TrapData>> _trapDictionary;
    bool _midDialogueExist = false;
    bool _playerLowHP = false;
    bool _hasEnd = false;
    bool _endClear = false;
    bool _isChangingEnvi = false;
    bool _setUp = false;  // creation got as far as the stage
};

}  // namespace game
