/*
 * Turns calls from the ultimate's sequence into a spawned circle and a switch for the owner's
 * control. CallSummon takes the owner, spawns the prefab and passes the message on to the circle;
 * ChangeControlPermit works with the owner and layer that CallSummon stored, so it depends on that
 * call having come first.
 */
#include "game/combat/AngelUltimate.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/combat/AngelLaw.h"
#include "game/combat/UltimateMessage.h"
#include "game/combat/UltimateSummoning.h"

namespace game {

void AngelUltimate::Awake() { _ultiMessage = GetComponent<UltimateMessage>(); }

void AngelUltimate::CallSummon() {
    // Everything below uses _owner and _ultiMessage without testing them, so a failed take has to
    // end the summon here.
    if (!UltimateSummoning::TakeOwner(*this, _owner, _ultiMessage.get())) return;
    _ownerLayer = _owner->gameObject().layer;
    _tempSummon = UltimateSummoning::Spawn(*this, AngelLawPrefab, "AngelLawPrefab");
    if (!_tempSummon) return;
    _angelLaw = _tempSummon->GetComponentInChildren<AngelLaw>(true);
    // The circle places itself on the knight.
    if (AngelLaw* circle = _angelLaw.get()) UltimateSummoning::Hand(*circle, *_ultiMessage);
}

void AngelUltimate::ChangeControlPermit(bool permit) {
    UltimateSummoning::ChangeOwnerPermit(_owner.get(), _ownerLayer, permit);
}

void AngelUltimate::Reflect(eng::TypeBuilder<AngelUltimate>& t) {
    t.Field("AngelLawPrefab", &AngelUltimate::AngelLawPrefab)
        .Field("SkillValue", &AngelUltimate::SkillValue)
        .Method("CallSummon", &AngelUltimate::CallSummon)
        .Method("ChangeControlPermit", &AngelUltimate::ChangeControlPermit);
}

ENG_REGISTER(AngelUltimate, eng::Behaviour)

}  // namespace game
