/*
 * Spawns the sword summon of an ultimate, hands its spawner the data from the message and places
 * it relative to the owner. CallSummon has to come before ChangeControlPermit, because it obtains
 * the owner and records the layer that the permit change passes on. Both are registered by name so
 * that they can be called through reflection.
 */
#include "game/combat/ErisUltimate.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/combat/ErisSwordSpawner.h"
#include "game/combat/UltimateMessage.h"
#include "game/combat/UltimateSummoning.h"

namespace game {

void ErisUltimate::Awake() { _ultiMessage = GetComponent<UltimateMessage>(); }

void ErisUltimate::CallSummon() {
    if (!UltimateSummoning::TakeOwner(*this, _owner, _ultiMessage.get())) return;
    _ownerLayer = _owner->gameObject().layer;
    _tempSummon = UltimateSummoning::Spawn(*this, SwordSummonPrefab, "SwordSummonPrefab");
    // From here the owner is already taken, so ChangeControlPermit has its owner and layer even
    // when no summon was spawned.
    if (!_tempSummon) return;
    _swordSpawner = _tempSummon->GetComponentInChildren<ErisSwordSpawner>(true);
    if (ErisSwordSpawner* spawner = _swordSpawner.get()) UltimateSummoning::Hand(*spawner, *_ultiMessage);
    // An x offset of 3 puts the summon at the owner's x plus 3 when facing right, and minus 3
    // otherwise.
    const float x = _owner->CurrentFacing() == CharacterFacing::Right ? RelativePosToOwner.x : -RelativePosToOwner.x;
    _tempSummon->transform().SetPosition(_owner->transform().position() +
                                         eng::Vector3(x, RelativePosToOwner.y, RelativePosToOwner.z));
}

void ErisUltimate::ChangeControlPermit(bool permit) {
    UltimateSummoning::ChangeOwnerPermit(_owner.get(), _ownerLayer, permit);
}

void ErisUltimate::Reflect(eng::TypeBuilder<ErisUltimate>& t) {
    t.Field("SwordSummonPrefab", &ErisUltimate::SwordSummonPrefab)
        .Field("SkillValue", &ErisUltimate::SkillValue)
        .Field("RelativePosToOwner", &ErisUltimate::RelativePosToOwner)
        .Method("CallSummon", &ErisUltimate::CallSummon)
        .Method("ChangeControlPermit", &ErisUltimate::ChangeControlPermit);
}

ENG_REGISTER(ErisUltimate, eng::Behaviour)

}  // namespace game
