/*
 * Gives the summoning finishers their common steps as stateless static helpers. TakeOwner settles
 * whether there is a message and an owner to act for, Spawn takes the summon from the pool, and
 * ChangeOwnerPermit switches the owner's control, invincibility and layer together. A finisher
 * should go on only after TakeOwner returns true and Spawn returns an object.
 */
#include "game/combat/UltimateSummoning.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/CharacterManager.h"

namespace game {

bool UltimateSummoning::TakeOwner(const eng::Behaviour& finisher, eng::Ref<Character>& owner,
                                  const UltimateMessage* message) {
    // An owner already known is kept, even when the message names another one.
    if (!owner && message) owner = message->Owner.get();
    // Both are required: a known owner without a message still fails, since the message carries
    // the values that Hand copies.
    if (message && owner) return true;
    eng::Log::Warning("Summon on '" + finisher.gameObject().name + "': " +
                      (message ? "the ultimate has no owner yet" : "no UltimateMessage on the object") +
                      ", so nothing is summoned. Put the finisher on an ultimate object made by an UltimateAbility.");
    return false;
}

eng::GameObject* UltimateSummoning::Spawn(const eng::Behaviour& finisher, const eng::Ref<eng::GameObject>& prefab,
                                          const std::string& templateField) {
    if (!prefab) {
        eng::Log::Warning("Summon on '" + finisher.gameObject().name + "': " + templateField +
                          " is not set, so nothing is summoned. Give it the summon's template.");
        return nullptr;
    }
    return eng::Pool::Spawn(*prefab, prefab->transform().position());
}

void UltimateSummoning::ChangeOwnerPermit(Character* owner, int ownerLayer, bool permit) {
    if (!owner) return;
    // Without a controller the layer below still changes.
    if (CharacterControllerBase* controller = owner->CharacterController.get()) {
        controller->ControlPermited = permit;
        controller->Invincible = !permit;
    }
    owner->gameObject().layer = permit ? ownerLayer : CharacterControllerBase::kUltimateLayer;
}

eng::Transform* UltimateSummoning::PlayerBody() {
    CharacterManager* characters = CharacterManager::TryGetInstance();
    Character* player = characters ? characters->Player() : nullptr;
    return player ? &player->transform() : nullptr;
}

// Climbs one level only, so a body nested deeper yields its direct parent, not the topmost
// ancestor.
eng::Vector3 UltimateSummoning::RootPosition(eng::Transform& body) {
    eng::Transform* root = body.parent();
    return root ? root->position() : body.position();
}

}  // namespace game
