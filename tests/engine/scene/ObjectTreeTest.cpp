/*
 * Checks the two directions between JSON documents and object trees, and the faults a document may
 * hold. ObjectTreeReader is used in a fixed order: Read builds everything, then TakeRoots or
 * TakeTemplateRoot hands over ownership. The trees stay outside the world, so no component code
 * runs on them. ObjectTreeWriter numbers objects as it walks depth first, and references are
 * written with those numbers, so a written document can be read again by itself. The journal and
 * the settings are shared by the whole process, and the fixture resets them.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/scene/ObjectTreeReader.h"
#include "engine/scene/ObjectTreeWriter.h"
#include "tests/engine/scene/SceneProbe.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;
using nlohmann::json;
using scenetest::Journal;
using scenetest::ScnLinked;
using scenetest::ScnProbe;

namespace {

class ObjectTree : public eng::testing::RuntimeFixture {
protected:
    // Both are global, so leftovers of an earlier test would show up here. The layer is named
    // after the reset, which would otherwise wipe the name.
    ObjectTree() {
        Journal().clear();
        Settings::Reset();
        Settings::SetLayerName(9, "Enemy");
    }
    ~ObjectTree() override { Settings::Reset(); }

    // A missing file is noted as a failure, and the "{}" in its place keeps parse from throwing on
    // top of it.
    static json SceneFile(const std::string& name) {
        auto text = Files::ReadText(ContentDir() / "scenes" / (name + ".scene.json"));
        EXPECT_TRUE(text.has_value());
        return json::parse(text.value_or("{}"));
    }
    // The pointers are borrowed: the vector of owners has to outlive whatever uses the result.
    static std::vector<GameObject*> Raw(const std::vector<std::unique_ptr<GameObject>>& roots) {
        std::vector<GameObject*> out;
        for (const auto& r : roots) out.push_back(r.get());
        return out;
    }
    // Returns a reference into the given object, which must therefore outlive it. The first
    // component of the type wins.
    static const json& Component(const json& object, const std::string& type) {
        for (const json& c : object.at("components")) {
            if (c.at("type") == type) return c;
        }
        // Static, so that the reference returned for a missing component stays valid. ADD_FAILURE
        // is used because the fatal assertions need a function returning void.
        static const json none;
        ADD_FAILURE() << "no " << type << " in " << object.dump();
        return none;
    }
};

TEST_F(ObjectTree, ReadTreesAreDetachedAndRunNothing) {
    ObjectTreeReader reader("Life Cycle");
    ASSERT_TRUE(reader.Read(SceneFile("Life Cycle")));
    auto roots = reader.TakeRoots();
    ASSERT_EQ(roots.size(), 4u);
    EXPECT_TRUE(Journal().empty());
    for (const auto& r : roots) {
        EXPECT_FALSE(r->inWorld());
        EXPECT_FALSE(r->activeInHierarchy());
    }
    // A step of the running world must not reach the detached trees either.
    Step();
    EXPECT_TRUE(Journal().empty());
}

TEST_F(ObjectTree, WritingGivesBackTheFileForm) {
    ObjectTreeReader reader("Life Cycle");
    ASSERT_TRUE(reader.Read(SceneFile("Life Cycle")));
    auto roots = reader.TakeRoots();
    json out = ObjectTreeWriter::Write(Raw(roots));

    // Depth first: A, its child C, then B, Sleeper, Off.
    const json& objects = out.at("objects");
    // Four roots give five entries, as children are listed in the same flat list and point to
    // their parent by id.
    ASSERT_EQ(objects.size(), 5u);
    std::vector<std::string> names;
    for (const json& o : objects) names.push_back(o.at("name"));
    EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "B", "Sleeper", "Off"}));

    const json& a = objects[0];
    EXPECT_EQ(a.at("id"), 1);
    EXPECT_EQ(a.at("tag"), "Player");
    EXPECT_EQ(a.at("layer"), 9);
    EXPECT_EQ(a.at("position"), json::parse("[10, 0, 0]"));
    EXPECT_EQ(a.at("rotation"), json::parse("[0, 0, 90]"));
    EXPECT_EQ(a.at("scale"), json::parse("[2, 2, 1]"));
    EXPECT_FALSE(a.contains("parent"));
    const json& ap = Component(a, "ScnProbe");
    EXPECT_EQ(ap.at("label"), "A");
    EXPECT_EQ(ap.at("Count"), 4);
    EXPECT_EQ(ap.at("enabled"), true);
    // Ids follow the writing order: A is 1, C is 2 and B is 3. Partner therefore means C, and
    // Buddy the probe on B. A reference to a component names its type besides the id; one to an
    // object has the id alone.
    EXPECT_EQ(ap.at("Partner"), json::parse(R"({"ref": 2})"));
    EXPECT_EQ(ap.at("Buddy"), json::parse(R"({"ref": 3, "component": "ScnProbe"})"));
    EXPECT_EQ(ap.at("Icon"), json::parse(R"({"asset": "testbundle/Slime"})"));
    EXPECT_EQ(Component(a, "ScnLinked").at("Target"), json::parse(R"({"ref": 3})"));

    const json& c = objects[1];
    EXPECT_EQ(c.at("parent"), 1);
    EXPECT_EQ(c.at("position"), json::parse("[1, 2, 0]"));
    // An empty reference is written as null and not left out.
    EXPECT_TRUE(Component(c, "ScnProbe").at("Partner").is_null());

    const json& b = objects[2];
    EXPECT_EQ(b.at("layer"), 9);
    ASSERT_EQ(b.at("components").size(), 1u);  // the unknown type was never made
    EXPECT_EQ(Component(b, "ScnProbe").at("Body"), json::parse(R"({"ref": 2})"));
    EXPECT_EQ(objects[3].at("active"), false);
    EXPECT_EQ(Component(objects[4], "ScnProbe").at("enabled"), false);
}

TEST_F(ObjectTree, ReadingWhatWasWrittenGivesTheSameTrees) {
    ObjectTreeReader first("Life Cycle");
    ASSERT_TRUE(first.Read(SceneFile("Life Cycle")));
    auto roots = first.TakeRoots();
    json once = ObjectTreeWriter::Write(Raw(roots));

    ObjectTreeReader second("written");
    ASSERT_TRUE(second.Read(once));
    auto again = second.TakeRoots();
    // The first writing has already brought the file into the writer's form, so a second round
    // must change nothing, ids included.
    json twice = ObjectTreeWriter::Write(Raw(again));
    EXPECT_EQ(once, twice);

    // The copies refer among themselves, never to the first trees.
    GameObject* a = again[0].get();
    auto* probe = a->GetComponent<ScnProbe>();
    // Compared by address: C is the child of the new A, and again[1] is the new B.
    EXPECT_EQ(probe->Partner.get(), a->child(0));
    EXPECT_EQ(probe->Buddy.get(), again[1]->GetComponent<ScnProbe>());
    EXPECT_EQ(a->GetComponent<ScnLinked>()->target().get(), again[1].get());
}

TEST_F(ObjectTree, AReferenceThroughASetterArrivesAfterEveryObjectExists) {
    // The setter must see the late object; a value read into a temporary would be lost.
    json doc = json::parse(R"({"objects": [
        {"id": 1, "name": "early", "components": [{"type": "ScnLinked", "Target": {"ref": 2}}]},
        {"id": 2, "name": "late"}]})");
    ObjectTreeReader reader("setter");
    ASSERT_TRUE(reader.Read(doc));
    auto roots = reader.TakeRoots();
    auto* linked = roots[0]->GetComponent<ScnLinked>();
    ASSERT_TRUE(linked->target());
    EXPECT_EQ(linked->target()->name, "late");
    // The setter ran once, with the final object, and not before with an empty value.
    EXPECT_EQ(linked->setCalls, 1);
}

// One faulty document and what must come of it: whether Read succeeds, a part of the message, and
// how many roots are left.
struct Fault {
    const char* what;
    const char* doc;
    bool readOk;
    const char* logged;
    size_t roots;
};

TEST_F(ObjectTree, FaultsInsideAFileAreReportedAndTheRestIsBuilt) {
    // Only a document without an object list makes Read fail. In the cycle, x goes under y first;
    // placing y under x would then close the ring, so y stays a root and one root remains. Both
    // objects with a duplicate id are built, hence 2.
    const std::vector<Fault> cases = {
        {"not a list", R"({"objects": {}})", false, "faults: expected {\"objects\": [...]}", 0},
        {"not an object", R"({"objects": [3, {"id": 1}]})", true, "faults: object #0 is not a JSON object", 1},
        {"parent cycle", R"({"objects": [{"id": 1, "name": "x", "parent": 2}, {"id": 2, "name": "y", "parent": 1}]})",
         true, "'y' cannot be placed under 1 in faults (a cycle)", 1},
        {"self parent", R"({"objects": [{"id": 1, "name": "x", "parent": 1}]})", true,
         "'x' cannot be placed under 1 in faults (a cycle)", 1},
        {"unknown parent", R"({"objects": [{"id": 1, "name": "x", "parent": 7}]})", true,
         "Unknown parent id 7 of 'x' in faults", 1},
        {"duplicate id", R"({"objects": [{"id": 1, "name": "first"}, {"id": 1, "name": "second"}]})", true,
         "Duplicate object id 1 in faults; only the first can be referenced", 2},
        {"untyped component", R"({"objects": [{"id": 1, "name": "x", "components": [{"label": "q"}]}]})", true,
         "A component of 'x' in faults has no type", 1},
        {"bad position", R"({"objects": [{"id": 1, "name": "p", "position": "left"}]})", true,
         "Bad value for 'position' of 'p' in faults", 1},
        {"unknown layer", R"({"objects": [{"id": 1, "name": "p", "layer": "Nowhere"}]})", true,
         "Bad value for 'layer' of 'p' in faults", 1},
        {"bad reference", R"({"objects": [{"id": 1, "name": "p", "components": [{"type": "ScnProbe", "Partner": 5}]}]})",
         true, "Bad value for field 'Partner' in faults (p/ScnProbe)", 1},
    };
    for (const Fault& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        ObjectTreeReader reader("faults");
        EXPECT_EQ(reader.Read(json::parse(c.doc)), c.readOk);
        // A part of the message is enough, as some of them go on with the text of the JSON error.
        EXPECT_TRUE(log.ContainsSubstring(c.logged));
        EXPECT_EQ(reader.TakeRoots().size(), c.roots);
    }
}

TEST_F(ObjectTree, TheFirstOfDuplicateIdsIsTheOneReferenced) {
    json doc = json::parse(R"({"objects": [
        {"id": 1, "name": "first"}, {"id": 1, "name": "second"},
        {"id": 2, "name": "r", "components": [{"type": "ScnProbe", "Partner": {"ref": 1}, "Count": "many"}]}]})");
    ObjectTreeReader reader("dups");
    ASSERT_TRUE(reader.Read(doc));
    auto roots = reader.TakeRoots();
    // Index 2, because both objects with id 1 are roots as well and come first.
    auto* probe = roots[2]->GetComponent<ScnProbe>();
    EXPECT_EQ(probe->Partner->name, "first");
    EXPECT_EQ(probe->Count, 0);  // a bad value keeps the default
    EXPECT_TRUE(log.Expect(LogLevel::Warning, "Duplicate object id 1 in dups; only the first can be referenced"));
    // The second half is the wording of nlohmann's own exception, so this expectation depends on
    // that library's text.
    EXPECT_TRUE(log.Expect(LogLevel::Warning, "Bad value for field 'Count' in dups (r/ScnProbe): "
                                              "[json.exception.type_error.302] type must be number, but is string"));
}

TEST_F(ObjectTree, ATemplateHasOneRoot) {
    json doc = json::parse(R"({"objects": [{"id": 1, "name": "root"}, {"id": 2, "name": "stray"},
                                            {"id": 3, "name": "kid", "parent": 1}]})");
    ObjectTreeReader reader("tmpl");
    ASSERT_TRUE(reader.Read(doc));
    // A template must be a single tree, so the first root is kept and further roots are moved
    // under it.
    std::unique_ptr<GameObject> root = reader.TakeTemplateRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "root");
    ASSERT_EQ(root->childCount(), 2);
    // The stray stands before the kid in the document but comes after it here: it is added behind
    // the children that named their parent.
    EXPECT_EQ(root->child(0)->name, "kid");
    EXPECT_EQ(root->child(1)->name, "stray");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'stray' in tmpl has no parent; placed under the root"));

    ObjectTreeReader empty("none");
    // An empty list is a valid document; the error comes only when a template root is asked of it.
    ASSERT_TRUE(empty.Read(json::parse(R"({"objects": []})")));
    EXPECT_EQ(empty.TakeTemplateRoot(), nullptr);
    EXPECT_TRUE(log.Expect(LogLevel::Error, "none: a template needs a first object without a parent"));
}

}  // namespace
