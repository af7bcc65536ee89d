/*
 * Runs the shipped content itself and checks that the pieces refer to each other correctly. Two
 * tests load the "Knight Arena" scene and step one frame before they look anything up; the orb
 * test loads templates straight from an asset bundle and needs no scene. All of them depend on the
 * constructor, which points the engine at the source tree's content first. The fixture's log is
 * part of the result, because the arena tests expect a specific warning to appear in it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/Character.h"
#include "game/combat/AreaEffector.h"
#include "game/combat/Barrier.h"
#include "game/combat/BarrierSatellite.h"
#include "game/combat/Blind.h"
#include "game/combat/EnchantmentSource.h"
#include "game/combat/StatusEffect.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/stages/FollowTransform.h"
#include "game/stages/GeneralObjectManager.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The shipped battle effects and the test arena's zones.
class BattleEffectsContentTest : public SaveFixture {
protected:
    // The content root is set before the test body loads a scene or bundle by name. Scripted input
    // is released so that held keys cannot steer the knight, and the log is cleared last so that
    // messages from this setup do not enter the warning counts.
    BattleEffectsContentTest() {
        eng::Application::SetContentRoot(SourceDir() / "content");
        eng::Settings::Load(SourceDir() / "content" / "settings.json");
        eng::Input::Script::ReleaseAll();
        log.Clear();
    }
    // Loads the bundle on the first call and keeps the pointer for later ones. A bundle that fails
    // to load gives null, just as the caller would test for a missing template, and the load is
    // tried again on the next call.
    eng::GameObject* Template(const std::string& name) {
        if (!bundle) bundle = eng::AssetBundle::LoadFromFile("battle_effects");
        return bundle ? bundle->LoadAsset<eng::GameObject>(name) : nullptr;
    }
    eng::AssetBundle* bundle = nullptr;
    // Picks the first character whose type is Player, or null when the scene has none, so callers
    // must check before use.
    Character* Knight() {
        for (Character* c : eng::FindObjectsOfType<Character>()) {
            if (c->CharacterType == CharacterTypes::Player) return c;
        }
        return nullptr;
    }
};

TEST_F(BattleEffectsContentTest, TheArenaHasOneEffectTemplatePerType) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Knight Arena"));
    Step(kFrame);
    GeneralObjectManager* objects = GeneralObjectManager::TryGetInstance();
    ASSERT_NE(objects, nullptr);
    // The size and the loop work together: types 0 to 13 make 14 values, so with a template found
    // for every value, a count of 14 leaves no room for extras. A new status type means changing
    // both numbers.
    EXPECT_EQ(objects->StatusEffectPrefab.size(), 14u);
    for (int type = 0; type <= 13; ++type) {
        eng::GameObject* t = objects->GetStatusPrefab(static_cast<StatusEffectType>(type));
        ASSERT_NE(t, nullptr) << type;
        const StatusEffect* effect = t->GetComponent<StatusEffect>();
        EXPECT_GT(effect->StatusLifespan, 0.0f) << type;
        EXPECT_TRUE(effect->StatusIcon) << type;
    }
    for (const auto& t : {objects->ResistPopupParticle, objects->BarrierPopupParticle, objects->BarrierPrefab,
                          objects->BarrierSatellitePrefab}) {
        EXPECT_TRUE(t);
    }
    // The template is fetched through the base class and cast without a runtime check, so this
    // relies on the Blind entry really holding a Blind component.
    auto* blind = static_cast<Blind*>(objects->GetStatusPrefab(StatusEffectType::Blind)->GetComponent<StatusEffect>());
    ASSERT_TRUE(blind->BlindEffectPrefab);
    EXPECT_NE(blind->BlindEffectPrefab->GetComponent<FollowTransform>(), nullptr);
    EXPECT_EQ(objects->BarrierPrefab->tag, "Barrier");
    EXPECT_NE(objects->BarrierPrefab->GetComponent<Barrier>(), nullptr);
    EXPECT_EQ(objects->BarrierSatellitePrefab->tag, "Barrier Satellite");
    EXPECT_NE(objects->BarrierSatellitePrefab->GetComponent<BarrierSatellite>(), nullptr);
    // The arena's stage run only holds the battle state; nothing else complains.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No DataManager"));
    // Together with the line above, a count of one means the DataManager warning is the only one;
    // any further warning from the scene fails here.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(BattleEffectsContentTest, OneOrbPerElement) {
    std::set<EnchantState> elements;
    for (const char* name : {"Fire Orb", "Ice Orb", "Wind Orb", "Earth Orb", "Light Orb", "Dark Orb"}) {
        eng::GameObject* t = Template(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t->tag, "Enchantment Source");
        EXPECT_EQ(t->layer, eng::LayerMask::NameToLayer("Enemy"));
        const EnchantmentSource* source = t->GetComponent<EnchantmentSource>();
        ASSERT_NE(source, nullptr);
        EXPECT_TRUE(source->Orb && source->Shadow && source->FadeParticle) << name;
        elements.insert(source->EnchantType);
    }
    // A set drops duplicates, so six names giving six entries proves that no two orbs share an
    // element. Normal is then ruled out separately, since it would also count as a distinct value.
    EXPECT_EQ(elements.size(), 6u);
    EXPECT_FALSE(elements.contains(EnchantState::Normal));
}

TEST_F(BattleEffectsContentTest, TheKnightIsSlowedInTheEffectZoneAndBlownInTheWindZone) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Knight Arena"));
    Step(kFrame);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No DataManager"));
    Character* knight = Knight();
    ASSERT_NE(knight, nullptr);
    auto* holder = knight->GetComponent<StatusEffectEquip>();
    // The knight's body is a child, so the tests move its parent; the whole fighter then travels
    // together and the body keeps its local offset.
    eng::Transform& root = *knight->transform().parent();
    eng::GameObject* effectZone = eng::GameObject::Find("Effect Zone");
    eng::GameObject* windZone = eng::GameObject::Find("Wind Zone");
    ASSERT_TRUE(effectZone && windZone);

    root.SetPosition(effectZone->transform().position() + eng::Vector3(0.0f, -0.2f, 0.0f));
    // Three frames, 0.05 s in all, are the time allowed for the overlap to be noticed and the
    // effect applied. The same allowance is used for its removal below.
    for (int i = 0; i < 3; ++i) Step(kFrame);
    EXPECT_TRUE(holder->HasEffect(StatusEffectType::Slow));
    root.SetPosition({0.0f, -1.5f, 0.0f});
    for (int i = 0; i < 3; ++i) Step(kFrame);
    EXPECT_FALSE(holder->HasEffect(StatusEffectType::Slow));

    root.SetPosition(windZone->transform().position() + eng::Vector3(0.0f, -0.5f, 0.0f));
    // Read after the teleport, so the comparison measures only the drift gained over the next ten
    // frames and not the jump itself.
    const float before = root.position().x;
    for (int i = 0; i < 10; ++i) Step(kFrame);
    EXPECT_GT(root.position().x, before);  // blown away from the zone's centre
}

}  // namespace
}  // namespace game::testing
