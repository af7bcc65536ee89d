/*
 * Checks reflected fields and the transform tree in a fixture runtime. Fighter gathers fields of
 * many kinds; WriteObjectFields and ReadObjectFields carry them to JSON and back, while TreeWrite
 * turns object references into instance ids and TreeRead turns ids into objects again. Instantiate
 * is tested on the same component, where references into the copied tree must change and those
 * leading out of it must not. The last two tests use plain objects to check world and local
 * positions and the order of siblings.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

enum class Mood { Calm = 0, Angry = 1, Sleepy = 2 };

// Held by value in Fighter and written as a JSON object of its own, so Strength is found at
// j["BaseStats"]["Strength"].
struct Stats {
    int Strength = 0;
    float Speed = 1.5f;
    static void Reflect(TypeBuilder<Stats>& t) { t.Field("Strength", &Stats::Strength).Field("Speed", &Stats::Speed); }
};
ENG_REGISTER_STRUCT(Stats)

struct Fighter : Behaviour {
    // The tests rely on these defaults: a field whose key is absent from the JSON, or whose value
    // has the wrong type, must still hold them after a read.
    int Level = 1;
    float Range = 2.0f;
    bool Boss = false;
    std::string Title = "none";
    Mood CurrentMood = Mood::Calm;
    Vector3 Offset{0, 0, 0};
    std::vector<int> Drops;
    Stats BaseStats;
    Ref<Transform> Body;
    Ref<GameObject> Partner;
    static void Reflect(TypeBuilder<Fighter>& t) {
        t.Field("Level", &Fighter::Level)
            .Field("Range", &Fighter::Range)
            .Field("Boss", &Fighter::Boss)
            .Field("Title", &Fighter::Title)
            .Field("CurrentMood", &Fighter::CurrentMood)
            .Field("Offset", &Fighter::Offset)
            .Field("Drops", &Fighter::Drops)
            .Field("BaseStats", &Fighter::BaseStats)
            .Field("Body", &Fighter::Body)
            .Field("Partner", &Fighter::Partner);
    }
};
ENG_REGISTER(Fighter, eng::Behaviour)

// Ids are the objects' own instance ids within one tree.
class TreeWrite : public WriteContext {
public:
    // A component is written as its owner's id plus its type name, since the id alone would mean
    // the GameObject: Body gets both "ref" and "component", Partner gets "ref" alone. A null
    // target becomes JSON null.
    nlohmann::json RefToJson(const Object* target) override {
        if (!target) return nullptr;
        if (auto* c = dynamic_cast<const Component*>(target)) {
            return {{"ref", c->gameObject().GetInstanceID()},
                    {"component", TypeRegistry::Get().TypeOf(*c)->name}};
        }
        return {{"ref", target->GetInstanceID()}};
    }
};
class TreeRead : public ReadContext {
public:
    // Filled by the test before reading. Listing an old id with a different object is what
    // redirects a reference.
    std::map<int, GameObject*> objects;
    void ResolveRef(const nlohmann::json& j, std::function<void(Object*)> assign) override {
        // operator[] adds a null entry for an id that is not listed, so such a reference is
        // assigned null and does not throw.
        GameObject* g = objects[j.at("ref").get<int>()];
        if (j.contains("component")) {
            assign(g ? g->GetComponent(j["component"].get<std::string>()) : nullptr);
        } else {
            assign(g);
        }
    }
};

using Reflection = eng::testing::RuntimeFixture;

TEST_F(Reflection, ComponentFieldsRoundTripThroughJson) {
    GameObject* g = MakeObject("f");
    GameObject* partner = MakeObject("p");
    auto* f = g->AddComponent<Fighter>();
    f->Level = 7;
    f->Range = 0.25f;
    f->Boss = true;
    f->Title = "Knight \"of\" ash";
    f->CurrentMood = static_cast<Mood>(9);  // out of the list: kept as written
    f->Offset = Vector3(1, -2, 0.5f);
    f->Drops = {30001, 50005};
    f->BaseStats.Strength = 12;
    f->Body = &g->transform();
    f->Partner = partner;

    TreeWrite w;
    nlohmann::json j;
    WriteObjectFields(*f, j, w);
    EXPECT_EQ(j["Level"], 7);
    EXPECT_EQ(j["CurrentMood"], 9);
    EXPECT_EQ(j["BaseStats"]["Strength"], 12);
    EXPECT_EQ(j["Partner"]["ref"], partner->GetInstanceID());

    GameObject* g2 = MakeObject("f2");
    auto* f2 = g2->AddComponent<Fighter>();
    TreeRead r;
    // The id of g now leads to g2, so Body, written as the Transform of g, comes back as the
    // Transform of g2. Partner's id leads to the same object as before.
    r.objects[g->GetInstanceID()] = g2;  // the copy's own transform
    r.objects[partner->GetInstanceID()] = partner;
    ReadObjectFields(*f2, j, r);
    EXPECT_EQ(f2->Level, 7);
    EXPECT_FLOAT_EQ(f2->Range, 0.25f);
    EXPECT_TRUE(f2->Boss);
    EXPECT_EQ(f2->Title, "Knight \"of\" ash");
    EXPECT_EQ(static_cast<int>(f2->CurrentMood), 9);
    EXPECT_EQ(f2->Offset, Vector3(1, -2, 0.5f));
    EXPECT_EQ(f2->Drops, (std::vector<int>{30001, 50005}));
    EXPECT_EQ(f2->BaseStats.Strength, 12);
    EXPECT_FLOAT_EQ(f2->BaseStats.Speed, 1.5f);
    EXPECT_EQ(f2->Body.get(), &g2->transform());
    EXPECT_EQ(f2->Partner.get(), partner);
}

TEST_F(Reflection, MissingKeysKeepDefaultsAndBadValuesWarn) {
    auto* f = MakeObject("f")->AddComponent<Fighter>();
    ReadContext none;
    // Level has the wrong type and must keep 1 with a warning, Range must accept the integer 4 as
    // 4.0, and Title has no key at all.
    nlohmann::json j = {{"Level", "high"}, {"Unknown", 3}, {"Range", 4}};
    ReadObjectFields(*f, j, none);
    EXPECT_EQ(f->Level, 1);
    EXPECT_FLOAT_EQ(f->Range, 4.0f);
    EXPECT_EQ(f->Title, "none");
    EXPECT_TRUE(log.ContainsSubstring("Bad value for field 'Level'"));
}

TEST_F(Reflection, InstantiateRemapsReferencesInsideTheTreeAndKeepsOutsideOnes) {
    GameObject* outside = MakeObject("outside");
    GameObject* root = MakeObject("root");
    GameObject* body = GameObject::Create("body");
    body->transform().SetParent(&root->transform());
    body->transform().SetLocalPosition(Vector3(0, 0.5f, 0));
    auto* f = root->AddComponent<Fighter>();
    f->Body = &body->transform();
    f->Partner = outside;
    f->Level = 3;
    // Disabled before the copy is made, so that the test can see the enabled state carried over
    // along with the fields.
    f->SetEnabled(false);

    GameObject* copy = Instantiate(*root, Vector3(10, 0, 0), Quaternion::identity());
    auto* fc = copy->GetComponent<Fighter>();
    ASSERT_NE(fc, nullptr);
    GameObject* copiedBody = copy->transform().Find("body") ? &copy->transform().Find("body")->gameObject() : nullptr;
    ASSERT_NE(copiedBody, nullptr);
    EXPECT_EQ(fc->Body.get(), &copiedBody->transform()) << "a reference into the tree goes to the copy";
    EXPECT_EQ(fc->Partner.get(), outside) << "a reference outside the tree stays";
    EXPECT_EQ(fc->Level, 3);
    EXPECT_FALSE(fc->enabled());
    // The copied root stands at (10, 0, 0) unrotated, and the body's local offset (0, 0.5, 0) is
    // added to that.
    EXPECT_EQ(copiedBody->transform().position(), Vector3(10, 0.5f, 0));
}

TEST_F(Reflection, MirroredParentMirrorsChildPositions) {
    GameObject* root = MakeObject("root");
    GameObject* child = GameObject::Create("child");
    child->transform().SetParent(&root->transform());
    child->transform().SetLocalPosition(Vector3(2, 1, 0));
    root->transform().SetPosition(Vector3(5, 0, 0));
    root->transform().SetLocalScale(Vector3(-1, 1, 1));
    // World x is the parent's 5 plus the mirrored local offset, -1 x 2, which makes 3.
    EXPECT_EQ(child->transform().position(), Vector3(3, 1, 0));
    // Setting a world position has to undo the mirroring: (4 - 5) / -1 gives the local x of 1.
    child->transform().SetPosition(Vector3(4, 1, 0));
    EXPECT_EQ(child->transform().localPosition(), Vector3(1, 1, 0));
    // Reparenting keeps the world position by default.
    GameObject* other = MakeObject("other");
    other->transform().SetPosition(Vector3(1, 1, 0));
    child->transform().SetParent(&other->transform());
    EXPECT_EQ(child->transform().position(), Vector3(4, 1, 0));
    // World (4, 1, 0) less the new parent's position (1, 1, 0) leaves (3, 0, 0); the old parent's
    // mirroring no longer counts.
    EXPECT_EQ(child->transform().localPosition(), Vector3(3, 0, 0));
    EXPECT_EQ(root->childCount(), 0);
}

TEST_F(Reflection, SiblingOrderAndLookupByName) {
    GameObject* root = MakeObject("root");
    std::vector<GameObject*> kids;
    for (const char* n : {"a", "b", "c"}) {
        GameObject* k = GameObject::Create(n);
        k->transform().SetParent(&root->transform());
        kids.push_back(k);
    }
    // The order a, b, c becomes b, c, a.
    kids[0]->transform().SetAsLastSibling();
    EXPECT_EQ(root->transform().GetChild(0)->gameObject().name, "b");
    EXPECT_EQ(root->transform().GetChild(2)->gameObject().name, "a");
    // Moving c to the front pushes b back by one and gives c, b, a, so a stays at index 2.
    kids[2]->transform().SetSiblingIndex(0);
    EXPECT_EQ(root->transform().GetChild(0)->gameObject().name, "c");
    EXPECT_EQ(kids[0]->transform().GetSiblingIndex(), 2);
    EXPECT_EQ(root->transform().Find("b"), &kids[1]->transform());
    EXPECT_EQ(root->transform().Find("zzz"), nullptr);
}

}  // namespace
