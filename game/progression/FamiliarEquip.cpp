/*
 * Finds the Character on its own object at Awake and listens to its flip event between OnEnable
 * and OnDisable; each flip moves both stations to the other side of the fighter.
 */
#include "game/progression/FamiliarEquip.h"

#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"

namespace game {

void FamiliarEquip::Awake() { _character = GetComponent<Character>(); }

void FamiliarEquip::OnEnable() {
    if (Character* c = _character.get()) c->OnCharacterFlip.Add(this, &FamiliarEquip::FlipStation);
}

void FamiliarEquip::OnDisable() {
    if (Character* c = _character.get()) c->OnCharacterFlip.Remove(this, &FamiliarEquip::FlipStation);
}

void FamiliarEquip::FlipStation(CharacterFacing) {
    for (eng::Transform* station : {FlyingStation.get(), GroundStation.get()}) {
        if (!station) continue;
        const eng::Vector3 p = station->localPosition();
        // Only x changes sign, while z is forced to 0: (1.5, 2, 3) becomes (-1.5, 2, 0), and a
        // second flip restores x but not z.
        station->SetLocalPosition(eng::Vector3(-p.x, p.y, 0.0f));
    }
}

void FamiliarEquip::Reflect(eng::TypeBuilder<FamiliarEquip>& t) {
    t.Field("FlyingStation", &FamiliarEquip::FlyingStation)
        .Field("GroundStation", &FamiliarEquip::GroundStation);
}

ENG_REGISTER(FamiliarEquip, eng::Behaviour)

}  // namespace game
