/*
 * This code assembles test fighters from parts and supplies the stat data and animator they run
 * on. MakeFighter builds an inactive body, attaches the components, lets the caller adjust them
 * and only then activates it. Data assets and the animator controller are handed out as raw
 * pointers while the fixture's asset list owns them, so they live as long as the fixture.
 * CurrentStateName turns the running animator state back into a readable name for assertions.
 */
#include "tests/game/characters/FighterFixture.h"

#include "engine/core/Random.h"
#include "engine/reflect/TypeBuilder.h"

namespace game::testing {

ENG_REGISTER(ProbeController, CharacterControllerBase)

FighterFixture::FighterFixture() {
    // A fixed seed makes random draws repeat from run to run, and scripted input is shared static
    // state that an earlier test may have left pressed.
    eng::Random::InitState(7);
    eng::Input::Script::ReleaseAll();
}

Fighter FighterFixture::MakeFighter(CharacterTypes type, const std::function<void(Fighter&)>& configure,
                                    const std::string& name) {
    Fighter f;
    f.root = MakeObject(name);
    f.body = MakeObject("Body");
    // The body is switched off before the first component is added, so no part starts up while its
    // neighbours are still missing.
    f.body->SetActive(false);
    f.body->transform().SetParent(&f.root->transform());
    f.animator = f.body->AddComponent<eng::Animator>();
    f.animator->SetRuntimeAnimatorController(FighterController());
    f.character = f.body->AddComponent<Character>();
    f.character->CharacterType = type;
    f.controller = f.body->AddComponent<ProbeController>();
    f.statusEquip = f.body->AddComponent<StatusEffectEquip>();
    f.tracker = f.body->AddComponent<AttackTracker>();
    f.ability = f.body->AddComponent<Ability>();
    f.handle = f.body->AddComponent<AbilityHandle>();
    f.handle->AbilityDataList.push_back(AbilityData{f.ability, 1});
    // By now every pointer in the struct is filled, so configure may touch any part. The default
    // is an empty std::function, and calling that would throw, hence the check.
    if (configure) configure(f);
    f.body->SetActive(true);
    return f;
}

// Stats without a parameter get fixed values, such as defense 5, so a test whose numbers depend on
// them has to overwrite them on the returned object.
CharacterData* FighterFixture::MakeData(int maxHealth, int strength, int maxEnergy, float speed) {
    auto data = std::make_unique<CharacterData>();
    data->MaxHealth = maxHealth;
    data->Strength = strength;
    data->Defense = 5;
    data->MaxEnergy = maxEnergy;
    data->Speed = speed;
    data->CriticalRate = 10;
    data->CriticalMultiplier = 150;
    data->StatusChance = 3;
    // Moving the unique_ptr into the list does not move the object, so this raw pointer stays
    // valid even when the list grows.
    CharacterData* raw = data.get();
    assets.push_back(std::move(data));
    return raw;
}

eng::AnimatorController* FighterFixture::FighterController() {
    // The controller is built once per fixture, so fighters in the same test share it and a change
    // to it would affect them all.
    if (controller_) return controller_;
    // The three attack transitions need both the Attack trigger and a matching AttackHash: with 2
    // set, the trigger leads to "Attack Long", and with 4 it would match none of them. Dash and
    // Charge are driven by bools that stay true, so they forbid a transition to self; otherwise
    // the state could restart again and again while the bool is held.
    auto c = eng::LoadAnimatorController("Fighter", R"({
      "parameters": [
        {"name": "IsIdle", "type": "Bool"}, {"name": "IsRun", "type": "Bool"},
        {"name": "IsCharge", "type": "Bool"}, {"name": "IsDash", "type": "Bool"},
        {"name": "AttackHash", "type": "Int"}, {"name": "Attack", "type": "Trigger"},
        {"name": "Ultimate", "type": "Trigger"}, {"name": "Knockback", "type": "Trigger"},
        {"name": "IsDefeated", "type": "Trigger"}],
      "layers": [{"name": "Base Layer", "defaultState": "Idle",
        "states": [
          {"name": "Idle", "length": 1, "loop": true},
          {"name": "Attack", "tag": "Attack", "length": 0.5},
          {"name": "Attack Long", "tag": "Attack", "length": 1},
          {"name": "Attack No Clip", "tag": "Attack"},
          {"name": "Ultimate", "tag": "Ultimate", "length": 1.2},
          {"name": "Charge", "tag": "Charge", "length": 0.5, "loop": true},
          {"name": "Dash", "tag": "Dash", "length": 0.2, "loop": true},
          {"name": "Knockback", "tag": "Knockback", "length": 0.4},
          {"name": "Dead", "tag": "Dead", "length": 0.8}],
        "transitions": [
          {"from": "Any State", "to": "Dead", "conditions": [{"parameter": "IsDefeated"}], "canTransitionToSelf": false},
          {"from": "Any State", "to": "Knockback", "conditions": [{"parameter": "Knockback"}]},
          {"from": "Any State", "to": "Ultimate", "conditions": [{"parameter": "Ultimate"}]},
          {"from": "Any State", "to": "Dash", "conditions": [{"parameter": "IsDash"}], "canTransitionToSelf": false},
          {"from": "Any State", "to": "Charge", "conditions": [{"parameter": "IsCharge"}], "canTransitionToSelf": false},
          {"from": "Any State", "to": "Attack", "conditions": [{"parameter": "Attack"},
            {"parameter": "AttackHash", "mode": "Equals", "threshold": 1}]},
          {"from": "Any State", "to": "Attack Long", "conditions": [{"parameter": "Attack"},
            {"parameter": "AttackHash", "mode": "Equals", "threshold": 2}]},
          {"from": "Any State", "to": "Attack No Clip", "conditions": [{"parameter": "Attack"},
            {"parameter": "AttackHash", "mode": "Equals", "threshold": 3}]}]}]})");
    controller_ = c.get();
    assets.push_back(std::move(c));
    return controller_;
}

// States are matched by name hash on layer 0, and the first match wins. An empty result can mean
// no controller, no layers or no matching state.
std::string FighterFixture::CurrentStateName(const eng::Animator& animator) const {
    const eng::AnimatorController* c = animator.runtimeAnimatorController().get();
    if (!c || c->layers.empty()) return "";
    const eng::AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    for (const auto& s : c->layers[0].states) {
        if (info.shortNameHash == s.nameHash) return s.name;
    }
    return "";
}

}  // namespace game::testing
