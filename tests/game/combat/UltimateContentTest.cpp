/*
 * Checks the shipped ultimate content in two ways, by inspecting prefabs and by playing a whole
 * arena. Each test starts from a fixture that points the engine at the source tree's content,
 * loads the settings, and clears scripted input and the log. The first test pulls templates by
 * name from one bundle and follows their prefab references down to the components behind them. The
 * second lets the arena run by itself, then looks at the result and at the message left in the
 * scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Input.h"
#include "engine/platform/LayerMask.h"
#include "engine/platform/Settings.h"
#include "engine/sequence/SequencePlayer.h"
#include "game/combat/AngelLaw.h"
#include "game/combat/AngelUltimate.h"
#include "game/combat/ErisSword.h"
#include "game/combat/ErisSwordSpawner.h"
#include "game/combat/ErisUltimate.h"
#include "game/combat/HeavensRoar.h"
#include "game/combat/IceShark.h"
#include "game/combat/Summon.h"
#include "game/combat/Ultimate.h"
#include "game/combat/UltimateAttack.h"
#include "game/combat/UltimateMessage.h"
#include "game/stages/ArenaAutoplay.h"
#include "tests/game/core/SaveFixture.h"

namespace game::testing {
namespace {

// The shipped ultimate templates and the test arena that shows the knight's.
class UltimateContentTest : public SaveFixture {
protected:
    UltimateContentTest() {
        eng::Application::SetContentRoot(SourceDir() / "content");
        eng::Settings::Load(SourceDir() / "content" / "settings.json");
        eng::Input::Script::ReleaseAll();
        // The arena test searches the log for a warning, so entries from before this point must
        // not count.
        log.Clear();
    }
    // Scripted input is static state, so a key still held at the end would reach the next test.
    ~UltimateContentTest() override { eng::Input::Script::ReleaseAll(); }

    // Loads the bundle on the first call and reuses it afterwards. A failed load leaves bundle
    // null, so the caller gets nullptr and the next call tries again.
    eng::GameObject* Template(const std::string& name) {
        if (!bundle) bundle = eng::AssetBundle::LoadFromFile("ultimate");
        return bundle ? bundle->LoadAsset<eng::GameObject>(name) : nullptr;
    }
    // An ultimate object: the player with a sequence that animates the fighter, the message,
    // an attack and the marker.
    static bool IsUltimateObject(const eng::GameObject& t) {
        auto* player = t.GetComponent<eng::SequencePlayer>();
        // The sequence must be assigned but must not start by itself.
        if (!player || player->playOnAwake || !player->sequence()) return false;
        bool animates = false;
        // One matching stream among the outputs is enough, and the name must match exactly.
        for (const eng::SequenceOutput& o : player->outputs()) animates |= o.streamName == "Character Animation Track";
        return animates && t.GetComponent<UltimateMessage>() && t.GetComponent<UltimateAttack>() &&
               t.GetComponent<Ultimate>() && !t.GetComponent<UltimateMessage>()->OnUltimateFinish.persistentCalls.empty();
    }

    eng::AssetBundle* bundle = nullptr;
};

TEST_F(UltimateContentTest, EveryUltimateTemplateIsComplete) {
    for (const char* name : {"Knight Ultimate", "Ice Shark Ultimate", "Angel Ultimate", "Eris Ultimate"}) {
        SCOPED_TRACE(name);
        eng::GameObject* t = Template(name);
        // A missing template ends the whole test here, since the next line dereferences it.
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(IsUltimateObject(*t));
    }
    EXPECT_TRUE(Template("Knight Ultimate")->GetComponent<HeavensRoar>()->DamageAreaObject);
    auto* shark = Template("Ice Shark Ultimate")->GetComponent<Summon>();
    ASSERT_NE(shark, nullptr);
    auto* sharkSummon = shark->SummonPrefab->GetComponentInChildren<IceShark>(true);
    ASSERT_NE(sharkSummon, nullptr);
    EXPECT_TRUE(sharkSummon->MagicCircle && sharkSummon->IceSpark);
    auto* angel = Template("Angel Ultimate")->GetComponent<AngelUltimate>();
    ASSERT_NE(angel, nullptr);
    EXPECT_NE(angel->AngelLawPrefab->GetComponentInChildren<AngelLaw>(true), nullptr);
    auto* eris = Template("Eris Ultimate")->GetComponent<ErisUltimate>();
    ASSERT_NE(eris, nullptr);
    auto* spawner = eris->SwordSummonPrefab->GetComponentInChildren<ErisSwordSpawner>(true);
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(spawner->SwordPrefab);
    EXPECT_NE(spawner->SwordPrefab->GetComponent<ErisSword>(), nullptr);
}

TEST_F(UltimateContentTest, TheArenaKnightFiresHisUltimateOnceTheBarIsFull) {
    const ArenaAutoplay::Result result = ArenaAutoplay::Run(runtime(), 1200, nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No DataManager"));
    ASSERT_TRUE(result.loaded);
    EXPECT_EQ(result.ultimates, 1);
    EXPECT_TRUE(result.defeated);
    // The arena gives the ultimate its camera and its foreground.
    UltimateMessage* message = nullptr;
    // Keeps the last message found; with none in the scene the pointer stays null and the
    // assertion below stops the test.
    for (UltimateMessage* m : eng::FindObjectsOfType<UltimateMessage>()) message = m;
    ASSERT_NE(message, nullptr);
    EXPECT_NE(message->UltimateCamera(), nullptr);
    EXPECT_GE(eng::LayerMask::NameToLayer("Foreground"), 0);
}

}  // namespace
}  // namespace game::testing
