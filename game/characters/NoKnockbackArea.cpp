#include "game/characters/NoKnockbackArea.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"

namespace game {

void NoKnockbackArea::Mark(eng::Collider2D& other, bool noKnockback) const {
    auto* controller = other.GetComponent<CharacterControllerBase>();
    if (!controller) return;
    // The fighter's own layer: while dashing or in invincibility frames the body stands on
    // layer 22, and leaving then must still clear the flag.
    const Character* character = controller->character();
    const int layer = character ? character->CharacterStatusNormal.CharacterLayer : other.gameObject().layer.get();
    if ((TargetLayer & (1 << (layer & 31))) == 0) return;
    controller->SetNoKnockback(noKnockback);
}

void NoKnockbackArea::OnTriggerEnter2D(eng::Collider2D& other) { Mark(other, true); }

void NoKnockbackArea::OnTriggerExit2D(eng::Collider2D& other) { Mark(other, false); }

void NoKnockbackArea::Reflect(eng::TypeBuilder<NoKnockbackArea>& t) {
    t.Field("TargetLayer", &NoKnockbackArea::TargetLayer);
}

ENG_REGISTER(NoKnockbackArea, eng::Behaviour)

}  // namespace game
