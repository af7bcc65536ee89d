/*
 * Runs a timed transfer driven by trigger contacts. Entering freezes the players, hides the knight
 * behind the scenery and starts the timer that Update advances; staying long enough moves him;
 * leaving the trigger undoes the freeze and the drawing change. Receive is the flag shared between
 * two teleporters: the departure side sets it on the arrival side, which then ignores the knight
 * until he has left it.
 */
#include "game/stages/Teleporter.h"

#include "engine/anim/SortingGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/CharacterTypes.h"
#include "game/characters/InputManager.h"
#include "game/stages/GeneralObjectManager.h"

namespace game {

eng::Transform* Teleporter::KnightRoot(eng::Collider2D& other) {
    // The tag is tested on the collider's own object, but what gets moved and sorted is its
    // parent. A tagged collider without a parent gives null and is ignored like any other contact.
    if (!other.gameObject().CompareTag("Player")) return nullptr;
    return other.transform().parent();
}

void Teleporter::PermitPlayers(bool permit) {
    if (CharacterManager* characters = CharacterManager::TryGetInstance()) {
        characters->ChangeControlPermitByCharacterType(permit, CharacterTypes::Player);
    }
    // Control is gated in two places, the characters and the input manager, so both must change
    // together.
    if (InputManager* input = InputManager::TryGetInstance()) input->ControlPermit = permit;
}

void Teleporter::Update() {
    if (_teleporting) _delayTimer += eng::Time::deltaTime();
}

void Teleporter::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::Transform* root = KnightRoot(other);
    // A second begin while waiting would save the hidden drawing order as the knight's own.
    if (!root || Receive || _teleporting) return;
    PermitPlayers(false);
    if (auto* group = root->gameObject().GetComponent<eng::SortingGroup>()) {
        group->SetSortingLayerName("Background");
        // The order is saved before -1 replaces it. The layer name is not saved: leaving puts the
        // knight on "Character" whatever layer he came from.
        _characterSortingOrder = group->sortingOrder;
        group->sortingOrder = -1;
    }
    _delayTimer = 0.0f;
    _teleporting = true;
}

void Teleporter::OnTriggerStay2D(eng::Collider2D& other) {
    eng::Transform* root = KnightRoot(other);
    if (!root || Receive || _delayTimer < Delay) return;
    eng::Transform* destination = Destination.get();
    if (!destination) return;
    // The flag must be set before the move, or the contact at the far end would start a transfer
    // back. A destination without a Teleporter is simply a place to land.
    if (auto* arrival = destination->gameObject().GetComponent<Teleporter>()) arrival->Receive = true;
    root->SetPosition(destination->position());
}

void Teleporter::OnTriggerExit2D(eng::Collider2D& other) {
    eng::Transform* root = KnightRoot(other);
    if (!root) return;
    if (Receive) {
        Receive = false;  // walked off the arrival side
        return;
    }
    // Only the stay that began the wait is undone, once.
    if (!_teleporting) return;
    _delayTimer = 0.0f;
    _teleporting = false;
    if (auto* group = root->gameObject().GetComponent<eng::SortingGroup>()) {
        group->SetSortingLayerName("Character");
        group->sortingOrder = _characterSortingOrder;
    }
    PermitPlayers(true);
    GeneralObjectManager* shared = GeneralObjectManager::TryGetInstance();
    // The puff appears half a unit below the root's position at this moment, which after a
    // transfer is the arrival point. Without the manager or its particle the exit just ends here.
    if (eng::GameObject* puff = shared ? shared->SpawnParticle.get() : nullptr) {
        eng::Pool::Spawn(*puff, root->position() + eng::Vector3(0.0f, -0.5f, 0.0f), puff->transform().rotation());
    }
}

void Teleporter::Reflect(eng::TypeBuilder<Teleporter>& t) {
    t.Field("Delay", &Teleporter::Delay).Field("Destination", &Teleporter::Destination).Field("Receive", &Teleporter::Receive);
}

ENG_REGISTER(Teleporter, eng::Behaviour)

}  // namespace game
