/*
 * Checks asset bundles, which are folders of content files: how they are found, what their assets
 * are called, which types an asset can be taken as, and what lives on after an unload. A test
 * loads one of the fixture folders, asks it for assets by name and type, and compares the objects
 * and the logged messages. The list of loaded bundles is shared by the whole program, and a folder
 * must be unloaded before it can be loaded again. References of type Ref turn false once their
 * object is destroyed, which is how the unload tests see what is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/DataAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/SceneProbe.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;
using scenetest::Journal;
using scenetest::ScnProbe;

namespace assettest {

// The data record of the fixture bundle's "Stage 1.asset.json".
class TestStageData : public DataAsset {
public:
    std::string StageName;
    std::vector<int> Waves;
    // Refers to a sprite of the same bundle, while Banner refers to one in another bundle, so both
    // ways of resolving a reference get tested.
    AssetRef<Sprite> Background;
    AssetRef<Sprite> Banner;
    // Assets can't point into a scene. The content fills this field anyway, and the tests expect
    // null and a warning.
    Ref<GameObject> Owner;
    bool loaded = false;
    void OnLoaded() override { loaded = true; }
    // The flag loaded is left out, so it can only become true through OnLoaded and not from the
    // content.
    static void Reflect(TypeBuilder<TestStageData>& t) {
        t.Field("StageName", &TestStageData::StageName)
            .Field("Waves", &TestStageData::Waves)
            .Field("Background", &TestStageData::Background)
            .Field("Banner", &TestStageData::Banner)
            .Field("Owner", &TestStageData::Owner);
    }
};
ENG_REGISTER(TestStageData, eng::DataAsset)

class BundleWaiter : public Behaviour {
public:
    AssetBundle* got = nullptr;
    // Kept apart from got, since a routine that resumed with a failed request would also leave got
    // null.
    bool resumed = false;
    // The request is taken by value, so the suspended routine holds a share in it and it can't
    // vanish while the routine waits.
    Routine Wait(std::shared_ptr<AssetBundleCreateRequest> request) {
        co_await request;
        resumed = true;
        got = request->assetBundle();
    }
};

class Bundles : public eng::testing::RuntimeFixture {
protected:
    // The journal is global and still holds the steps of earlier tests, which would upset the
    // exact comparison of its entries.
    Bundles() { Journal().clear(); }
    ~Bundles() override { Settings::Reset(); }
};

TEST_F(Bundles, ALoadedBundleIsNamedAfterItsFolderAndListsItsAssets) {
    AssetBundle* b = AssetBundle::LoadFromFile("testbundle");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, "testbundle");
    EXPECT_EQ(b->folder(), Application::streamingAssetsPath() / "testbundle");
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), (std::vector<AssetBundle*>{b}));
    std::vector<std::string> names = b->GetAllAssetNames();
    // Sorting frees the check from the order in which the files were listed. Capitals sort before
    // small letters, so "Whole" comes ahead of "notes".
    std::sort(names.begin(), names.end());
    // Hidden files are skipped, files in sub-folders count (sub/Atlas.png), and the two
    // "Slime"s (sprite and template) are one name.
    EXPECT_EQ(names, (std::vector<std::string>{"Atlas", "Enemy", "Face", "Item LookUp", "Portrait", "Slime", "Stage 1",
                                               "Whole", "notes", "story"}));
    EXPECT_TRUE(b->Contains("Item LookUp"));
    // Names are matched with their case.
    EXPECT_FALSE(b->Contains("item lookup"));
    EXPECT_FALSE(b->Contains(".hidden"));

    // A path to the folder works as well as the name.
    AssetBundle* other = AssetBundle::LoadFromFile((Application::streamingAssetsPath() / "other").string());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->name, "other");
    // Bundles are listed in the order they were loaded.
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles(), (std::vector<AssetBundle*>{b, other}));
}

TEST_F(Bundles, ASecondLoadOfALoadedBundleIsRefused) {
    AssetBundle* first = AssetBundle::LoadFromFile("testbundle");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AssetBundle::LoadFromFile("testbundle"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "The AssetBundle 'testbundle' can't be loaded because another "
                                              "AssetBundle with the same files is already loaded."));
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
    // Once unloaded it loads again, as a new bundle.
    first->Unload(false);
    EXPECT_NE(AssetBundle::LoadFromFile("testbundle"), nullptr);
}

TEST_F(Bundles, MissingOrUnusableNamesGiveNull) {
    struct Case {
        std::string name;
        std::string error;
    };
    // The last name differs from a real folder only in the case of its first letter and must still
    // be reported as missing.
    const std::vector<Case> cases = {
        {"nosuch", "Unable to open archive file: " + (Application::streamingAssetsPath() / "nosuch").string()},
        {"", "An asset bundle needs a name"},
        {"..", "'..' is not an asset bundle name"},
        {"Testbundle", "Unable to open archive file: " + (Application::streamingAssetsPath() / "Testbundle").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a message from an earlier case could satisfy the check below.
        log.Clear();
        EXPECT_EQ(AssetBundle::LoadFromFile(c.name), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
    }
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

TEST_F(Bundles, LoadAssetGivesNullForAMissingNameOrAnotherType) {
    AssetBundle* b = AssetBundle::LoadFromFile("testbundle");
    ASSERT_NE(b, nullptr);
    struct Case {
        const char* name;
        const char* type;
        bool found;
    };
    // The type of LoadAsset is fixed when the test is built, so this picks the right call from a
    // type name in the table. A name it doesn't know is loaded as plain Object.
    auto load = [&](const char* name, const std::string& type) -> Object* {
        if (type == "Sprite") return b->LoadAsset<Sprite>(name);
        if (type == "TextAsset") return b->LoadAsset<TextAsset>(name);
        if (type == "GameObject") return b->LoadAsset<GameObject>(name);
        if (type == "DataAsset") return b->LoadAsset<DataAsset>(name);
        if (type == "TestStageData") return b->LoadAsset<TestStageData>(name);
        if (type == "ScnProbe") return b->LoadAsset<ScnProbe>(name);
        if (type == "Transform") return b->LoadAsset<Transform>(name);
        return b->LoadAsset<Object>(name);
    };
    // An asset is found under its own type and its base types: "Stage 1" works as TestStageData
    // and as DataAsset, but not as Sprite. A template also answers to component types on its root,
    // as "Enemy" does for ScnProbe and Transform.
    const std::vector<Case> cases = {
        {"Slime", "Sprite", true},          {"Slime", "GameObject", true},   {"Slime", "TextAsset", false},
        {"Item LookUp", "TextAsset", true}, {"Item LookUp", "Sprite", false}, {"story", "TextAsset", true},
        {"notes", "TextAsset", true},       {"Stage 1", "TestStageData", true}, {"Stage 1", "DataAsset", true},
        {"Stage 1", "Sprite", false},       {"Enemy", "ScnProbe", true},     {"Enemy", "Transform", true},
        {"Portrait", "Sprite", true},       {"Portrait", "GameObject", false}, {"missing", "Sprite", false},
        {"missing", "Object", false},       {"Enemy", "Object", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " as " + c.type);
        EXPECT_EQ(load(c.name, c.type) != nullptr, c.found);
    }
    // One name, two assets.
    EXPECT_NE(static_cast<Object*>(b->LoadAsset<Sprite>("Slime")), static_cast<Object*>(b->LoadAsset<GameObject>("Slime")));
    // A template asked for by a component type gives its root's component.
    EXPECT_EQ(b->LoadAsset<ScnProbe>("Enemy"), b->LoadAsset<GameObject>("Enemy")->GetComponent<ScnProbe>());
    // These are "Item LookUp", "story" and "notes".
    EXPECT_EQ(b->LoadAllAssets<TextAsset>().size(), 3u);
    EXPECT_EQ(b->LoadAllAssets<Sprite>().size(), 5u);  // Slime, Face, Whole, Portrait, Atlas
    // The stage asset's deliberate reference to a scene object.
    EXPECT_TRUE(log.Expect(LogLevel::Warning,
                           "An asset cannot refer to scene objects: {\"ref\":1} in testbundle/Stage 1.asset.json"));
}

TEST_F(Bundles, UnloadWithAllObjectsDestroysTakenAssets) {
    AssetBundle* b = AssetBundle::LoadFromFile("testbundle");
    ASSERT_NE(b, nullptr);
    // Held through Ref, since plain pointers could not be tested once the objects are destroyed.
    Ref<Sprite> sprite = b->LoadAsset<Sprite>("Slime");
    Ref<GameObject> tmpl = b->LoadAsset<GameObject>("Enemy");
    Ref<AssetBundle> handle = b;
    ASSERT_TRUE(sprite && tmpl);
    b->Unload(true);
    // Checked before any Step: the references must turn false at once, even though the memory is
    // freed later.
    EXPECT_FALSE(sprite);
    EXPECT_FALSE(tmpl);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    Step();  // the bundle's memory goes at the end of the frame
}

TEST_F(Bundles, UnloadWithoutObjectsKeepsTakenAssetsUsable) {
    AssetBundle* b = AssetBundle::LoadFromFile("testbundle");
    ASSERT_NE(b, nullptr);
    Ref<Sprite> sprite = b->LoadAsset<Sprite>("Slime");
    Ref<GameObject> tmpl = b->LoadAsset<GameObject>("Enemy");
    Ref<AssetBundle> handle = b;
    b->Unload(false);
    Step();
    // The bundle itself is gone while the assets taken from it live on.
    EXPECT_FALSE(handle);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->size, Vector2(2, 1));
    ASSERT_TRUE(tmpl);
    // A kept template still makes instances.
    GameObject* copy = Instantiate(*tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponent<ScnProbe>()->label, "Root");

    // A new load is a new bundle with new assets; the kept ones stay apart.
    AssetBundle* again = AssetBundle::LoadFromFile("testbundle");
    ASSERT_NE(again, nullptr);
    // The sprite kept from the first load is not picked up again; the new bundle makes its own.
    EXPECT_NE(again->LoadAsset<Sprite>("Slime"), sprite.get());
    // This destroys only what the second bundle made, so the sprite from the first must survive.
    again->Unload(true);
    EXPECT_TRUE(sprite);
}

TEST_F(Bundles, ATemplateInstantiatedTwiceGivesIndependentCopies) {
    AssetBundle* b = AssetBundle::LoadFromFile("testbundle");
    ASSERT_NE(b, nullptr);
    GameObject* tmpl = b->LoadAsset<GameObject>("Enemy");
    ASSERT_NE(tmpl, nullptr);
    EXPECT_EQ(tmpl->name, "Enemy");
    // The template stays outside the world, which is why its own Awake and OnEnable never appear
    // in the journal.
    EXPECT_FALSE(tmpl->inWorld());

    GameObject* one = Instantiate(*tmpl, Vector3(1, 0, 0), Quaternion());
    GameObject* two = Instantiate(*tmpl, Vector3(-1, 0, 0), Quaternion());
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->name, "Enemy(Clone)");
    // Each copy's steps ran when it was made; the template's never do.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Root.Awake", "Root.OnEnable", "Body.Awake", "Body.OnEnable",
                                                    "Root.Awake", "Root.OnEnable", "Body.Awake", "Body.OnEnable"}));
    EXPECT_FALSE(tmpl->GetComponent<ScnProbe>()->hasAwoken());

    auto* p1 = one->GetComponent<ScnProbe>();
    auto* p2 = two->GetComponent<ScnProbe>();
    // One value is changed on the root and one on the child, so a copy that shared either level
    // with its twin or with the template would show up below.
    p1->Count = 50;
    one->child(0)->GetComponent<ScnProbe>()->label = "changed";
    EXPECT_EQ(p2->Count, 1);
    EXPECT_EQ(two->child(0)->GetComponent<ScnProbe>()->label, "Body");
    EXPECT_EQ(tmpl->GetComponent<ScnProbe>()->Count, 1);
    // Inner references go to each copy's own objects; asset references are shared.
    EXPECT_EQ(p1->Partner.get(), one->child(0));
    EXPECT_EQ(p2->Partner.get(), two->child(0));
    // The child points back at its parent. If references were copied as they stand, this would
    // still be the template's transform.
    EXPECT_EQ(one->child(0)->GetComponent<ScnProbe>()->Body.get(), &one->transform());
    EXPECT_EQ(one->child(0)->GetComponent<ScnProbe>()->Icon.get(), b->LoadAsset<Sprite>("Slime"));
    // The root was placed at (1, 0, 0) and the child keeps its offset of 0.5 upwards from the
    // template.
    EXPECT_EQ(one->child(0)->transform().position(), Vector3(1, 0.5f, 0));

    Destroy(one);
    Step();
    EXPECT_TRUE(two->IsAlive());
    EXPECT_TRUE(tmpl->IsAlive());
}

TEST_F(Bundles, AsyncLoadCompletesOnALaterFrame) {
    GameObject* holder = MakeObject("holder");
    auto* waiter = holder->AddComponent<BundleWaiter>();
    auto request = AssetBundle::LoadFromFileAsync("other");
    waiter->StartRoutine(waiter->Wait(request));
    // Nothing may be loaded within the call itself: the request is unfinished and the list of
    // bundles is still empty.
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->assetBundle(), nullptr);
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());

    auto missing = AssetBundle::LoadFromFileAsync("nosuch");
    // Asked for while the first request is still pending, so "other" is not loaded yet at this
    // point and the refusal can only come when the request is carried out.
    auto twice = AssetBundle::LoadFromFileAsync("other");
    Step();
    EXPECT_TRUE(request->isDone());
    ASSERT_NE(request->assetBundle(), nullptr);
    EXPECT_EQ(request->assetBundle()->name, "other");
    EXPECT_TRUE(missing->isDone());
    // A failed request still counts as done. Waiting code therefore has to look at failed() or at
    // the bundle, not just at isDone().
    EXPECT_TRUE(missing->failed());
    EXPECT_EQ(missing->assetBundle(), nullptr);
    EXPECT_TRUE(log.Expect(LogLevel::Error, "Unable to open archive file: " +
                                                (ContentDir() / "StreamingAssets" / "nosuch").string()));
    // Two requests for one bundle: the first wins, the second is refused like a second load.
    EXPECT_TRUE(twice->failed());
    EXPECT_TRUE(log.Expect(LogLevel::Error, "The AssetBundle 'other' can't be loaded because another AssetBundle "
                                            "with the same files is already loaded."));
    // Only the first request left a bundle behind.
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
    // One more frame gives the waiting routine its turn, so the test does not demand that it
    // resumes in the same frame in which the request finished.
    Step();
    EXPECT_TRUE(waiter->resumed);
    EXPECT_EQ(waiter->got, request->assetBundle());
}

TEST_F(Bundles, TextAssetsHoldTheFileAsItIs) {
    AssetBundle* b = AssetBundle::LoadFromFile("testbundle");
    ASSERT_NE(b, nullptr);
    TextAsset* csv = b->LoadAsset<TextAsset>("Item LookUp");
    ASSERT_NE(csv, nullptr);
    EXPECT_EQ(csv->name, "Item LookUp");
    // Quotes, commas and line ends come through untouched; nothing is parsed as a table here.
    EXPECT_EQ(csv->text, "id,name\n1,Potion\n2,\"Big, Potion\"\n");
    // The bytes are the same content as the text, with no terminator added.
    EXPECT_EQ(csv->bytes().size(), csv->text.size());
    EXPECT_EQ(csv->bytes()[0], 'i');
    EXPECT_EQ(b->LoadAsset<TextAsset>("story")->text, "{\"chapter\": 1, \"title\": \"Start\"}\n");
    EXPECT_EQ(b->LoadAsset<TextAsset>("notes")->text, "hello bundle");
}

TEST_F(Bundles, DataAssetsAreMadeByTypeAndReadTheirFields) {
    // Both bundles are loaded, so that the stage's Banner can be compared with the very object the
    // other bundle gives out.
    AssetBundle* other = AssetBundle::LoadFromFile("other");
    AssetBundle* b = AssetBundle::LoadFromFile("testbundle");
    ASSERT_TRUE(other && b);
    auto* stage = b->LoadAsset<TestStageData>("Stage 1");
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->name, "Stage 1");
    EXPECT_EQ(stage->StageName, "Forest");
    EXPECT_EQ(stage->Waves, (std::vector<int>{3, 5, 8}));
    EXPECT_TRUE(stage->loaded);
    // The reference and the lookup by name must lead to one shared sprite, not to two equal ones.
    EXPECT_EQ(stage->Background.get(), b->LoadAsset<Sprite>("Slime"));
    EXPECT_EQ(stage->Banner.get(), other->LoadAsset<Sprite>("Banner"));
    // A data asset stands alone: a scene reference reads as null.
    EXPECT_EQ(stage->Owner, nullptr);
    EXPECT_TRUE(log.ContainsSubstring("An asset cannot refer to scene objects"));
    // Taken twice, the same object.
    EXPECT_EQ(b->LoadAsset<DataAsset>("Stage 1"), stage);
}

TEST_F(Bundles, SpritesComeFromSpriteListsAndPngFiles) {
    AssetBundle* b = AssetBundle::LoadFromFile("testbundle");
    ASSERT_NE(b, nullptr);
    Sprite* slime = b->LoadAsset<Sprite>("Slime");
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->size, Vector2(2, 1));
    EXPECT_EQ(slime->color, Color(0, 1, 0, 1));
    EXPECT_EQ(slime->pivot, Vector2(0.5f, 0));
    // This sprite is a plain colour from the sprite list, so it has no image file behind it.
    EXPECT_TRUE(slime->imagePath.empty());

    // 3 x 2 pixels at 100 pixels per unit.
    Sprite* portrait = b->LoadAsset<Sprite>("Portrait");
    ASSERT_NE(portrait, nullptr);
    EXPECT_EQ(portrait->textureRect, Rect(0, 0, 3, 2));
    // The size in units is pixels divided by pixels per unit: 3 / 100 = 0.03 and 2 / 100 = 0.02.
    EXPECT_EQ(portrait->size, Vector2(0.03f, 0.02f));
    EXPECT_EQ(portrait->imagePath, (b->folder() / "Portrait.png").string());

    // A region of a 64 x 32 image at 32 pixels per unit, and the whole image.
    Sprite* face = b->LoadAsset<Sprite>("Face");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->textureRect, Rect(0, 0, 32, 16));
    // The region is 32 x 16 pixels, so 32 / 32 = 1 and 16 / 32 = 0.5.
    EXPECT_EQ(face->size, Vector2(1, 0.5f));
    Sprite* whole = b->LoadAsset<Sprite>("Whole");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->textureRect, Rect(0, 0, 64, 32));
    // This one is measured at 100 pixels per unit, not at the 32 of "Face": 64 / 100 = 0.64 and 32
    // / 100 = 0.32.
    EXPECT_EQ(whole->size, Vector2(0.64f, 0.32f));
}

TEST_F(Bundles, BrokenFilesAreReportedAndSkipped) {
    AssetBundle* b = AssetBundle::LoadFromFile("broken");
    // Broken content does not stop the bundle from loading; each bad entry is dealt with on its
    // own.
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Unknown data asset type 'NoSuchData' in broken/Bad.asset.json"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken/sprites.json: sprite 'Flat' is not an object"));
    // An entry with an unknown type, or one that isn't an object, gets no name in the bundle at
    // all.
    EXPECT_FALSE(b->Contains("Bad"));
    EXPECT_FALSE(b->Contains("Flat"));

    // A damaged image gives null with an error that names the file, just as a missing asset gives
    // null.
    EXPECT_EQ(b->LoadAsset<Sprite>("Broken"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken/Broken.png: Broken.png is not a readable PNG image"));
    EXPECT_EQ(b->LoadAsset<GameObject>("Half"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken/Half.prefab.json is not valid JSON"));
    // An image outside the bundle's folder is never read.
    EXPECT_EQ(b->LoadAsset<Sprite>("Escape"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "broken/sprites.json (Escape): 'image' must name a file of the bundle"));
}

TEST_F(Bundles, OtherKindsPlugInThroughTheLoaderRegistry) {
    // A kind owned elsewhere: one asset per line of the file.
    AssetBundle::RegisterLoader(".probe.json", [](const AssetFile& file, AssetIndex& index) {
        // The inner function makes the asset later, when it is wanted, so it keeps its own copy of
        // the file's details instead of a reference to the loader's argument.
        index.Add<TextAsset>(file.assetName + " line",
                             [file] { return std::make_unique<TextAsset>(file.assetName, "from " + file.fileName); });
    });
    std::string assetName;
    ASSERT_NE(AssetBundle::FindLoader("level.probe.json", &assetName), nullptr);
    // The asset name is the file name without the suffix that matched: "level.probe.json" less
    // ".probe.json" is "level".
    EXPECT_EQ(assetName, "level");
    // A loader can also be found for a full file name, not just for an ending.
    ASSERT_NE(AssetBundle::FindLoader("sprites.json", &assetName), nullptr);
    // A file of an unknown kind has no loader, and the second argument may be left out.
    EXPECT_EQ(AssetBundle::FindLoader("movie.mkv"), nullptr);

    AssetBundle* b = AssetBundle::LoadFromFile("seam");
    ASSERT_NE(b, nullptr);
    TextAsset* made = b->LoadAsset<TextAsset>("level line");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->text, "from level.probe.json");
    // The function above passes "level" when it makes the asset, but the name it was added under
    // is the one that stays.
    EXPECT_EQ(made->name, "level line");
    EXPECT_FALSE(b->Contains("level.probe"));  // the longer suffix won over ".json"
    EXPECT_TRUE(b->Contains("readme"));
}

TEST_F(Bundles, ASceneReferenceOpensABundleWithoutLoadingIt) {
    Settings::SetLayerName(9, "Enemy");
    ASSERT_TRUE(SceneManager::LoadScene("Life Cycle"));
    // The scene's objects are looked up only after a frame has run.
    Step();
    auto* a = GameObject::Find("A")->GetComponent<ScnProbe>();
    ASSERT_TRUE(a->Icon);
    // The icon has been resolved from the bundle's folder, yet the bundle does not count as
    // loaded, so loading it below is not refused as a second load.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
    // Loading it then gives the same assets the scene already holds.
    AssetBundle* b = AssetBundle::LoadFromFile("testbundle");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->LoadAsset<Sprite>("Slime"), a->Icon.get());
    b->Unload(true);
    // Unloading with all objects also takes the assets the scene got before the bundle was loaded,
    // so the scene's reference turns false.
    EXPECT_FALSE(a->Icon);
}

}  // namespace assettest
