/*
 * Checks how an icon loader finds sprites and how long its bundles live. With no bundle name a
 * lookup goes to the list of sprites set on the loader; with one it goes to the bundles held by
 * the AssetBundleHandler singleton, whose active list the tests read back through Loaded().
 * Enabling may load the two icon bundles, while disabling or quitting unloads them together with
 * their sprites. Because the handler is shared, what one step loads stays visible to later steps
 * until it is unloaded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/AssetBundleHandler.h"
#include "game/core/IconLoader.h"
#include "tests/game/GameFixture.h"

namespace {

using eng::Sprite;
using game::AssetBundleHandler;
using game::IconLoader;

std::unique_ptr<Sprite> MakeSprite(const std::string& name) {
    auto s = std::make_unique<Sprite>();
    s->name = name;
    return s;
}

class IconLoaderTest : public game::testing::GameFixture {
protected:
    // Two distinct sprites share one name, so comparing pointers shows which of them a lookup
    // returned.
    IconLoaderTest() : gold(MakeSprite("Icon - Gold")), secondGold(MakeSprite("Icon - Gold")), point(MakeSprite("Icon - Knight Point")) {}

    // The scene's loader with its authored fields, enabled after they are set.
    IconLoader* MakeLoader(bool loadOnEnable) {
        eng::GameObject* go = MakeObject("Icon Loader");
        go->SetActive(false);
        IconLoader* loader = go->AddComponent<IconLoader>();
        loader->LoadOnEnable = loadOnEnable;
        // The loader gets raw pointers, and the fixture keeps ownership. The gold sprite stands
        // before its namesake, which makes it the expected answer to a first-match search, and it
        // is not at the head of the list, so returning the first entry blindly would fail.
        loader->SceneGeneralIconList = {point.get(), gold.get(), secondGold.get()};
        loader->AssetBundleNameList = {"icon_item", "icon_character"};
        go->SetActive(true);
        return loader;
    }
    // Names come back in the order of the handler's active list, so comparisons with this result
    // check load order and duplicates as well as presence.
    std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (const auto& b : AssetBundleHandler::Instance()->ActiveAssetBundleList) names.push_back(b->name);
        return names;
    }

    std::unique_ptr<Sprite> gold, secondGold, point;
};

TEST_F(IconLoaderTest, WithoutABundleNameTheSceneListAnswersByExactName) {
    IconLoader* loader = MakeLoader(false);
    struct Case {
        std::optional<std::string> bundle;
        std::optional<std::string> icon;
        const Sprite* expected;
    };
    const std::vector<Case> cases = {
        {"", "Icon - Gold", gold.get()},  // the earlier of two sprites with that name
        {std::nullopt, "Icon - Gold", gold.get()},
        {"", "Icon - Knight Point", point.get()},
        {"", "icon - gold", nullptr},
        {"", "Icon - Life Rune", nullptr},  // bundle icons are not general icons
        {"", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon.value_or("<none>"));
        EXPECT_EQ(loader->LoadIcon(c.bundle, c.icon), c.expected);
    }
    EXPECT_EQ(loader->LoadIcon("Icon - Gold"), gold.get());
    EXPECT_TRUE(loader->HasIcon("Icon - Knight Point"));
    EXPECT_FALSE(loader->HasIcon("Icon - Gem"));
    // Misses in the scene list are silent, unlike a request to a bundle that is not loaded.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(IconLoaderTest, WithABundleNameTheIconComesFromThatBundle) {
    IconLoader* loader = MakeLoader(false);
    // Nothing has been loaded yet, so naming a bundle gives null and a warning rather than loading
    // it on demand.
    EXPECT_EQ(loader->LoadIcon("icon_item", "Icon - Life Rune"), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Asset Bundle icon_item not Loaded"));
    EXPECT_FALSE(loader->HasIcon("icon_item", "Icon - Life Rune"));

    loader->LoadIconBundle();
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"icon_item", "icon_character"}));
    // Drops the warnings from the lookups before loading. The empty log at the end then proves
    // that a loaded bundle answers quietly, even for an icon it does not hold.
    log.Clear();
    Sprite* rune = loader->LoadIcon("icon_item", "Icon - Life Rune");
    ASSERT_NE(rune, nullptr);
    EXPECT_EQ(rune->name, "Icon - Life Rune");
    EXPECT_TRUE(loader->HasIcon("icon_item", "Icon - Life Rune"));
    EXPECT_EQ(loader->LoadIcon("icon_item", "Icon - Missing"), nullptr);
    EXPECT_FALSE(loader->HasIcon("icon_item", "Icon - Missing"));
    EXPECT_EQ(loader->LoadIcon("icon_item", "Icon - Gold"), nullptr);  // general icons are not in bundles
    EXPECT_NE(loader->LoadIcon("icon_character", "Icon - Slime"), nullptr);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(IconLoaderTest, LoadOnEnableLoadsTheBundlesAndARepeatOnlyWarns) {
    // One of the two bundles is already active when the loader is enabled. It must draw one
    // warning and keep its single entry, and the other bundle must still be loaded after it.
    AssetBundleHandler::Instance()->LoadBundle("icon_item");
    MakeLoader(true);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"icon_item", "icon_character"}));
    EXPECT_EQ(log.Count("Asset Bundle Already Loaded"), 1);
}

TEST_F(IconLoaderTest, DisablingUnloadsTheBundlesWithTheirSprites) {
    // Crosses the two ways of loading with the two ways of being disabled: unloading must not
    // depend on who asked for the bundles.
    struct Case {
        const char* what;
        bool loadOnEnable;
        bool disableObject;
    };
    const std::vector<Case> cases = {
        {"loaded on enable, component disabled", true, false},
        {"loaded from elsewhere, object deactivated", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IconLoader* loader = MakeLoader(c.loadOnEnable);
        if (!c.loadOnEnable) loader->LoadIconBundle();  // as the result screen does
        AssetBundleHandler::Instance()->LoadBundle("trap");
        // The Ref tests true while the sprite lives and false once it is destroyed, so it can be
        // checked after the unload, when a raw pointer would dangle.
        eng::Ref<Sprite> rune(loader->LoadIcon("icon_item", "Icon - Life Rune"));
        ASSERT_TRUE(rune);
        if (c.disableObject) {
            loader->gameObject().SetActive(false);
        } else {
            loader->SetEnabled(false);
        }
        EXPECT_FALSE(rune);
        EXPECT_EQ(Loaded(), std::vector<std::string>{"trap"});  // only its own bundles go
        // The handler outlives the loader, so the remaining bundle is removed by hand; otherwise
        // the next case would find it in the list already.
        AssetBundleHandler::Instance()->UnloadBundle("trap", true);
        eng::Destroy(&loader->gameObject());
        Step();
    }
}

TEST_F(IconLoaderTest, LeavingWithoutAHandlerMakesNone) {
    IconLoader* loader = MakeLoader(false);
    loader->gameObject().SetActive(false);
    // Disabling must not create a handler merely to unload from it. The singleton accessor and a
    // search of the objects both have to come back empty.
    EXPECT_EQ(AssetBundleHandler::TryGetInstance(), nullptr);
    EXPECT_EQ(eng::FindObjectOfType<AssetBundleHandler>(true), nullptr);
}

TEST_F(IconLoaderTest, QuittingUnloadsTheIconBundles) {
    IconLoader* loader = MakeLoader(true);
    eng::Ref<Sprite> rune(loader->LoadIcon("icon_item", "Icon - Life Rune"));
    ASSERT_TRUE(rune);
    bool unloadedAtQuit = false;
    // Seen from a component that hears the quit after the loader.
    struct QuitProbe : eng::Behaviour {
        // Both pointers refer to locals of the test, which outlive the shutdown call.
        eng::Ref<Sprite>* watched = nullptr;
        bool* seen = nullptr;
        // The result is recorded during the quit itself. Looking at the Ref after shutdown could
        // not tell an unload by the loader from the general teardown.
        void OnApplicationQuit() override { *seen = !*watched; }
    };
    auto* probe = MakeObject("Probe")->AddComponent<QuitProbe>();
    probe->watched = &rune;
    probe->seen = &unloadedAtQuit;
    ShutdownRuntime();
    EXPECT_TRUE(unloadedAtQuit);
    EXPECT_FALSE(log.ContainsSubstring("[Singleton]"));
}

}  // namespace
