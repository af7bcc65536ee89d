/*
 * Answers an ultimate sequence's CallSummon signal: it checks the owner, spawns the prefab, finds
 * the shark in the spawned object and aims it the way the fighter faces. A failing step ends the
 * call, and what was spawned by then stays.
 */
#include "game/combat/Summon.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/combat/IceShark.h"
#include "game/combat/UltimateMessage.h"
#include "game/combat/UltimateSummoning.h"

namespace game {

void Summon::Awake() { _ultiMessage = GetComponent<UltimateMessage>(); }

void Summon::CallSummon() {
    // The unchecked uses of _ultiMessage and _owner below rely on this having passed.
    if (!UltimateSummoning::TakeOwner(*this, _owner, _ultiMessage.get())) return;
    _tempSummon = UltimateSummoning::Spawn(*this, SummonPrefab, "SummonPrefab");
    if (!_tempSummon) return;
    _iceShark = _tempSummon->GetComponentInChildren<IceShark>(true);
    IceShark* shark = _iceShark.get();
    if (!shark) return;
    UltimateSummoning::Hand(*shark, *_ultiMessage);
    shark->SetDirection(_owner->CurrentFacing() == CharacterFacing::Right ? DamageArea::ForceDirection::Right
                                                                           : DamageArea::ForceDirection::Left);
}

void Summon::Reflect(eng::TypeBuilder<Summon>& t) {
    t.Field("SummonPrefab", &Summon::SummonPrefab)
        .Field("SkillValue", &Summon::SkillValue)
        .Method("CallSummon", &Summon::CallSummon);
}

ENG_REGISTER(Summon, eng::Behaviour)

}  // namespace game
