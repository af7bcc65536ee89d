/*
 * Applies a zone's effects to what its trigger touches. Entering and leaving are counted in
 * _inside, and that list decides when the shared dash button and familiar are switched, so both
 * are touched by the first one in and the last one out. Events and status effects instead run for
 * each counted collider. Wind works apart from the list: OnTriggerStay2D tests layer and tag by
 * itself and moves the object by the step that Push returns.
 */
#include "game/combat/AreaEffector.h"

#include <algorithm>

#include "engine/anim/SpriteRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/CharacterManager.h"
#include "game/characters/InputManager.h"
#include "game/characters/WalkableFloor.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/core/LayerTools.h"
#include "game/stages/LevelManager.h"

namespace game {

bool AreaEffector::TagListed(const std::string& tag) const {
    return std::find(TargetTagList.begin(), TargetTagList.end(), tag) != TargetTagList.end();
}

bool AreaEffector::Qualifies(const eng::Collider2D& other) const {
    const eng::GameObject& object = other.gameObject();
    return LayerTools::LayerInLayerMask(object.layer, TargetLayer) && object.GetComponent<StatusEffectEquip>() &&
           TagListed(object.tag);
}

int AreaEffector::QualifyingInside() {
    // References to destroyed colliders are dropped before counting; otherwise one that died
    // inside would keep the zone occupied.
    std::erase_if(_inside, [](const eng::Ref<eng::Collider2D>& c) { return !c; });
    return static_cast<int>(_inside.size());
}

// One flag drives both switches: inside true hides, inside false shows again. Either part is
// passed over when its option is off or its manager does not exist.
void AreaEffector::SwitchShared(bool inside) {
    if (LockDash) {
        if (InputManager* input = InputManager::TryGetInstance()) input->ShowDashButton(!inside);
    }
    if (!NoFamiliarArea) return;
    CharacterManager* characters = CharacterManager::TryGetInstance();
    if (!characters) return;
    characters->ChangeFamiliarCombatPermit(!inside);
    Character* familiar = characters->Familiar();
    if (!familiar) return;
    if (eng::SpriteRenderer* sprite = familiar->GetComponent<eng::SpriteRenderer>()) sprite->SetEnabled(!inside);
    eng::Transform& familiarTransform = familiar->transform();
    if (familiarTransform.childCount() > 0) familiarTransform.GetChild(0)->gameObject().SetActive(!inside);
}

void AreaEffector::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!Qualifies(other)) return;
    // Read before the newcomer is added: afterwards the count would be at least 1 and the shared
    // switches would not fire.
    const bool first = QualifyingInside() == 0;
    // A repeated entry of the same collider ends here, so events and effects are not doubled.
    if (std::any_of(_inside.begin(), _inside.end(), [&](const auto& c) { return c.get() == &other; })) return;
    _inside.emplace_back(&other);
    OnEnterEvent.Invoke();
    if (first) SwitchShared(true);
    if (auto* holder = other.gameObject().GetComponent<StatusEffectEquip>()) {
        for (StatusEffectType type : StatusEffectAreaList) {
            holder->ApplyStatusOnThisCharacter(type, 100.0f, true, ShowStatusIcon, 2);
        }
    }
}

void AreaEffector::OnTriggerExit2D(eng::Collider2D& other) {
    // Membership decides, not Qualifies: a fighter whose tag or layer changed inside still gets
    // its exit event and loses its effects.
    auto it = std::find_if(_inside.begin(), _inside.end(), [&](const auto& c) { return c.get() == &other; });
    if (it == _inside.end()) return;  // never counted as inside
    _inside.erase(it);
    OnExitEvent.Invoke();
    if (QualifyingInside() == 0) SwitchShared(false);
    if (auto* holder = other.gameObject().GetComponent<StatusEffectEquip>()) {
        for (StatusEffectType type : StatusEffectAreaList) holder->RemoveStatus(type);
    }
}

