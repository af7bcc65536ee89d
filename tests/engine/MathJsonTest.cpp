/*
 * Pins down how the math types are written to JSON and read back. The tests cover the exact text
 * written, a round trip through that text, the looser forms accepted on reading, and the malformed
 * values that must throw. Writing has one compact form per type, while reading also takes objects,
 * shorter arrays and hex colours. Reading into an existing value changes only the members that are
 * present.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/reflect/MathJson.h"

using nlohmann::json;
using namespace eng;

namespace {
template <class T>
T RoundTrip(const T& value) {
    // Goes through text and not just through a json value, so the printed digits themselves have
    // to carry the float.
    return json::parse(json(value).dump()).get<T>();
}
}  // namespace

TEST(MathJson, WritesCompactFormsWithShortestFloats) {
    EXPECT_EQ(json(Vector2(1.5f, -2)).dump(), "[1.5,-2.0]");
    // Widened to double, 0.1f would print as 0.10000000149011612. The short form must still read
    // back to the same float.
    EXPECT_EQ(json(Vector3(0.1f, 0.2f, 0.3f)).dump(), "[0.1,0.2,0.3]");
    EXPECT_EQ(json(Color(0.1f, 0.5f, 1, 0.25f)).dump(), "[0.1,0.5,1.0,0.25]");
    EXPECT_EQ(json(Color32(1, 2, 3, 4)).dump(), "[1,2,3,4]");
    // Rotations are written as Euler angles in degrees, not as x, y, z, w.
    EXPECT_EQ(json(Quaternion::Euler(0, 0, 90)).dump(), "[0.0,0.0,90.0]");
    EXPECT_EQ(json(Rect(1, 2, 3, 4)).dump(), "[1.0,2.0,3.0,4.0]");
    EXPECT_EQ(json(Bounds({1, 2, 3}, {4, 6, 8})).dump(), R"({"center":[1.0,2.0,3.0],"size":[4.0,6.0,8.0]})");
    const float inf = std::numeric_limits<float>::infinity();
    // JSON has no number for infinity, and the library would write null, so infinite tangents
    // become strings.
    EXPECT_EQ(json(Keyframe(0.5f, 1, inf, -inf)).dump(), R"([0.5,1.0,"inf","-inf"])");
    // A key is written with its time first, while the Gradient constructor takes the time last.
    // The members come out in alphabetical order because json sorts its object keys.
    EXPECT_EQ(json(Gradient()).dump(), R"({"alphaKeys":[[0.0,1.0],[1.0,1.0]],"colorKeys":[[0.0,1.0,1.0,1.0],[1.0,1.0,1.0,1.0]]})");
}

TEST(MathJson, RoundTripsEveryType) {
    EXPECT_EQ(RoundTrip(Vector2(0.1f, -7.25f)), Vector2(0.1f, -7.25f));
    const Vector3 v3 = RoundTrip(Vector3(0.3f, 1e-7f, 12345.678f));
    EXPECT_EQ(v3.x, 0.3f);  // exact, not just close
    EXPECT_EQ(v3.z, 12345.678f);
    EXPECT_EQ(RoundTrip(Vector4(1, 2, 3, 4)), Vector4(1, 2, 3, 4));
    EXPECT_EQ(RoundTrip(Quaternion::Euler(10, 20, 30)), Quaternion::Euler(10, 20, 30));
    EXPECT_EQ(RoundTrip(Color(0.2f, 0.4f, 0.6f, 0.8f)), Color(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ(RoundTrip(Color32(0, 128, 255, 7)), Color32(0, 128, 255, 7));
    EXPECT_EQ(RoundTrip(Rect(-1, 2.5f, 3, 4)), Rect(-1, 2.5f, 3, 4));
    EXPECT_EQ(RoundTrip(Bounds({1, 2, 3}, {4, 5, 6})), Bounds({1, 2, 3}, {4, 5, 6}));
    const float inf = std::numeric_limits<float>::infinity();
    // Infinite tangents mark stepped segments, so losing one on the way would change the shape of
    // the curve.
    const AnimationCurve curve{Keyframe(0, 1, 0, inf), Keyframe(1, 2, -inf, 0.5f), Keyframe(2, 0)};
    EXPECT_EQ(RoundTrip(curve), curve);
    const Gradient g({{Color::red(), 0}, {Color(0, 0.5f, 1), 0.6f}}, {{0.5f, 0.2f}});
    EXPECT_EQ(RoundTrip(g), g);
    const std::vector<Vector2> path{{0, 1}, {2, 3}};
    EXPECT_EQ(RoundTrip(path), path);
    // The ordered document type works the same way.
    EXPECT_EQ(nlohmann::ordered_json(Vector3(1, 2, 3)).get<Vector3>(), Vector3(1, 2, 3));
}

TEST(MathJson, ReadsTheAlternativeForms) {
    EXPECT_EQ(json::parse("[1,2]").get<Vector3>(), Vector3(1, 2, 0));
    EXPECT_EQ(json::parse(R"({"x":1,"z":3})").get<Vector3>(), Vector3(1, 0, 3));  // missing y keeps 0
    // A Vector2 drops the third number, but a Vector3 given four numbers throws, as the malformed
    // cases show.
    EXPECT_EQ(json::parse("[1,2,3]").get<Vector2>(), Vector2(1, 2));
    EXPECT_EQ(json::parse("[1,0,0]").get<Color>(), Color(1, 0, 0, 1));
    EXPECT_EQ(json::parse(R"("#FF8000")").get<Color>(), Color(1, 128 / 255.0f, 0, 1));
    // The fourth hex pair is alpha: 0x80 = 128, so 128 / 255. With six digits alpha is 1.
    EXPECT_EQ(json::parse(R"("#00000080")").get<Color>(), Color(0, 0, 0, 128 / 255.0f));
    EXPECT_EQ(json::parse(R"("#a0B0c0")").get<Color32>(), Color32(0xA0, 0xB0, 0xC0, 255));
    EXPECT_EQ(json::parse("[1,2,3]").get<Color32>(), Color32(1, 2, 3, 255));
    EXPECT_EQ(json::parse("[1,2]").get<Keyframe>(), Keyframe(1, 2, 0, 0));
    EXPECT_EQ(json::parse(R"({"time":1,"value":2,"outTangent":"inf"})").get<Keyframe>().outTangent,
              std::numeric_limits<float>::infinity());
    // An object is taken as raw components: z = w = sin 45 = cos 45 = 0.7071 is a turn of 90
    // degrees about z.
    EXPECT_EQ(json::parse(R"({"x":0,"y":0,"z":0.70710677,"w":0.70710677})").get<Quaternion>(),
              Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(json::parse(R"({"x":1,"y":2,"width":3,"height":4})").get<Rect>(), Rect(1, 2, 3, 4));

    const AnimationCurve bare = json::parse("[[1,10],[0,5]]").get<AnimationCurve>();  // sorted on read
    ASSERT_EQ(bare.length(), 2);
    EXPECT_EQ(bare[0], Keyframe(0, 5));
    EXPECT_EQ(bare.Evaluate(1), 10.0f);

    // Missing members keep what the value already holds.
    Bounds b({1, 1, 1}, {2, 2, 2});
    // get_to fills the existing object, whereas get would start from a default one and lose the
    // centre set above.
    json::parse(R"({"size":[4,4,4]})").get_to(b);
    EXPECT_EQ(b, Bounds({1, 1, 1}, {4, 4, 4}));
    Gradient g;
    // The colour keys stay at their default white, and the single alpha key holds 0.5 at all
    // times.
    json::parse(R"({"alphaKeys":[[0,0.5]]})").get_to(g);
    EXPECT_EQ(g.Evaluate(0.5f), Color(1, 1, 1, 0.5f));
}

TEST(MathJson, MalformedInputThrowsTypeError) {
    struct Case { const char* text; std::function<void(const json&)> read; };
    // The tag is passed only for its type. The returned lambda fits the common std::function
    // whatever type it reads.
    auto as = [](auto tag) { return [](const json& j) { (void)j.get<decltype(tag)>(); }; };
    const Case cases[] = {
        {"[1]", as(Vector2{})},
        {R"("a")", as(Vector2{})},
        {R"([1,"x",3])", as(Vector3{})},
        {"[1,2,3,4]", as(Vector3{})},
        {"[null,1,2]", as(Vector3{})},  // how a NaN component gets written
        {R"({"x":true})", as(Vector3{})},
        {"[1,2,3]", as(Vector4{})},
        {"[1,2]", as(Quaternion{})},
        {R"("#GG0000")", as(Color{})},
        {R"("red")", as(Color{})},
        {"[1,2]", as(Color{})},
        {"[256,0,0]", as(Color32{})},
        {"[1.5,0,0]", as(Color32{})},
        {"[-1,0,0]", as(Color32{})},
        {"null", as(Rect{})},
        {"[1,2]", as(Bounds{})},
        {R"({"center":"x"})", as(Bounds{})},
        {"[1]", as(Keyframe{})},
        {"[0,1,2]", as(Keyframe{})},
        {R"([0,1,"up",0])", as(Keyframe{})},
        {R"({"keys":5})", as(AnimationCurve{})},
        {"[[0,1],[2]]", as(AnimationCurve{})},
        {"[1]", as(Gradient{})},
        {R"({"colorKeys":[[0,1,1]]})", as(Gradient{})},
        {R"({"alphaKeys":5})", as(Gradient{})},
    };
    for (const Case& c : cases) {
        // Parsed outside the expectation: the texts are valid JSON, and it is the conversion that
        // has to throw.
        const json j = json::parse(c.text);
        EXPECT_THROW(c.read(j), json::type_error) << c.text;
    }
}
