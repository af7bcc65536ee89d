#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/PlayerController.h"
#include "game/combat/Ability.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/stages/GeneralObjectManager.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {

// A controller that writes down the calls status effects make on it.
class StatusRecorder : public CharacterControllerBase {
public:
    std::vector<std::string> calls;

    void KnockbackCharacter(float force, ForceDirection direction) override;
    void RemoveTarget(bool revertCombatMode, bool resetTargetLayer) override;
    void OnGetDamage(int damage) override;
    void Update() override {}
};

// A fighter for status tests: a root with a body carrying a Character, the recorder, the
// holder and one ability.
struct Unit {
    eng::GameObject* root = nullptr;
    eng::GameObject* body = nullptr;
    Character* character = nullptr;
    StatusRecorder* controller = nullptr;  // none on the knight
    PlayerController* player = nullptr;     // the knight's
    StatusEffectEquip* holder = nullptr;
    Ability* ability = nullptr;
};

// Layers 8 "Player" and 9 "Enemy"; one shared object manager whose templates tests add.
class StatusFixture : public FighterFixture {
protected:
    static constexpr int kPlayerBit = 1 << 8;
    static constexpr int kEnemyBit = 1 << 9;
    static constexpr float kFrame = 0.02f;

    StatusFixture();

    // Health 100, speed 4, Strength 10, Defense 10 unless changed afterwards.
    Unit MakeUnit(CharacterTypes type, int layer, const std::function<void(Unit&)>& configure = {},
                  const std::string& name = "Unit");
    // The knight with his own controller on layer 8: speed 4, dash recovery 1 per second.
    Unit MakeKnight(const std::function<void(Unit&)>& configure = {});
    // An inactive template of kind T in the manager's list.
    template <class T>
    T* AddTemplate(float lifespan, const std::function<void(T&)>& configure = {}) {
        eng::GameObject* t = MakeObject("Template");
        t->SetActive(false);
        T* effect = t->AddComponent<T>();
        effect->StatusLifespan = lifespan;
        if (configure) configure(*effect);
        objects->StatusEffectPrefab.emplace_back(t);
        return effect;
    }
    StatusEffect* Active(Unit& u, StatusEffectType type) {
        auto it = u.holder->ActiveStatusDict.find(type);
        return it == u.holder->ActiveStatusDict.end() ? nullptr : it->second.get();
    }
    void Apply(Unit& u, StatusEffectType type, float duration = -1.0f, int priority = 0) {
        u.holder->ApplyStatusOnThisCharacter(type, duration, false, true, priority);
    }

    GeneralObjectManager* objects = nullptr;

private:
    Unit Build(CharacterTypes type, int layer, bool knight, const std::function<void(Unit&)>& configure,
               const std::string& name);
};

}  // namespace game::testing
