/*
 * Checks that the physics components can be created, filled and copied by name and data alone. The
 * first test looks the types and their fields up in the registry. The second adds components by
 * type name, reads their fields from JSON, and then instantiates the object to see that the values
 * arrive in the copy.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/Serialize.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/physics/ContactJournal.h"

using namespace eng;

namespace {

using PhysicsReflection = physicstest::PhysicsFixture;

// The list is a minimum: a missing field fails, an additional one does not. The shared offset and
// isTrigger must be found through each concrete collider type.
TEST_F(PhysicsReflection, ComponentsAndFieldsAreRegistered) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"BoxCollider2D", {"size", "offset", "isTrigger"}},
        {"CircleCollider2D", {"radius", "offset", "isTrigger"}},
        {"CapsuleCollider2D", {"size", "direction", "offset", "isTrigger"}},
        {"PolygonCollider2D", {"points", "offset", "isTrigger"}},
        {"Rigidbody2D", {"bodyType", "velocity", "drag", "gravityScale", "mass", "constraints", "simulated"}},
    };
    for (const auto& [type, fields] : expected) {
        SCOPED_TRACE(type);
        const TypeInfo* t = TypeRegistry::Get().Find(type);
        // An assert rather than an expect, because the next lines dereference t.
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(static_cast<bool>(t->createComponent));
        for (const std::string& f : fields) EXPECT_NE(t->FindField(f), nullptr) << f;
    }
    // The common base is registered too, but marked abstract.
    const TypeInfo* base = TypeRegistry::Get().Find("Collider2D");
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->isAbstract);
}

TEST_F(PhysicsReflection, FieldsReadFromContentAndCopyOnInstantiate) {
    GameObject* g = MakeObject("Template");
    auto* box = static_cast<BoxCollider2D*>(g->AddComponent("BoxCollider2D"));
    // Adding by name gives a pointer that must be cast down. A null result stays null through
    // static_cast, so the asserts below still catch an unknown type.
    auto* rb = static_cast<Rigidbody2D*>(g->AddComponent("Rigidbody2D"));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(rb, nullptr);
    ReadContext none;
    ReadObjectFields(*box, nlohmann::json::parse(R"({"size": [2, 3], "offset": [0.5, 0], "isTrigger": true})"), none);
    ReadObjectFields(*rb, nlohmann::json::parse(
                              R"({"bodyType": 1, "velocity": [1, 2], "drag": 0.5, "gravityScale": 0,
                                  "mass": 4, "constraints": 5})"),
                     none);
    EXPECT_EQ(box->size, Vector2(2, 3));
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
    // The 5 in the JSON is binary 101: the X and rotation flags are set and the Y flag between
    // them is not.
    EXPECT_TRUE(HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionX));
    EXPECT_TRUE(HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezeRotation));
    EXPECT_FALSE(HasConstraint(rb->constraints, RigidbodyConstraints2D::FreezePositionY));

    GameObject* copy = Instantiate(*g);
    auto* box2 = copy->GetComponent<BoxCollider2D>();
    auto* rb2 = copy->GetComponent<Rigidbody2D>();
    EXPECT_EQ(box2->size, Vector2(2, 3));
    EXPECT_EQ(box2->offset, Vector2(0.5f, 0));
    EXPECT_TRUE(box2->isTrigger);
    EXPECT_EQ(rb2->velocity, Vector2(1, 2));
    EXPECT_EQ(rb2->mass, 4.0f);
    EXPECT_EQ(rb2->drag, 0.5f);
    EXPECT_EQ(rb2->gravityScale, 0.0f);
    // The copied box must belong to the copy's own body, not to the one on the template.
    EXPECT_EQ(box2->attachedRigidbody(), rb2);

    auto* poly = g->AddComponent<PolygonCollider2D>();
    poly->points = {{0, 0}, {1, 0}, {0, 1}};
    // The points field holds only the first path, so this second one shows whether further paths
    // are copied too: 3 points and 2 paths are expected.
    poly->SetPath(1, {{3, 0}, {4, 0}, {3, 1}});
    auto* circle = g->AddComponent<CircleCollider2D>();
    circle->radius = 2.5f;
    GameObject* copy2 = Instantiate(*g);
    EXPECT_EQ(copy2->GetComponent<PolygonCollider2D>()->points.size(), 3u);
    EXPECT_EQ(copy2->GetComponent<PolygonCollider2D>()->pathCount(), 2);
    EXPECT_EQ(copy2->GetComponent<CircleCollider2D>()->radius, 2.5f);
}

}  // namespace
