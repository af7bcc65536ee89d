/*
 * Runs the battle side of an ultimate in two stages. EarlyProcess stops the lesser fighters and
 * the player's input, moves the owner to the ultimate layer and makes it invincible; UseUltimate
 * then holds the boss and the player as well and plays the sequence. FinishProcess releases them
 * and clears _inUse, the flag that keeps the first stage from running twice and tells OnDisable
 * whether anything needs releasing. SetUltimate has to come before Start and the first use,
 * because it supplies the owner and the layer to return to.
 */
#include "game/combat/UltimateAttack.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/InputManager.h"
#include "game/combat/UltimateAbility.h"
#include "game/combat/UltimateMessage.h"
#include "game/stages/FollowTransform.h"
#include "game/stages/LevelManager.h"

namespace game {

namespace {

constexpr const char* kCharacterTrack = "Character Animation Track";
const eng::Vector3 kBlackoutOffset{0.0f, 0.0f, 10.0f};

}  // namespace

// Looks the camera up again as long as none is held, so callers must test for null; after a
// non-null result _mainCam can be used directly.
eng::Camera* UltimateAttack::MainCamera() {
    if (!_mainCam) _mainCam = eng::Camera::main();
    return _mainCam.get();
}

void UltimateAttack::Start() {
    _cgDirector = gameObject().GetComponentInParent<eng::SequencePlayer>(true);
    eng::SequencePlayer* director = _cgDirector.get();
    if (!director) {
        eng::Log::Warning("UltimateAttack on '" + gameObject().name +
                          "': no sequence player on the object or a parent, so the ultimate plays nothing. "
                          "Give the ultimate object a SequencePlayer.");
    } else if (director->sequence()) {
        bool bound = false;
        for (const eng::SequenceOutput& output : director->outputs()) {
            if (output.streamName != kCharacterTrack) continue;
            Character* owner = _owner.get();
            eng::Animator* animator = owner ? owner->GetComponent<eng::Animator>() : nullptr;
            // The animator is null when SetUltimate has not supplied an owner yet or the owner has
            // none; the track then still counts as bound and no warning is logged.
            director->SetBinding(output, animator);
            bound = true;
            break;
        }
        if (!bound) {
            eng::Log::Warning("UltimateAttack on '" + gameObject().name + "': the sequence has no output named \"" +
                              kCharacterTrack + "\", so it does not animate the fighter. Name its animation track so.");
        }
    }
    MainCamera();
    if (Blackout) {
        if (auto* follow = Blackout->GetComponent<FollowTransform>()) {
            follow->Follow = _mainCam ? &_mainCam->transform() : nullptr;
            follow->Position = kBlackoutOffset;
        }
    }
    _inUse = false;
}

void UltimateAttack::SetUltimate(UltimateAbility& ownerAbility) {
    _owner = ownerAbility.Owner();
    // Kept for FinishProcess, so it must be read before EarlyProcess puts the owner on the
    // ultimate layer.
    if (_owner) _ownerLayer = _owner->gameObject().layer;
    MainCamera();
    _followUp = gameObject().GetComponentInParent<UltimateMessage>(true);
    if (!_followUp) return;
    for (const eng::Ref<Ability>& followUp : _followUp->FollowUpAbility) {
        if (!followUp) continue;
        // The owner is set first so that Initialize already finds it; a follow-up that is an
        // UltimateAbility, say, hands Owner() on to its own object.
        followUp->SetOwner(_owner.get());
        followUp->Initialize();
    }
}

void UltimateAttack::EarlyProcess() {
    Character* owner = _owner.get();
    // Read by the stage result's no-ultimate objective, so only the knight's use counts.
    LevelManager* level = LevelManager::TryGetInstance();
    if (level && owner && owner->CharacterType == CharacterTypes::Player) level->HasUsedUltimate = true;
    // A second call during the same use stops here, so the energy is not spent twice.
    if (_inUse) return;
    if (CharacterManager* characters = CharacterManager::TryGetInstance()) {
        characters->ChangeControlPermitByCharacterType(false, CharacterTypes::Enemy);
        characters->ChangeControlPermitByCharacterType(false, CharacterTypes::Familiar);
        characters->ChangeControlPermitByCharacterType(false, CharacterTypes::Clone);
    }
    CharacterControllerBase* controller = owner ? owner->CharacterController.get() : nullptr;
    if (controller) controller->ClearStateMachine();
    if (owner) owner->SetCharacterCurrentAction(Character::ActionState::Ultimate);
    if (InputManager* input = InputManager::TryGetInstance()) input->ControlPermit = false;
    // The whole maximum goes in as a negative change: with MaxEnergy 100 it passes -100, whatever
    // the owner's current energy.
    if (controller && owner) controller->OnUpdateEnergy(-owner->CurrentCharacterStatus.MaxEnergy);
    if (owner) owner->gameObject().layer = CharacterControllerBase::kUltimateLayer;
    if (controller) controller->Invincible = true;
    if (IntroParticle && owner) IntroParticle->transform().SetPosition(owner->transform().position() + IntroParticleRelativePos);
    // MainCamera() in the condition also fills _mainCam. A camera at (3, 2, -10) puts the blackout
    // at (3, 2, 0).
    if (Blackout && MainCamera()) Blackout->transform().SetPosition(_mainCam->transform().position() + kBlackoutOffset);
    PlaceAfterEffect();
    _inUse = true;
}

void UltimateAttack::UseUltimate(int /*targetLayer*/) {
    // Covers a sequence started without the early stage, which would otherwise play with the
    // lesser fighters still free to act and no energy spent.
    if (!_inUse) EarlyProcess();
    if (CharacterManager* characters = CharacterManager::TryGetInstance()) {
        characters->ChangeControlPermitByCharacterType(false, CharacterTypes::Boss);
        characters->ChangeControlPermitByCharacterType(false, CharacterTypes::Player);
    }
    if (eng::SequencePlayer* director = _cgDirector.get()) {
        director->Stop();
        director->Play();
    }
}

void UltimateAttack::FinishProcess() {
    // Only the release of the fighters needs the registry; the rest must come back anyway,
    // or every later use would find the ultimate still in use.
    if (CharacterManager* characters = CharacterManager::TryGetInstance()) characters->ChangeAllControlPermit(true);
    if (InputManager* input = InputManager::TryGetInstance()) input->ControlPermit = true;
    if (Character* owner = _owner.get()) {
        if (owner->CharacterController) owner->CharacterController->Invincible = false;
        owner->gameObject().layer = _ownerLayer;
    }
    PlaceAfterEffect();
    _inUse = false;
}

void UltimateAttack::OnDisable() {
    // A disabled object's sequence may no longer get to call FinishProcess; input and the fighters
    // would then stay locked.
    if (_inUse) FinishProcess();
}

void UltimateAttack::PlaceAfterEffect() {
    if (!AfterEffectParticle || !MainCamera()) return;
    AfterEffectParticle->transform().SetPosition(_mainCam->transform().position() + AfterEffectParticleRelativePos);
}

// FinishProcess is exposed by name; in this class only OnDisable calls it, so the regular end of
// an ultimate has to come from outside.
void UltimateAttack::Reflect(eng::TypeBuilder<UltimateAttack>& t) {
    t.Field("UltimateName", &UltimateAttack::UltimateName)
        .Field("AfterEffectParticle", &UltimateAttack::AfterEffectParticle)
        .Field("AfterEffectParticleRelativePos", &UltimateAttack::AfterEffectParticleRelativePos)
        .Field("IntroParticle", &UltimateAttack::IntroParticle)
        .Field("IntroParticleRelativePos", &UltimateAttack::IntroParticleRelativePos)
        .Field("Blackout", &UltimateAttack::Blackout)
        .Method("FinishProcess", &UltimateAttack::FinishProcess);
}

ENG_REGISTER(UltimateAttack, eng::Behaviour)

}  // namespace game
