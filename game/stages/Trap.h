#pragma once
#include <vector>

#include "engine/anim/SpriteRenderer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "game/core/StatusEffectType.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class StatusEffectEquip;

// A hazard that inflicts its status effects on the fighters standing on it. In the side
// view with depth a fighter stands on it once his root is not below the trap's line; one
// entering from below waits as a candidate until he is. A one-time trap acts once and
// fades away when its victim steps off.
class Trap : public eng::Behaviour {
public:
    static constexpr float kFadeInDuration = 0.2f;
    static constexpr float kFadeOutDuration = 0.7f;

    int TargetLayer = 0;  // layer mask
    bool FadeIn = true;
    std::vector<StatusEffectType> StatusEffectList;
    float StatusDuration = 10.0f;
    bool OneTimeTrap = false;

    void Awake() override;
    void OnEnable() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    // Marks it used and fades it out, then pools it (despawn) or disables it.
    void ForceDeactivate(bool despawn);

    bool Used() const { return _used; }
    bool IsCandidate(const eng::Collider2D& other) const;

    static void Reflect(eng::TypeBuilder<Trap>& t);

protected:
    // The trap acts on a target standing on it; the one-time test comes first.
    virtual void HitTarget(eng::Collider2D& other, StatusEffectEquip& equip);
    void ApplyStatusList(StatusEffectEquip& equip) const;

    bool _used = false;

private:
    // The status holder of a contact the trap acts on, with the fighter's root; null otherwise.
    StatusEffectEquip* TargetOf(eng::Collider2D& other, eng::Transform*& root) const;
    void FadeOut(bool despawn);
    void DropCandidate(const eng::Collider2D& other);

    std::vector<eng::Ref<eng::Collider2D>> _hitCandidateList;
    eng::Ref<eng::SpriteRenderer> _trapSpriteRenderer;
};

}  // namespace game
