/*
 * Turns calls on a fighter into short strings, so that the projectile tests can compare what
 * reached a target, how often and in which order. The probes replace the real handlers and do not
 * call the base class, so a recorded hit has no further effect. MakeBody joins a positioned root,
 * a child body with both probes and a trigger box.
 */
#include "tests/game/combat/ProjectileFixture.h"

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/characters/Character.h"

namespace game::testing {

void HitProbe::OnGetDamage(const CharacterStatus& attacker, float skillVal, float force, ForceDirection dir) {
    // The force is cut to a whole number and the direction is its enum value, while the skill
    // value keeps six decimals: "damage s0 v2.000000 f5 d1".
    calls.push_back("damage s" + std::to_string(attacker.Strength) + " v" + std::to_string(skillVal) + " f" +
                    std::to_string(static_cast<int>(force)) + " d" + std::to_string(static_cast<int>(dir)));
}
void HitProbe::OnGetDamagePercent(int percent) { calls.push_back("percent " + std::to_string(percent)); }
void HitProbe::KnockbackCharacterWithoutIFrame(float force, ForceDirection dir) {
    calls.push_back("knockback f" + std::to_string(static_cast<int>(force)) + " d" +
                    std::to_string(static_cast<int>(dir)));
}
void HitProbe::Reflect(eng::TypeBuilder<HitProbe>&) {}
ENG_REGISTER(HitProbe, CharacterControllerBase)

void StatusProbe::ApplyStatusOnThisCharacter(StatusEffectType type, float duration, bool nonLifespan, bool showIcon,
                                             int priority) {
    // The duration loses its fraction, and each flag leaves a word only when it is set.
    calls.push_back(std::to_string(static_cast<int>(type)) + " " + std::to_string(static_cast<int>(duration)) +
                    (nonLifespan ? " nonLife" : "") + (showIcon ? " icon" : "") + " p" + std::to_string(priority));
}
void StatusProbe::Reflect(eng::TypeBuilder<StatusProbe>&) {}
ENG_REGISTER(StatusProbe, StatusEffectEquip)

ProjectileFixture::Body ProjectileFixture::MakeBody(const std::string& name, int layer, float x, float y,
                                                    eng::Vector2 size) {
    Body b;
    b.root = MakeObject(name + " Root");
    b.root->transform().SetPosition({x, y, 0.0f});
    b.body = MakeObject(name);
    // Kept inactive until the character type, probes and box are in place, so the components wake
    // on a complete body.
    b.body->SetActive(false);
    // Passing false keeps the local position, so the body sits on the root at (x, y).
    b.body->transform().SetParent(&b.root->transform(), false);
    b.body->layer = layer;
    // Any layer other than the player's makes an enemy.
    b.body->AddComponent<Character>()->CharacterType =
        layer == kPlayerLayer ? CharacterTypes::Player : CharacterTypes::Enemy;
    b.probe = b.body->AddComponent<HitProbe>();
    b.status = b.body->AddComponent<StatusProbe>();
    AddBox(*b.body, size);
    b.body->SetActive(true);
    return b;
}

}  // namespace game::testing
