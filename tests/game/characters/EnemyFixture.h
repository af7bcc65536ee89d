#pragma once
#include <functional>
#include <string>

#include "engine/anim/SpriteRenderer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/pool/Pool.h"
#include "game/characters/Floor.h"
#include "game/characters/WalkableFloor.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {

// A fighter whose body carries the controller under test instead of the probe.
struct AiFighter {
    eng::GameObject* root = nullptr;
    eng::GameObject* body = nullptr;
    Character* character = nullptr;
    StatusEffectEquip* statusEquip = nullptr;
    Ability* ability = nullptr;
    AbilityHandle* handle = nullptr;
};

// Enemies, bosses and targets built in code on a walkable floor; layers 8 "Player" and 9
// "Enemy" as in the fighter fixture. Bodies are 1 x 1 boxes with their collider at the feet.
class EnemyFixture : public FighterFixture {
protected:
    template <class Controller, class AbilityKind = Ability>
    AiFighter MakeAi(const eng::Vector3& at, CharacterTypes type, int layer,
                     const std::function<void(AiFighter&, Controller&)>& configure = {}, int maxHealth = 100,
                     const std::string& name = "Ai") {
        AiFighter f;
        f.root = MakeObject(name);
        f.root->transform().SetPosition(at);
        f.body = MakeObject("Body");
        f.body->SetActive(false);
        f.body->layer = layer;
        f.body->transform().SetParent(&f.root->transform());
        f.body->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        f.body->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(FighterController());
        f.body->AddComponent<eng::SpriteRenderer>();
        auto* box = f.body->AddComponent<eng::BoxCollider2D>();
        box->size = {1.0f, 1.0f};
        box->isTrigger = true;
        f.character = f.body->AddComponent<Character>();
        f.character->CharacterType = type;
        f.character->_data = MakeData(maxHealth, 10, 100, 5.0f);
        auto* controller = f.body->AddComponent<Controller>();
        controller->UseColliderBounds = false;
        controller->CharacterBounds = eng::Bounds({0, 0, 0}, {1, 1, 0});
        f.statusEquip = f.body->AddComponent<StatusEffectEquip>();
        f.ability = f.body->AddComponent<AbilityKind>();
        f.handle = f.body->AddComponent<AbilityHandle>();
        f.handle->AbilityDataList.push_back(AbilityData{f.ability, 1});
        if (configure) configure(f, *controller);
        if (asTemplate) {
            f.root->SetActive(false);
            f.body->SetActive(true);
            return f;
        }
        if (pooled) return SpawnFromPool(f, at, layer);
        f.body->SetActive(true);
        f.character->CharacterStatusNormal.CharacterLayer = layer;
        return f;
    }

    // Builds a dormant template (root inactive) for the pool to copy.
    bool asTemplate = false;

    // Fighters that go back to the pool at defeat are taken from it, as the spawners do.
    bool pooled = false;

    AiFighter SpawnFromPool(const AiFighter& made, const eng::Vector3& at, int layer) {
        made.root->SetActive(false);
        made.body->SetActive(true);
        eng::GameObject* root = eng::Pool::Spawn(*made.root, at);
        AiFighter f;
        f.root = root;
        f.body = &root->transform().GetChild(0)->gameObject();
        f.character = f.body->GetComponent<Character>();
        f.statusEquip = f.body->GetComponent<StatusEffectEquip>();
        f.ability = f.body->GetComponent<Ability>();
        f.handle = f.body->GetComponent<AbilityHandle>();
        f.character->CharacterStatusNormal.CharacterLayer = layer;
        return f;
    }

    template <class Controller>
    static Controller& Ctl(const AiFighter& f) {
        return *f.body->GetComponent<Controller>();
    }

    // A plain target on the player layer, driven by the probe controller.
    AiFighter MakeTarget(const eng::Vector3& at, int maxHealth = 100, const std::string& name = "Target") {
        return MakeAi<ProbeController>(at, CharacterTypes::Player, 8, {}, maxHealth, name);
    }

    void MakeFloor(const eng::Bounds& area) {
        auto* floor = MakeObject("Floor")->AddComponent<Floor>();
        floor->WalkableArea = area;
        MakeObject("Walkable Floor")->AddComponent<WalkableFloor>()->FloorList.emplace_back(floor);
    }
};

}  // namespace game::testing
