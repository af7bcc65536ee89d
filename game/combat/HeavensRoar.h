#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/characters/CharacterStatus.h"
#include "game/combat/DamageArea.h"
#include "game/combat/UltimateAttack.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The knight's finisher: one damage box of half the camera view, kept on the fighter and
// inside the walkable floor, striking while the sequence keeps it active.
class HeavensRoar : public UltimateAttack {
public:
    eng::Ref<eng::GameObject> DamageAreaObject;  // carries the DamageArea and its box trigger
    eng::Ref<eng::GameObject> ThunderParticle;
    eng::Vector3 ThunderParticleRelativePos{0.0f, 0.0f, 0.0f};

    // Sizes the box by the camera and binds it to the ultimate ability, whose skill value
    // (with the rune bonus) every hit reads.
    void SetUltimate(UltimateAbility& ownerAbility) override;
    // Moves the box onto the fighter, at every call.
    void EarlyProcess() override;
    void UseUltimate(int targetLayer) override;
    void FinishProcess() override;
    void SetDamageArea(int targetLayer);

    DamageArea* Area() const { return _damageAreaComponent.get(); }
    eng::BoxCollider2D* AreaBox() const { return _damageAreaCollider.get(); }
    const CharacterStatus& OwnerStatus() const { return _ownerStatus; }

    static void Reflect(eng::TypeBuilder<HeavensRoar>& t);

private:
    eng::Ref<DamageArea> _damageAreaComponent;
    eng::Ref<eng::BoxCollider2D> _damageAreaCollider;
    CharacterStatus _ownerStatus;
};

}  // namespace game
