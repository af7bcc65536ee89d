/*
 * Checks that the handler's own list of bundles stays in step with the engine's through loads,
 * reads, unloads, a scene change and loads run as routines. Each test drives the handler
 * singleton, then reads the listed names, the engine's loaded bundles or the captured log, where
 * level and text tell one refusal from another. The log grows within a test, so it is cleared
 * wherever a later count must cover just the calls that follow. The tests lean on the bundle
 * "trap" holding a single GameObject named "12" and nothing named "7".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "game/core/AssetBundleHandler.h"
#include "tests/game/GameFixture.h"

namespace {

using eng::AssetBundle;
using eng::GameObject;
using eng::LogLevel;
using game::AssetBundleHandler;

class AssetBundleHandlerTest : public game::testing::GameFixture {
protected:
    // Looked up afresh on each call, so no test keeps a handler pointer across a scene change.
    AssetBundleHandler& handler() { return *AssetBundleHandler::Instance(); }
    int Warnings(const std::string& text) const { return CountAt(LogLevel::Warning, text); }
    int Infos(const std::string& text) const { return CountAt(LogLevel::Info, text); }
    int CountAt(LogLevel level, const std::string& text) const {
        return log.Count(level, text);
    }
    // An entry whose bundle no longer exists is listed as "<gone>", so a stale entry fails the
    // comparison with a readable name instead of a null dereference.
    std::vector<std::string> ListedNames() {
        std::vector<std::string> names;
        for (const auto& b : handler().ActiveAssetBundleList) names.push_back(b ? b->name : "<gone>");
        return names;
    }
};

TEST_F(AssetBundleHandlerTest, ASecondLoadWarnsOnceAndKeepsOneEntry) {
    // The first load must be silent; that is what lets the total of one entry below stand for the
    // second call alone.
    handler().LoadBundle("trap");
    EXPECT_TRUE(log.entries().empty());
    handler().LoadBundle("trap");
    EXPECT_EQ(Warnings("Asset Bundle Already Loaded"), 1);
    EXPECT_EQ(log.entries().size(), 1u);  // refused before the engine is asked again
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"trap"});
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
    // Compares pointers: the handler gives out the engine's own object, not a second bundle of the
    // same name.
    EXPECT_EQ(handler().GetActiveBundle("trap"), AssetBundle::GetAllLoadedAssetBundles()[0]);
}

// Nothing is unloaded between the cases, so an entry left by one of them would fail the cases
// after it as well.
TEST_F(AssetBundleHandlerTest, RefusedNamesAddNoEntry) {
    struct Case {
        std::string name;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"", "File not found"},
        {"nosuch", "Asset bundle not found"},
        {"Trap", "Asset bundle not found"},  // names are case-sensitive
        {"..", "Asset bundle not found"},
        {"../StreamingAssets/trap", "Asset bundle not found"},
        // A path to a real bundle folder would register it under another name than asked.
        {(eng::Application::streamingAssetsPath() / "trap").string(), "Asset bundle not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.name + "'");
        // Several cases share one message. Without the clear, "Trap" would count 2, one of them
        // left over from "nosuch".
        log.Clear();
        handler().LoadBundle(c.name);
        EXPECT_EQ(Warnings(c.warning), 1);
        EXPECT_TRUE(handler().ActiveAssetBundleList.empty());
        EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    }
}

TEST_F(AssetBundleHandlerTest, ReadsFromABundleThatIsNotLoadedWarnAndGiveNothing) {
    EXPECT_EQ(handler().LoadFromBundle<GameObject>("trap", "7"), nullptr);
    EXPECT_EQ(Warnings("Asset Bundle trap not Loaded"), 1);
    // An empty optional means the bundle is not loaded. A loaded bundle without assets of the
    // wanted type gives a vector with nothing in it instead.
    EXPECT_FALSE(handler().LoadAllFromBundle<GameObject>("trap").has_value());
    // The log was not cleared, so 2 is the running total: one from the single read, one from the
    // read of all.
    EXPECT_EQ(Warnings("Asset Bundle trap not Loaded"), 2);
    EXPECT_EQ(handler().GetActiveBundle("stage"), nullptr);
    // The text carries the bundle name, so this count starts anew for "stage".
    EXPECT_EQ(Warnings("Asset Bundle stage not Loaded"), 1);
    log.Clear();
    // Asking whether a bundle contains a name is a silent query: a bundle that is not loaded
    // answers false without a warning.
    EXPECT_FALSE(handler().BundleContain("trap", "12"));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(AssetBundleHandlerTest, ReadsFromALoadedBundle) {
    handler().LoadBundle("trap");
    log.Clear();
    // A name the bundle lacks, or an asset of another type: nothing, and no word from the handler.
    EXPECT_EQ(handler().LoadFromBundle<GameObject>("trap", "7"), nullptr);
    // The name "12" exists here, but as a GameObject; asking for it as a Sprite gives null rather
    // than a wrongly typed pointer.
    EXPECT_EQ(handler().LoadFromBundle<eng::Sprite>("trap", "12"), nullptr);
    EXPECT_TRUE(log.entries().empty());
    GameObject* trap = handler().LoadFromBundle<GameObject>("trap", "12");
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->name, "12");
    auto all = handler().LoadAllFromBundle<GameObject>("trap");
    ASSERT_TRUE(all.has_value());
    // Both ways of reading hand back the same object, so a second read makes no new copy.
    EXPECT_EQ(*all, std::vector<GameObject*>{trap});
    auto sprites = handler().LoadAllFromBundle<eng::Sprite>("trap");
    ASSERT_TRUE(sprites.has_value());
    EXPECT_TRUE(sprites->empty());
    EXPECT_TRUE(handler().BundleContain("trap", "12"));
    EXPECT_FALSE(handler().BundleContain("trap", "7"));
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"trap"});  // reading keeps it loaded
}

// Crosses two choices: whether an asset was taken before the unload, and whether the unload also
// destroys loaded assets. The bundle itself must be gone in all four cases.
TEST_F(AssetBundleHandlerTest, UnloadForgetsTheBundleAndKeepsOrDestroysWhatWasTaken) {
    struct Case {
        const char* what;
        bool takeAsset;
        bool unloadAllLoaded;
    };
    const std::vector<Case> cases = {
        {"taken, keep loaded assets", true, false},
        {"taken, destroy loaded assets", true, true},
        {"nothing taken, keep", false, false},
        {"nothing taken, destroy", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        handler().LoadBundle("trap");
        // A Ref turns false once its object is destroyed, so it can be tested after the unload,
        // when a raw pointer might dangle.
        eng::Ref<GameObject> taken;
        if (c.takeAsset) taken = handler().LoadFromBundle<GameObject>("trap", "12");
        log.Clear();
        handler().UnloadBundle("trap", c.unloadAllLoaded);
        EXPECT_TRUE(log.entries().empty());
        EXPECT_TRUE(handler().ActiveAssetBundleList.empty());
        EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
        EXPECT_FALSE(handler().BundleContain("trap", "12"));
        if (c.takeAsset) {
            // With unloadAllLoaded false the taken object lives on and the Ref is true; with true
            // it is destroyed and the Ref is false.
            EXPECT_EQ(static_cast<bool>(taken), !c.unloadAllLoaded);
            if (taken) {
                EXPECT_EQ(taken->name, "12");
            }
        }
        // It can be loaded again, without the "already loaded" warning.
        handler().LoadBundle("trap");
        EXPECT_EQ(Warnings("Asset Bundle Already Loaded"), 0);
        EXPECT_EQ(ListedNames(), std::vector<std::string>{"trap"});
        // Leaves no bundle and no asset behind, so the LoadBundle that opens the next case is a
        // first load again.
        handler().UnloadBundle("trap", true);
        Step();
    }
}

TEST_F(AssetBundleHandlerTest, UnloadingANameThatIsNotLoadedChangesNothing) {
    handler().LoadBundle("trap");
    GameObject* trap = handler().LoadFromBundle<GameObject>("trap", "12");
    // Serves as the witness: the calls below pass true, so a wrong match would destroy this object
    // as well as drop the entry.
    eng::Ref<GameObject> held(trap);
    log.Clear();
    handler().UnloadBundle("icon_item", true);
    // Names are matched with their case here too, so "Trap" does not unload "trap".
    handler().UnloadBundle("Trap", true);
    handler().UnloadBundle("", true);
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"trap"});
    EXPECT_TRUE(held);
}

TEST_F(AssetBundleHandlerTest, BundlesStayInLoadOrderAndUnloadOneByName) {
    handler().LoadBundle("trap");
    handler().LoadBundle("icon_item");
    handler().LoadBundle("icon_general");
    // The extra parentheses keep the macro from taking the commas inside the braces as argument
    // separators.
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"trap", "icon_item", "icon_general"}));
    // Takes out the middle entry, so an unload that went by first or last position instead of by
    // name would show.
    handler().UnloadBundle("icon_item", false);
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"trap", "icon_general"}));
}

TEST_F(AssetBundleHandlerTest, LoadedBundlesSurviveASceneChange) {
    handler().LoadBundle("trap");
    ChangeScene("Home");
    // Drops whatever the scene change logged, so the count below belongs to the repeated load.
    log.Clear();
    handler().LoadBundle("trap");
    EXPECT_EQ(Warnings("Asset Bundle Already Loaded"), 1);
    EXPECT_NE(handler().LoadFromBundle<GameObject>("trap", "12"), nullptr);
}

TEST_F(AssetBundleHandlerTest, ABundleUnloadedBehindTheHandlersBackIsForgotten) {
    handler().LoadBundle("trap");
    // Unloads through the bundle itself, so the handler is not told and has to notice by itself
    // that its entry is dead.
    handler().GetActiveBundle("trap")->Unload(true);
    log.Clear();
    EXPECT_EQ(handler().GetActiveBundle("trap"), nullptr);
    EXPECT_EQ(Warnings("Asset Bundle trap not Loaded"), 1);
    handler().LoadBundle("trap");
    EXPECT_EQ(Warnings("Asset Bundle Already Loaded"), 0);
    // Exactly one entry: the dead one neither blocks the new load as a repeat nor stays beside it
    // as "<gone>".
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"trap"});
}

TEST_F(AssetBundleHandlerTest, AsyncLoadRecordsTheBundleOnALaterFrame) {
    handler().StartRoutine(handler().LoadBundleAsync("trap"));
    // Starting the routine does not finish the load; the entry appears only after frames have run.
    EXPECT_TRUE(handler().ActiveAssetBundleList.empty());
    // Waits for the entry instead of a fixed number of frames; the last argument bounds the wait.
    ASSERT_TRUE(RunUntil([&] { return !handler().ActiveAssetBundleList.empty(); }, 1.0f));
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"trap"});
    EXPECT_NE(handler().LoadFromBundle<GameObject>("trap", "12"), nullptr);
    EXPECT_TRUE(log.entries().empty());
}

// The plain load warns about an empty or unknown name, while the async one logs the same texts at
// Info level. A repeated load stays a warning in both.
TEST_F(AssetBundleHandlerTest, AsyncRefusalsAreInformationLinesExceptARepeat) {
    handler().StartRoutine(handler().LoadBundleAsync(""));
    // No frame has run yet: an empty name is refused while the routine is being started.
    EXPECT_EQ(Infos("File not found"), 1);
    EXPECT_EQ(Warnings("File not found"), 0);

    handler().StartRoutine(handler().LoadBundleAsync("nosuch"));
    RunFor(0.1f);
    // The engine reports the missing file itself, as an error with the full path, besides the
    // handler's own line.
    EXPECT_TRUE(log.Expect(LogLevel::Error, "Unable to open archive file: " +
                                                (eng::Application::streamingAssetsPath() / "nosuch").string()));
    EXPECT_EQ(Infos("Asset bundle not found"), 1);
    EXPECT_EQ(Warnings("Asset bundle not found"), 0);

    handler().LoadBundle("trap");
    handler().StartRoutine(handler().LoadBundleAsync("trap"));
    EXPECT_EQ(Warnings("Asset Bundle Already Loaded"), 1);
    // Gives a second load time to finish, had one been started, before the list is checked for a
    // single entry.
    RunFor(0.1f);
    EXPECT_EQ(ListedNames(), std::vector<std::string>{"trap"});
}

}  // namespace
