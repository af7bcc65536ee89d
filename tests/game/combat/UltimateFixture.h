/*
 * Puts the objects an ultimate needs into a scene and offers builders for the rest. The
 * constructor creates the registry, the input service and the camera before a test makes its first
 * fighter. A test then builds a detached template around a sequence, passes it to the fighter
 * builder and gets back a fighter whose ability points at that template. Camera groups are
 * optional and are hooked to the controller made in the constructor. Templates belong to the
 * caller, while sequences are kept by the fixture.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Hierarchy.h"
#include "engine/render/Camera.h"
#include "engine/render/ClearShot.h"
#include "engine/render/VirtualCamera.h"
#include "engine/sequence/SequenceAsset.h"
#include "engine/sequence/SequencePlayer.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/InputManager.h"
#include "game/combat/UltimateAbility.h"
#include "game/combat/UltimateAttack.h"
#include "game/combat/UltimateMessage.h"
#include "game/stages/CameraController.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {

// Fighters with a registry and an input service, a main camera whose controller holds a
// clear-shot group, and ultimate templates built in code.
class UltimateFixture : public FighterFixture {
protected:
    UltimateFixture() {
        registry = MakeObject("Characters")->AddComponent<CharacterManager>();
        input = MakeObject("Input")->AddComponent<InputManager>();
        eng::GameObject* cameraObject = MakeObject("Main Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform().SetPosition({1, 2, -10});
        mainCamera = cameraObject->AddComponent<eng::Camera>();
        cameraController = cameraObject->AddComponent<CameraController>();
    }

    // Attach takes over ownership, so the raw pointer is read before the move and stays valid only
    // as long as the child itself exists.
    static eng::GameObject* Child(eng::GameObject& parent, const std::string& name) {
        auto made = std::make_unique<eng::GameObject>(name);
        eng::GameObject* raw = made.get();
        eng::Hierarchy::Attach(std::move(made), &parent, nullptr);
        return raw;
    }

    // The group on the camera controller; tagged children are ultimate cameras.
    eng::ClearShot* MakeClearShot() {
        eng::GameObject* group = MakeObject("Main Virtual Camera");
        auto* clearShot = group->AddComponent<eng::ClearShot>();
        cameraController->ClearShotCamera = clearShot;
        return clearShot;
    }
    eng::VirtualCamera* AddChildCamera(eng::ClearShot& group, const std::string& name, bool tagged) {
        eng::GameObject* child = Child(group.gameObject(), name);
        // The tag is the only thing that sets an ultimate camera apart from an ordinary one here,
        // and it is in place before the camera component is added.
        if (tagged) child->tag = UltimateMessage::kUltimateCameraTag;
        return child->AddComponent<eng::VirtualCamera>();
    }

    eng::SequenceAsset* MakeSequence(const std::string& text) {
        auto asset = eng::SequenceAsset::Load("Ultimate", text);
        eng::SequenceAsset* raw = asset.get();
        // The asset has to outlive the players that use it, and callers hold only the raw pointer,
        // so the fixture keeps it.
        assets.push_back(std::move(asset));
        return raw;
    }
    // Two seconds: the fighter's animation for one, then the finish.
    eng::SequenceAsset* FinishingSequence() {
        // The finish marker sits at time 2, the very end of the sequence, one second after the
        // clip stops.
        return MakeSequence(R"({"duration": 2, "tracks": [
          {"type": "Animation", "name": "Character Animation Track",
           "clips": [{"start": 0, "duration": 1, "fields": {"state": "Ultimate"}}]},
          {"type": "Signal", "name": "Signals", "markers": [{"time": 2, "method": "FinishProcess"}]}]})");
    }

    // A detached ultimate object: sequence player, message and the attack kind T.
    template <class T = UltimateAttack>
    std::unique_ptr<eng::GameObject> MakeUltimateTemplate(eng::SequenceAsset* sequence = nullptr) {
        auto root = std::make_unique<eng::GameObject>("Test Ultimate");
        auto* player = root->AddComponent<eng::SequencePlayer>();
        player->playOnAwake = false;
        // A null sequence selects the two-second default.
        player->SetSequence(sequence ? sequence : FinishingSequence());
        root->AddComponent<UltimateMessage>();
        root->AddComponent<T>();
        return root;
    }

    // A fighter with full energy (100) and an ultimate made from the template.
    Fighter MakeUltimateFighter(CharacterTypes type, const eng::GameObject* ultimateTemplate, UltimateAbility** out,
                                const std::string& name = "Fighter", float skillValue = 1.0f) {
        CharacterData* data = MakeData(100, 10, 100);
        Fighter f = MakeFighter(
            type,
            [&](Fighter& fighter) {
                fighter.character->_data = data;
                auto* ultimate = fighter.body->AddComponent<UltimateAbility>();
                ultimate->AnimationTag = "Ultimate";
                ultimate->SkillValue = skillValue;
                // 1 << 9 is 512, a mask in which only layer 9 is set.
                ultimate->TargetLayerMask = 1 << 9;
                if (ultimateTemplate) ultimate->UltimatePrefab = const_cast<eng::GameObject*>(ultimateTemplate);
                *out = ultimate;
            },
            name);
        // Filled after MakeFighter returns, with the maximum read from the finished character's
        // status.
        f.character->CurrentEnergy = f.character->CurrentCharacterStatus.MaxEnergy;
        return f;
    }

    CharacterManager* registry = nullptr;
    InputManager* input = nullptr;
    eng::Camera* mainCamera = nullptr;
    CameraController* cameraController = nullptr;
};

}  // namespace game::testing
