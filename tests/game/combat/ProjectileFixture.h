#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/combat/StatusEffectEquip.h"
#include "tests/game/GameFixture.h"

namespace game::testing {

// A fighter's controller that records the hits it takes, in order.
class HitProbe : public CharacterControllerBase {
public:
    std::vector<std::string> calls;

    void OnGetDamage(const CharacterStatus& attacker, float skillVal, float force, ForceDirection dir) override;
    void OnGetDamagePercent(int percent) override;
    void KnockbackCharacterWithoutIFrame(float force, ForceDirection dir) override;
    void OnHitTarget() override {}
    static void Reflect(eng::TypeBuilder<HitProbe>& t);
};

// A status holder that records what it is asked to apply.
class StatusProbe : public StatusEffectEquip {
public:
    std::vector<std::string> calls;
    void ApplyStatusOnThisCharacter(StatusEffectType type, float duration, bool nonLifespan, bool showIcon,
                                    int priority) override;
    void ApplyStatusOnHit(StatusEffectEquip*, bool) override {}
    static void Reflect(eng::TypeBuilder<StatusProbe>& t);
};

constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;
constexpr int kEnemyMask = 1 << kEnemyLayer;

class ProjectileFixture : public GameFixture {
protected:
    struct Body {
        eng::GameObject* root = nullptr;
        eng::GameObject* body = nullptr;
        HitProbe* probe = nullptr;
        StatusProbe* status = nullptr;
    };
    // A fighter root at (x, y) whose body carries a 1 x 1 trigger and the probes.
    Body MakeBody(const std::string& name, int layer, float x, float y = 0.0f, eng::Vector2 size = {1.0f, 1.0f});
    // An inactive template object; configure adds its parts.
    template <class F>
    eng::GameObject* MakeTemplate(const std::string& name, F configure) {
        eng::GameObject* t = MakeObject(name);
        t->SetActive(false);
        configure(*t);
        return t;
    }
    // A trigger box of the given size on the object.
    static eng::BoxCollider2D* AddBox(eng::GameObject& o, eng::Vector2 size) {
        auto* box = o.AddComponent<eng::BoxCollider2D>();
        box->isTrigger = true;
        box->size = size;
        return box;
    }
};

}  // namespace game::testing
