/*
 * Loads the shipped bundles and checks that the familiar templates are wired the way the game code
 * expects. The constructor points the engine at the content directory and loads its settings,
 * after which Bundle loads and remembers bundles and Place makes live copies of their templates.
 * The tests then walk the copies' components and references, or look up by name what stage data
 * refers to. Nothing is assembled in code here, so a failure can come from the content as well as
 * from the classes that read it.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "game/characters/CharacterEmoticon.h"
#include "game/characters/FamiliarController.h"
#include "game/characters/WildFamiliarController.h"
#include "game/progression/FamiliarEquip.h"
#include "game/progression/FamiliarTamer.h"
#include "game/stages/StageData.h"
#include "game/story/QuestObject.h"
#include "tests/game/characters/FighterFixture.h"

namespace game::testing {
namespace {

// The shipped familiars: the equipped ones in "familiar", the wild ones in "wild_familiar".
class FamiliarContentTest : public FighterFixture {
protected:
    // The shipped settings name the layers and sorting layers these templates use.
    FamiliarContentTest() {
        // Both calls must come before the first bundle load: bundles are requested by bare names
        // such as "familiar", and the layer names looked up later come from these settings.
        eng::Application::SetContentRoot(SourceDir() / "content");
        eng::Settings::Load(SourceDir() / "content" / "settings.json");
    }

    // Each bundle is loaded once per test.
    eng::AssetBundle* Bundle(const std::string& bundleName) {
        // The result is remembered even when it is null, so a bundle that failed to load is not
        // tried again within the test and callers have to check for null each time.
        auto it = bundles.find(bundleName);
        if (it != bundles.end()) return it->second;
        return bundles[bundleName] = eng::AssetBundle::LoadFromFile(bundleName);
    }
    // Returns null for a missing bundle as well as for a missing template, so one check by the
    // caller covers both. What comes back is a copy; the template in the bundle stays as loaded.
    eng::GameObject* Place(const std::string& bundleName, const std::string& name) {
        eng::AssetBundle* bundle = Bundle(bundleName);
        if (!bundle) return nullptr;
        eng::GameObject* tmpl = bundle->LoadAsset<eng::GameObject>(name);
        return tmpl ? eng::Instantiate(*tmpl) : nullptr;
    }
    // Starts empty in each test, because gtest builds a new fixture object for every TEST_F.
    std::map<std::string, eng::AssetBundle*> bundles;
};

// Checks both sides of the link: first the stations on the knight, then that each familiar picks
// the right one of them according to its Type.
TEST_F(FamiliarContentTest, TheFlyingAndTheGroundRadoroVudFollowTheirStationsBesideTheKnight) {
    eng::GameObject* knightRoot = Place("shared", "Knight");
    ASSERT_NE(knightRoot, nullptr);
    auto* knight = knightRoot->GetComponentInChildren<Character>();
    auto* equip = knightRoot->GetComponentInChildren<FamiliarEquip>();
    ASSERT_TRUE(knight && equip);
    // Both references are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(equip->FlyingStation && equip->GroundStation);
    // Under the root, not the body: the body's own mirror would undo the stations' mirror.
    EXPECT_EQ(equip->FlyingStation->parent(), &knightRoot->transform());
    EXPECT_EQ(equip->GroundStation->parent(), &knightRoot->transform());
    EXPECT_LT(equip->FlyingStation->localPosition().x, 0.0f);  // behind the knight, who faces right
    EXPECT_GT(equip->FlyingStation->localPosition().y, equip->GroundStation->localPosition().y);

    struct Row {
        const char* name;
        FamiliarController::FamiliarType type;
        eng::Transform* station;
    };
    for (const Row row : {Row{"Radoro Vud Flare", FamiliarController::FamiliarType::Fly, equip->FlyingStation.get()},
                          Row{"Radoro Vud Frost", FamiliarController::FamiliarType::Ground, equip->GroundStation.get()}}) {
        SCOPED_TRACE(row.name);
        eng::GameObject* root = Place("familiar", row.name);
        ASSERT_NE(root, nullptr);
        auto* c = root->GetComponentInChildren<Character>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->CharacterType, CharacterTypes::Familiar);
        EXPECT_GT(c->CurrentCharacterStatus.MaxHealth, 0);
        // The cast yields null when the template carries a different kind of controller, so the
        // next line checks its type as well as its presence.
        auto* controller = dynamic_cast<FamiliarController*>(c->CharacterController.get());
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->Type, row.type);
        // Equality means that Enemy is the one layer in the mask; an additional layer would fail
        // too. The layer's number comes from the settings loaded in the constructor.
        EXPECT_EQ(controller->TargetLayerMask, 1 << eng::LayerMask::NameToLayer("Enemy"));
        ASSERT_TRUE(c->CharacterAbilityHandle && c->CharacterAbilityHandle->CurrentAbility);
        // This call selects the station: Fly takes the knight's FlyingStation, Ground takes his
        // GroundStation.
        controller->InitializeFamiliar(*knight);
        EXPECT_EQ(controller->Station(), row.station);
    }
}

// The tamer sits on the root and the character below it, so the references between them have to
// survive instantiation. The two kinds differ in the item they give, 30001 or 30002, and share the
// amount, the affection requirement and the quest objective.
TEST_F(FamiliarContentTest, EachWildRadoroVudCarriesItsTamerWithTheItemOfItsKind) {
    struct Row {
        const char* name;
        int uniqueId;
    };
    for (const Row row : {Row{"Wild Radoro Vud Flare", 30001}, Row{"Wild Radoro Vud Frost", 30002}}) {
        SCOPED_TRACE(row.name);
        eng::GameObject* root = Place("wild_familiar", row.name);
        ASSERT_NE(root, nullptr);
        auto* tamer = root->GetComponent<FamiliarTamer>();
        ASSERT_NE(tamer, nullptr);
        EXPECT_EQ(tamer->FamiliarItemPack.UniqueId, row.uniqueId);
        EXPECT_EQ(tamer->FamiliarItemPack.Amount, 1);
        EXPECT_EQ(tamer->AffectionRequirement, 10);
        auto* c = root->GetComponentInChildren<Character>();
        ASSERT_NE(c, nullptr);
        // Compared with the character in this very copy: a reference still pointing into the
        // template would fail.
        EXPECT_EQ(tamer->FamiliarCharacter.get(), c);
        EXPECT_TRUE(c->ExcludeFromActiveList);  // never taken for the knight's own familiar
        EXPECT_NE(dynamic_cast<WildFamiliarController*>(c->CharacterController.get()), nullptr);
        ASSERT_TRUE(tamer->FamiliarEmoticon);
        EXPECT_TRUE(tamer->FamiliarEmoticon->BubbleRenderer && tamer->FamiliarEmoticon->EmoticonRenderer);
        auto* quest = c->GetComponent<QuestObject>();
        ASSERT_NE(quest, nullptr);
        EXPECT_EQ(quest->ObjectiveId, "Tame Radoro Vud");
    }
    eng::AssetBundle* bundle = Bundle("wild_familiar");
    ASSERT_NE(bundle, nullptr);
    // The particles are looked up by name and not instantiated; finding them in the same bundle as
    // the familiars is what counts.
    EXPECT_NE(bundle->LoadAsset<eng::GameObject>("Familiar Get Particle"), nullptr);
    EXPECT_NE(bundle->LoadAsset<eng::GameObject>("Familiar Flee Particle"), nullptr);
}

TEST_F(FamiliarContentTest, TheForestPathDrawsOneOfTheWildRadoroVudForItsSecondRound) {
    eng::AssetBundle* stages = Bundle("stages");
    ASSERT_NE(stages, nullptr);
    auto* stage = stages->LoadAsset<StageData>("Forest Path");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->WildFamiliarBundleName, "wild_familiar");
    EXPECT_EQ(stage->FamiliarSpawnData.SpawnId, 1);
    eng::AssetBundle* wild = Bundle("wild_familiar");
    ASSERT_NE(wild, nullptr);
    ASSERT_EQ(stage->FamiliarSpawnData.MonsterList.size(), 2u);
    // The stage names its monsters as plain text, so renaming a template would go unnoticed in the
    // stage data. Looking up each name in the bundle the stage refers to reveals such a mismatch.
    for (const Monster& m : stage->FamiliarSpawnData.MonsterList) {
        EXPECT_NE(wild->LoadAsset<eng::GameObject>(m.MonsterName), nullptr) << m.MonsterName;
    }
}

}  // namespace
}  // namespace game::testing
