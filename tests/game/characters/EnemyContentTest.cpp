/*
 * Checks the shipped forest enemies against the real content folder: first the prefabs as loaded
 * from their bundle, then the golem fighting in an arena, then a whole stage wave played
 * automatically. The constructor points the application at the content and loads its settings,
 * which the bundle and scene loads rely on. The first test reads templates without spawning them,
 * the second spawns one and watches its action and timer as time runs, and the third judges the
 * run by its result and its text report.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/Settings.h"
#include "engine/pool/Pool.h"
#include "engine/scene/SceneManager.h"
#include "game/characters/BossController.h"
#include "game/characters/Character.h"
#include "game/characters/Clone.h"
#include "game/characters/EnemyController.h"
#include "game/characters/NatureCharacterController.h"
#include "game/combat/AbilityHandle.h"
#include "game/combat/BuffAndDebuffAbility.h"
#include "game/combat/CloneAbility.h"
#include "game/combat/MeleeAbility.h"
#include "game/combat/RangeAbility.h"
#include "game/combat/UltimateAbility.h"
#include "game/stages/StageAutoplay.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

// The shipped forest fighters and the stage wave that fights them.
class EnemyContentTest : public SaveFixture {
protected:
    // The content root and settings come first because the tests load bundles and scenes by bare
    // name. Input is released and the log emptied so nothing left over from earlier counts.
    EnemyContentTest() {
        eng::Application::SetContentRoot(SourceDir() / "content");
        eng::Settings::Load(SourceDir() / "content" / "settings.json");
        eng::Input::Script::ReleaseAll();
        log.Clear();
    }
    // Controllers and abilities sit on the first child of a prefab's root, not on the root. A
    // missing asset or a root without children gives null, which callers check before use.
    static eng::GameObject* Body(eng::AssetBundle& bundle, const char* name) {
        eng::GameObject* t = bundle.LoadAsset<eng::GameObject>(name);
        if (!t || t->transform().childCount() == 0) return nullptr;
        return &t->transform().GetChild(0)->gameObject();
    }
};

TEST_F(EnemyContentTest, TheForestFightersCarryTheirControllersAndAbilities) {
    eng::AssetBundle* bundle = eng::AssetBundle::LoadFromFile("enemy_forest");
    ASSERT_NE(bundle, nullptr);
    eng::GameObject* slime = Body(*bundle, "Slime");
    eng::GameObject* raider = Body(*bundle, "Goblin Raider");
    eng::GameObject* golem = Body(*bundle, "Stone Golem");
    eng::GameObject* plant = Body(*bundle, "Thorn Plant");
    eng::GameObject* clone = Body(*bundle, "Slime Clone");
    ASSERT_TRUE(slime && raider && golem && plant && clone);

    EXPECT_NE(slime->GetComponent<EnemyController>(), nullptr);
    EXPECT_NE(slime->GetComponent<MeleeAbility>(), nullptr);
    EXPECT_NE(raider->GetComponent<EnemyController>(), nullptr);
    EXPECT_NE(raider->GetComponent<RangeAbility>(), nullptr);
    EXPECT_GT(raider->GetComponent<RangeAbility>()->MinRange, 1.0f) << "it shoots from a distance";

    EXPECT_NE(golem->GetComponent<BossController>(), nullptr);
    EXPECT_EQ(golem->GetComponent<Character>()->CharacterType, CharacterTypes::Boss);
    auto* set = golem->GetComponent<AbilityHandle>();
    ASSERT_NE(set, nullptr);
    // An ability component on the body is not enough; it has to be in the handle's list. The cast
    // gives null for entries of other kinds, so one ultimate anywhere in the list sets the flag.
    bool listsUltimate = false;
    for (const AbilityData& entry : set->AbilityDataList) {
        listsUltimate = listsUltimate || dynamic_cast<UltimateAbility*>(entry.Ability.get());
    }
    EXPECT_TRUE(listsUltimate);
    auto* summon = golem->GetComponent<CloneAbility>();
    ASSERT_NE(summon, nullptr);
    // Compares pointers: the summon must refer to the very prefab the bundle returns by name, not
    // to a copy.
    EXPECT_EQ(summon->ClonePrefab.get(), bundle->LoadAsset<eng::GameObject>("Slime Clone"));

    EXPECT_NE(plant->GetComponent<NatureCharacterController>(), nullptr);
    EXPECT_NE(plant->GetComponent<BuffAndDebuffAbility>(), nullptr);
    EXPECT_EQ(plant->GetComponent<Character>()->CharacterType, CharacterTypes::Nature);
    EXPECT_NE(clone->GetComponent<Clone>(), nullptr);
    EXPECT_EQ(clone->GetComponent<Character>()->CharacterType, CharacterTypes::Clone);
}

// In the test arena at half health the golem's first decision is its ultimate; its own
// animator plays the "Ultimate" state, after which it is free to act again.
TEST_F(EnemyContentTest, TheGolemPlaysItsUltimateAndRecovers) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Knight Arena"));
    Step();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No DataManager"));  // the arena's level runs no stage
    eng::AssetBundle* bundle = eng::AssetBundle::LoadFromFile("enemy_forest");
    ASSERT_NE(bundle, nullptr);
    eng::GameObject* golem = eng::Pool::Spawn(*bundle->LoadAsset<eng::GameObject>("Stone Golem"), {-2, 0, 0});
    ASSERT_NE(golem, nullptr);
    Character* c = golem->GetComponentInChildren<Character>();
    auto* boss = golem->GetComponentInChildren<BossController>();
    ASSERT_TRUE(c && boss);
    // Lowered right after the spawn, before any frame, so the golem's first decision already sees
    // half health. The division is whole-number, so an odd maximum rounds down and never lands
    // above half.
    c->CurrentHealth = c->CurrentCharacterStatus.MaxHealth / 2;
    // The timer restarts when the ultimate is used, so a value under 1 s marks a recent use.
    ASSERT_TRUE(RunUntil([&] { return boss->UltimateTimer() < 1.0f; }, 3.0f)) << "the ultimate was never used";
    // The boss's ultimate runs under the Attack action, not Ultimate, so leaving Attack is what
    // shows that it has finished.
    EXPECT_EQ(c->CharacterCurrentAction(), CharacterStates::ActionState::Attack);
    EXPECT_TRUE(RunUntil([&] { return c->CharacterCurrentAction() != CharacterStates::ActionState::Attack; }, 3.0f))
        << "stuck in the ultimate";
}

// The stage run's wave: slimes and raiders in the rounds, the golem at the end, each one
// taken off the floor by its own controller.
TEST_F(EnemyContentTest, TheAutoplayWaveOfRealEnemiesIsCleared) {
    // The run writes its report to a stream; a temporary file lets the test read it back and
    // vanishes when closed.
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    const StageAutoplay::Result result = StageAutoplay::Run(runtime(), 3000, out);
    // The position is at the end after writing, so without this the loop would read nothing.
    std::rewind(out);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    std::fclose(out);
    // Stops here if no result appeared, since whether the stage was cleared means little without
    // one. The report is attached to each check so that a failure shows how the run went.
    ASSERT_TRUE(result.resultShown) << text;
    EXPECT_TRUE(result.cleared) << text;
    // Spawned enemies carry "(Clone)" after the prefab's name, while the boss is reported as
    // "Round Boss" and not by its prefab's name.
    EXPECT_NE(text.find("enemy Slime(Clone) defeated"), std::string::npos) << text;
    EXPECT_NE(text.find("enemy Goblin Raider(Clone) defeated"), std::string::npos) << text;
    EXPECT_NE(text.find("boss Round Boss defeated"), std::string::npos) << text;
}

}  // namespace
}  // namespace game::testing
