/*
 * Loads combat templates from the shipped bundles and inspects their components and references
 * without spawning or stepping them. The constructor sets the content root, and Template then
 * opens a bundle on first use and looks assets up by name. Failures here therefore point at
 * content that no longer matches the component classes, not at behaviour during play.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "game/combat/Bomb.h"
#include "game/combat/BombProjectile.h"
#include "game/combat/BombRainProjectile.h"
#include "game/combat/Boulder.h"
#include "game/combat/ExtendableProjectile.h"
#include "game/combat/ImmoveableProjectile.h"
#include "game/combat/Projectile.h"
#include "game/combat/RainProjectile.h"
#include "game/combat/SpecialRangeAbility.h"
#include "tests/game/GameFixture.h"

namespace game::testing {
namespace {

// The shipped projectile, bomb and boulder templates and the knight's special shot.
class CombatContentTest : public GameFixture {
protected:
    // The content root has to be set before the first Template call, because bundles are opened by
    // name alone.
    CombatContentTest() {
        eng::Application::SetContentRoot(SourceDir() / "content");
        eng::Settings::Load(SourceDir() / "content" / "settings.json");
    }

    eng::GameObject* Template(const std::string& bundleName, const std::string& name) {
        // A reference to the member pointer, so the load below is stored for later calls. There
        // are just two slots, and every name other than "combat" uses the second; another bundle
        // would need a slot of its own.
        eng::AssetBundle*& bundle = bundleName == "combat" ? combat : shared;
        if (!bundle) bundle = eng::AssetBundle::LoadFromFile(bundleName);
        return bundle ? bundle->LoadAsset<eng::GameObject>(name) : nullptr;
    }
    // True only when the template loads and its own object has the given component, a damage area
    // and a collider. The checks stop at the first failure, so a missing template gives false
    // instead of a null access.
    template <class T>
    bool Carries(const std::string& name) {
        eng::GameObject* t = Template("combat", name);
        return t && t->GetComponent<T>() && t->GetComponent<DamageArea>() &&
               t->GetComponent<eng::Collider2D>();
    }

    eng::AssetBundle* combat = nullptr;
    eng::AssetBundle* shared = nullptr;
};

TEST_F(CombatContentTest, EveryProjectileTemplateCarriesItsKindAVolumeAndACollider) {
    EXPECT_TRUE(Carries<Projectile>("Bullet"));
    EXPECT_TRUE(Carries<ExtendableProjectile>("Beam"));
    EXPECT_TRUE(Carries<ImmoveableProjectile>("Strike"));
    EXPECT_TRUE(Carries<BombProjectile>("Thrown Bomb"));
    EXPECT_TRUE(Carries<BombRainProjectile>("Bomb Rain"));
    EXPECT_TRUE(Carries<RainProjectile>("Rain"));
    for (const char* element : {"Fire", "Ice", "Earth", "Wind", "Light", "Dark"}) {
        SCOPED_TRACE(element);
        // The literal is joined to a std::string because two C strings cannot be added. "Fire",
        // for example, looks up "Fire Shot".
        EXPECT_TRUE(Carries<Projectile>(std::string(element) + " Shot"));
    }
    // The falling kinds have their shadow.
    EXPECT_TRUE(Template("combat", "Bomb Rain")->GetComponent<BombRainProjectile>()->Shadow);
    EXPECT_TRUE(Template("combat", "Rain")->GetComponent<RainProjectile>()->Shadow);
}

TEST_F(CombatContentTest, TheThreeBombsCarryTheirBlastAndTheirStatus) {
    struct Row {
        const char* name;
        std::vector<StatusEffectType> statuses;
    };
    // An empty list is a real expectation: the plain bomb must carry no status at all.
    for (const Row& row : {Row{"Bomb", {}}, Row{"Ice Bomb", {StatusEffectType::Freeze}},
                           Row{"Poison Bomb", {StatusEffectType::Poison}}}) {
        SCOPED_TRACE(row.name);
        eng::GameObject* t = Template("combat", row.name);
        ASSERT_TRUE(t);
        auto* bomb = t->GetComponent<Bomb>();
        ASSERT_TRUE(bomb);
        // Comparing whole vectors also catches extra entries and a wrong order.
        EXPECT_EQ(bomb->StatusEffectList, row.statuses);
        EXPECT_TRUE(bomb->Marker);
        EXPECT_TRUE(bomb->IndicatorParticle);
        EXPECT_TRUE(bomb->ExplosionParticle);
    }
    eng::GameObject* boulder = Template("combat", "Boulder");
    ASSERT_TRUE(boulder);
    // The boulder's behaviour may sit on a child, so the search covers the hierarchy, and the
    // argument includes inactive objects.
    EXPECT_TRUE(boulder->GetComponentInChildren<Boulder>(true));
}

TEST_F(CombatContentTest, TheKnightsSpecialShotHasABulletForEveryElement) {
    eng::GameObject* knight = Template("shared", "Knight");
    ASSERT_TRUE(knight);
    auto* shot = knight->GetComponentInChildren<SpecialRangeAbility>(true);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->NormalBullet);
    for (const auto& bullet : {shot->FireBullet, shot->IceBullet, shot->EarthBullet, shot->WindBullet,
                               shot->LightBullet, shot->DarkBullet}) {
        EXPECT_TRUE(bullet);
    }
    // One skill value and one range are sampled here; the remaining elements are checked only for
    // their bullets.
    EXPECT_GT(shot->FireSkillValue, 0.0f);
    EXPECT_GT(shot->DarkRange, 0.0f);
    // The enchantment must be on the same object as the shot, not merely somewhere on the knight.
    EXPECT_TRUE(shot->gameObject().GetComponent<Enchantment>());
}

}  // namespace
}  // namespace game::testing
