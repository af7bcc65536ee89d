/*
 * Builds the fighters and the object manager that status tests run on, with a controller that logs
 * calls as strings for fighters other than the knight. MakeUnit and MakeKnight both go through
 * Build, which assembles an inactive body, lets the test configure it, activates it and then
 * writes the status values.
 */
#include "tests/game/combat/StatusFixture.h"

#include "engine/reflect/TypeBuilder.h"

namespace game::testing {

ENG_REGISTER(StatusRecorder, CharacterControllerBase)

void StatusRecorder::KnockbackCharacter(float force, ForceDirection direction) {
    // The cast drops the fraction: a force of 7.9 to the left is logged as "Knockback 7 Left".
    calls.push_back("Knockback " + std::to_string(static_cast<int>(force)) + " " +
                    (direction == ForceDirection::Left ? "Left" : "Right"));
}

void StatusRecorder::RemoveTarget(bool revertCombatMode, bool resetTargetLayer) {
    calls.push_back(std::string("RemoveTarget ") + (revertCombatMode ? "1" : "0") + (resetTargetLayer ? "1" : "0"));
}

void StatusRecorder::OnGetDamage(int damage) {
    calls.push_back("Damage " + std::to_string(damage));
    // Damage still runs through the base class after it is logged, whereas knockback and target
    // removal stop at the log.
    CharacterControllerBase::OnGetDamage(damage);
}

StatusFixture::StatusFixture() { objects = MakeObject("Objects")->AddComponent<GeneralObjectManager>(); }

Unit StatusFixture::MakeUnit(CharacterTypes type, int layer, const std::function<void(Unit&)>& configure,
                             const std::string& name) {
    return Build(type, layer, false, configure, name);
}

Unit StatusFixture::MakeKnight(const std::function<void(Unit&)>& configure) {
    return Build(CharacterTypes::Player, 8, true, configure, "Knight");
}

Unit StatusFixture::Build(CharacterTypes type, int layer, bool knight, const std::function<void(Unit&)>& configure,
                          const std::string& name) {
    Unit u;
    u.root = MakeObject(name);
    u.body = MakeObject(name + " Body");
    u.body->SetActive(false);
    u.body->layer = layer;
    u.body->transform().SetParent(&u.root->transform());
    if (knight) u.body->AddComponent<eng::Animator>()->SetRuntimeAnimatorController(FighterController());
    u.character = u.body->AddComponent<Character>();
    u.character->CharacterType = type;
    if (knight) {
        u.player = u.body->AddComponent<PlayerController>();
        u.player->CharacterBounds = eng::Bounds({0, 0, 0}, {1, 1, 0});
        u.player->DashRecoverSpeed = 1.0f;
    } else {
        u.controller = u.body->AddComponent<StatusRecorder>();
        u.controller->HitUntilKnockback = 1000;
    }
    u.holder = u.body->AddComponent<StatusEffectEquip>();
    u.ability = u.body->AddComponent<Ability>();
    CharacterStatus stats;
    stats.CharacterLayer = layer;
    stats.Speed = 4.0f;
    stats.Strength = 10;
    stats.Defense = 10;
    stats.MaxHealth = 100;
    // Runs while the body is inactive but already has its components, so a test can set fields or
    // add components before activation.
    if (configure) configure(u);
    u.body->SetActive(true);
    // Overwrites whatever configure put into these two statuses; a test that wants other values
    // sets them on the returned unit.
    u.character->CurrentCharacterStatus = stats;
    u.character->CharacterStatusNormal = stats;
    u.character->CurrentHealth = 100;
    return u;
}

}  // namespace game::testing