// Only the side of the centre counts, not the distance. With WindForce 0.005 and a position 2
// right of and 1 below the centre, Circular gives (0.005, -0.005) and Suction (-0.005, 0.005).
eng::Vector3 AreaEffector::Push(const eng::Vector3& position) const {
    const eng::Vector3 center = CenterForce ? CenterForce->position() : transform().position();
    const eng::Vector3 d = position - center;
    const float sx = eng::Mathf::Sign(d.x);
    const float sy = eng::Mathf::Sign(d.y);
    const float f = WindForce;
    switch (WindAreaEffect) {
        case WindEffect::Horizontal:
            return {sx * f, 0.0f, 0.0f};
        case WindEffect::Vertical:
            return {0.0f, sy * f, 0.0f};
        case WindEffect::Circular:
            return {sx * f, sy * f, 0.0f};
        case WindEffect::Suction: {
            // Within 0.05 of the centre an axis is left alone; the fixed step would otherwise
            // carry the object across and back on every physics step.
            const float gx = eng::Mathf::Abs(d.x) <= kSuctionDeadZone ? 0.0f : sx;
            const float gy = eng::Mathf::Abs(d.y) <= kSuctionDeadZone ? 0.0f : sy;
            return {-gx * f, -gy * f, 0.0f};
        }
        default:
            return {0.0f, 0.0f, 0.0f};
    }
}

void AreaEffector::OnTriggerStay2D(eng::Collider2D& other) {
    if (WindAreaEffect == WindEffect::None) return;
    if (LockDuringUltimate) {
        if (LevelManager* level = LevelManager::TryGetInstance(); level && level->LockUltimate) return;
    }
    eng::GameObject& object = other.gameObject();
    if (!LayerTools::LayerInLayerMask(object.layer, TargetLayer)) return;
    auto* controller = object.GetComponent<CharacterControllerBase>();
    if (!controller) {
        // Loose objects on a target layer drift whatever their tag, without the floor's limits.
        object.transform().SetPosition(object.transform().position() + Push(object.transform().position()));
        return;
    }
    if (!TagListed(object.tag)) return;
    // A fighter is moved by its parent when it has one, so the whole hierarchy shifts and not just
    // the body.
    eng::Transform* parent = object.transform().parent();
    eng::Transform& root = parent ? *parent : object.transform();
    eng::Vector3 moved = root.position() + Push(root.position());
    if (WalkableFloor* floor = WalkableFloor::TryGetInstance()) {
        const eng::Bounds area = floor->CurrentWalkableArea();
        const float halfWidth = controller->ColliderSize().x / 2.0f;
        // x keeps half the collider's width from the edges: an area from -5 to 5 and a width of 1
        // allow -4.5 to 4.5. y may reach the edges, and z becomes 0.
        moved = eng::Vector3(eng::Mathf::Clamp(moved.x, area.min().x + halfWidth, area.max().x - halfWidth),
                             eng::Mathf::Clamp(moved.y, area.min().y, area.max().y), 0.0f);
    }
    root.SetPosition(moved);
}

void AreaEffector::Reflect(eng::TypeBuilder<AreaEffector>& t) {
    t.Field("CenterForce", &AreaEffector::CenterForce)
        .Field("TargetLayer", &AreaEffector::TargetLayer)
        .Field("TargetTagList", &AreaEffector::TargetTagList)
        .Field("ShowStatusIcon", &AreaEffector::ShowStatusIcon)
        .Field("StatusEffectAreaList", &AreaEffector::StatusEffectAreaList)
        .Field("LockDuringUltimate", &AreaEffector::LockDuringUltimate)
        .Field("NoFamiliarArea", &AreaEffector::NoFamiliarArea)
        .Field("WindAreaEffect", &AreaEffector::WindAreaEffect)
        .Field("LockDash", &AreaEffector::LockDash)
        .Field("WindForce", &AreaEffector::WindForce)
        .Field("OnEnterEvent", &AreaEffector::OnEnterEvent)
        .Field("OnExitEvent", &AreaEffector::OnExitEvent)
        .Method("SetTargetLayer", &AreaEffector::SetTargetLayer);
}

ENG_REGISTER(AreaEffector, eng::Behaviour)

}  // namespace game
