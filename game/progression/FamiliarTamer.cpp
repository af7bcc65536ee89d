/*
 * Runs one taming attempt from spawn to outcome. The trigger callbacks switch the taming button on
 * and off as the player comes and goes, and that switch also sets the flag which lets Update count
 * taps. Update advances the timers, then checks for success, then for escape, and only then reads
 * input. Either outcome goes through Finish, which sets a flag that stops Update until the object
 * is enabled again.
 */
#include "game/progression/FamiliarTamer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Input.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/CharacterEmoticon.h"
#include "game/characters/InputManager.h"
#include "game/characters/WildFamiliarController.h"
#include "game/core/DataManager.h"
#include "game/stages/ItemCollector.h"
#include "game/stages/LevelManager.h"

namespace game {

namespace {

constexpr const char* kTamingButtonTag = "Taming Button";
constexpr const char* kAttackButtonName = "A";
constexpr const char* kPlayerTag = "Player";

// Without an input manager nothing withholds control.
bool InputPermit() {
    InputManager* input = InputManager::TryGetInstance();
    return !input || input->ControlPermit;
}

}  // namespace

// The attack button is looked up by name beside the taming button, under the same parent. Without
// a taming button all these references stay empty, and ShowTamingButton skips whatever is missing.
void FamiliarTamer::Awake() {
    _tamingButtonGameObject = eng::GameObject::FindWithTag(kTamingButtonTag);
    eng::GameObject* taming = _tamingButtonGameObject.get();
    if (!taming) return;
    if (eng::Transform* parent = taming->transform().parent()) {
        if (eng::Transform* attack = parent->Find(kAttackButtonName)) _attackButtonGameObject = &attack->gameObject();
    }
    _tamingButton = taming->GetComponent<eng::Button>();
    _tamingButtonImage = taming->GetComponent<eng::Image>();
}

void FamiliarTamer::OnEnable() {
    _tameable = false;
    LevelManager* level = LevelManager::TryGetInstance();
    // The round at spawn is remembered so that Update can tell when the level has moved on to
    // another one.
    _activeRoundId = level ? level->CurrentActiveRoundId : 0;
    _lifeTimer = 0.0f;
    _inputTimer = 0.0f;
    _currentAffection = 0;
    _done = false;
}

void FamiliarTamer::Start() {
    // The better brush is tested first, so owning both gives 3 affection per tap, not 2; with
    // neither, or without a DataManager, a tap gives 1.
    _brushLevel = 1;
    DataManager* data = DataManager::TryGetInstance();
    if (!data) return;
    const PlayerData& player = data->ActivePlayerData;
    if (player.GetItemOwn(kBestBrushId, 1) > 0) {
        _brushLevel = 3;
    } else if (player.GetItemOwn(kGoodBrushId, 1) > 0) {
        _brushLevel = 2;
    }
}

void FamiliarTamer::OnDisable() {
    ShowTamingButton(false);
}

void FamiliarTamer::Update() {
    const bool permit = InputPermit();
    Character* familiar = FamiliarCharacter.get();
    CharacterControllerBase* controller = familiar ? familiar->CharacterController.get() : nullptr;
    // This comes before the early returns, so the familiar also loses control when permission is
    // withdrawn, and gets it back later.
    if (controller && controller->ControlPermited != permit) controller->ControlPermited = permit;
    if (!permit) return;
    LevelManager* level = LevelManager::TryGetInstance();
    if (level && !level->BattleReady) return;
    if (_done) return;

    const float dt = eng::Time::deltaTime();
    _inputTimer += dt;
    _lifeTimer += dt;
    // Success is tested before the time limit, so enough affection wins even if time runs out in
    // the same frame. With a requirement of 10 and a brush level of 3, the taps add up to 3, 6, 9
    // and 12: the fourth is enough, and the next frame that gets this far finishes the taming.
    if (_currentAffection >= AffectionRequirement) {
        if (ItemCollector* collector = ItemCollector::TryGetInstance()) collector->AddPackToCollection(FamiliarItemPack);
        Finish(true);
        return;
    }
    const bool roundChanged = level && _activeRoundId != level->CurrentActiveRoundId;
    if (!NoTimeLimit && (_lifeTimer > LifetimeInScene || roundChanged)) {
        Finish(false);
        return;
    }
    // A tap that comes too early is dropped without restarting the wait; only a counted tap resets
    // the timer.
    if (_inputTimer > InputInterval && _tameable && eng::Input::GetButtonDown("Fire1")) {
        _currentAffection += _brushLevel;
        _inputTimer = 0.0f;
        if (CharacterEmoticon* emote = FamiliarEmoticon.get()) emote->ShowEmoticon(Emoticon::Heart, 1.5f, 1.2f, 1);
    }
}

void FamiliarTamer::Finish(bool tamed) {
    _done = true;
    ShowTamingButton(false);
    Character* familiar = FamiliarCharacter.get();
    if (!familiar) return;
    // The controller learns the outcome before the damage below, so it is already set when the
    // defeat is handled.
    if (auto* wild = dynamic_cast<WildFamiliarController*>(familiar->CharacterController.get())) wild->SetTamed(tamed);
    // Its whole health at once: the defeat ends it, tamed or fled.
    familiar->GetDamage(familiar->CurrentCharacterStatus.MaxHealth);
}

// The taming and attack images swap visibility, and _tameable follows the same switch, so taps
// count only while the taming button is up.
void FamiliarTamer::ShowTamingButton(bool shown) {
    if (eng::Button* button = _tamingButton.get()) button->SetEnabled(shown);
    if (eng::Image* image = _tamingButtonImage.get()) image->SetEnabled(shown);
    _tameable = shown;
    if (eng::GameObject* attack = _attackButtonGameObject.get()) {
        if (auto* image = attack->GetComponent<eng::Image>()) image->SetEnabled(!shown);
    }
}

void FamiliarTamer::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag(kPlayerTag)) return;
    if (_lifeTimer < LifetimeInScene || NoTimeLimit) ShowTamingButton(true);
}

void FamiliarTamer::OnTriggerStay2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag(kPlayerTag)) return;
    // Covers a player who is still in reach when time runs out, since no enter or exit event comes
    // then.
    if (!NoTimeLimit && _lifeTimer > LifetimeInScene && _tameable) ShowTamingButton(false);
}

void FamiliarTamer::OnTriggerExit2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag(kPlayerTag)) return;
    ShowTamingButton(false);
}

void FamiliarTamer::Reflect(eng::TypeBuilder<FamiliarTamer>& t) {
    t.Field("FamiliarItemPack", &FamiliarTamer::FamiliarItemPack)
        .Field("FamiliarCharacter", &FamiliarTamer::FamiliarCharacter)
        .Field("FamiliarEmoticon", &FamiliarTamer::FamiliarEmoticon)
        .Field("AffectionRequirement", &FamiliarTamer::AffectionRequirement)
        .Field("InputInterval", &FamiliarTamer::InputInterval)
        .Field("NoTimeLimit", &FamiliarTamer::NoTimeLimit)
        .Field("LifetimeInScene", &FamiliarTamer::LifetimeInScene)
        .Field("TamedParticle", &FamiliarTamer::TamedParticle);
}

ENG_REGISTER(FamiliarTamer, eng::Behaviour)

}  // namespace game
