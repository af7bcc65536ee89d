#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "game/core/StatusEffectType.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A trigger zone of a stage (or carried by a projectile) that acts on what stands in it:
// enter and exit events, the dash button, the familiar, status effects held while inside,
// and a wind that pushes away from its centre or toward it.
class AreaEffector : public eng::Behaviour {
public:
    enum class WindEffect : int { None = 0, Horizontal = 1, Vertical = 2, Circular = 3, Suction = 4 };

    static constexpr float kSuctionDeadZone = 0.05f;

    eng::Ref<eng::Transform> CenterForce;  // the zone's own position when unset
    int TargetLayer = 0;
    std::vector<std::string> TargetTagList;  // empty: nobody qualifies
    bool ShowStatusIcon = true;
    std::vector<StatusEffectType> StatusEffectAreaList;
    bool LockDuringUltimate = true;
    bool NoFamiliarArea = false;
    WindEffect WindAreaEffect = WindEffect::None;
    bool LockDash = false;
    float WindForce = 0.005f;  // distance per physics step
    eng::EventList<> OnEnterEvent;
    eng::EventList<> OnExitEvent;

    void SetTargetLayer(int mask) { TargetLayer = mask; }
    // Qualifying fighters inside now.
    int QualifyingInside();

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    static void Reflect(eng::TypeBuilder<AreaEffector>& t);

private:
    bool Qualifies(const eng::Collider2D& other) const;
    bool TagListed(const std::string& tag) const;
    // The push for a position measured from the centre; zero for a kind outside 1-4.
    eng::Vector3 Push(const eng::Vector3& position) const;
    void SwitchShared(bool inside);

    // Dash button and familiar are shared by everyone inside: the first entry switches
    // them, the last exit restores them.
    std::vector<eng::Ref<eng::Collider2D>> _inside;
};

}  // namespace game
