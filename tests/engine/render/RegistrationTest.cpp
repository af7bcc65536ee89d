/*
 * Checks that the audio, camera and render types are known to the type registry, that their fields
 * can be filled from JSON, and that cloning an object carries their settings along. The steps
 * follow the way of authored data: a type is found by name, a component is added, ReadObjectFields
 * fills its members, and Instantiate copies the result. The JSON keys used here are the names that
 * authored files depend on, so renaming a registered field breaks them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/reflect/Serialize.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/CameraConfiner.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

using Registration = eng::testing::RuntimeFixture;

TEST_F(Registration, EveryComponentCanBeAddedByName) {
    const char* names[] = {"AudioSource", "AudioListener", "Camera",        "VirtualCamera",
                           "ClearShot",   "CameraBrain",   "CameraNoise",   "CameraConfiner",
                           "CameraExtension", "LineRenderer", "ParticleSystem"};
    // A single object takes all eleven components, so none of them may refuse to sit beside the
    // others.
    GameObject* g = MakeObject("Holder");
    for (const char* name : names) {
        const TypeInfo* t = TypeRegistry::Get().Find(name);
        // An assertion rather than an expectation, since the next line reads through the pointer.
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(t->isComponent) << name;
        EXPECT_NE(g->AddComponent(name), nullptr) << name;
    }
    const TypeInfo* base = TypeRegistry::Get().Find("VirtualCameraBase");
    ASSERT_NE(base, nullptr);
    // The base is registered so that it can be found, but marked abstract; it is left out of the
    // list of addable names.
    EXPECT_TRUE(base->isAbstract);
    for (const char* asset : {"AudioClip", "RenderTexture"}) {
        const TypeInfo* t = TypeRegistry::Get().Find(asset);
        ASSERT_NE(t, nullptr) << asset;
        // Assets are not added to an object, so what they need is a function that creates one.
        EXPECT_TRUE(t->createObject) << asset;
    }
}

TEST_F(Registration, AuthoredFieldsReadIntoTheComponents) {
    ReadContext ctx;
    GameObject* g = MakeObject("Authored");

    auto* source = g->AddComponent<AudioSource>();
    // Enums are written as numbers: rolloffMode 1 must come out as Linear. Renumbering the enum
    // would change the meaning of authored data.
    ReadObjectFields(*source, nlohmann::json::parse(R"({"volume": 0.5, "loop": true, "spatialBlend": 1,
        "rolloffMode": 1, "minDistance": 4, "maxDistance": 12, "playOnAwake": false})"), ctx);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->rolloffMode, AudioRolloffMode::Linear);
    EXPECT_FLOAT_EQ(source->minDistance, 4.0f);
    EXPECT_FLOAT_EQ(source->maxDistance, 12.0f);
    EXPECT_FALSE(source->playOnAwake);

    auto* vcam = g->AddComponent<VirtualCamera>();
    // A nested object fills a member struct, so lens sets its size without replacing the
    // component's other fields, and a vector is a list of its parts.
    ReadObjectFields(*vcam, nlohmann::json::parse(R"({"priority": 20, "lens": {"orthographicSize": 3},
        "followOffset": [0, 1, -10]})"), ctx);
    EXPECT_EQ(vcam->priority, 20);
    EXPECT_FLOAT_EQ(vcam->lens.orthographicSize, 3.0f);
    EXPECT_EQ(vcam->followOffset, Vector3(0.0f, 1.0f, -10.0f));

    auto* confiner = g->AddComponent<CameraConfiner>();
    ReadObjectFields(*confiner, nlohmann::json::parse(R"({"points": [[0, 0], [4, 0], [4, 3]],
        "confineScreenEdges": false})"), ctx);
    ASSERT_EQ(confiner->points.size(), 3u);
    EXPECT_EQ(confiner->points[2], Vector2(4.0f, 3.0f));
    EXPECT_FALSE(confiner->confineScreenEdges);

    auto* ps = g->AddComponent<ParticleSystem>();
    // Nesting goes deeper here: modules are objects, bursts a list of objects, and a curve a list
    // of [time, value] keys. The keys [0, 1] and [1, 0] make the size reach 0 at time 1. A
    // stopAction of 3 means Callback.
    ReadObjectFields(*ps, nlohmann::json::parse(R"({"main": {"duration": 2, "loop": false, "stopAction": 3,
        "startColor": [1, 0, 0, 1]}, "emission": {"rateOverTime": 0, "bursts": [{"time": 0.5, "count": 3}]},
        "sizeOverLifetime": {"enabled": true, "size": [[0, 1], [1, 0]]}})"), ctx);
    EXPECT_FLOAT_EQ(ps->main.duration, 2.0f);
    EXPECT_FALSE(ps->main.loop);
    EXPECT_EQ(ps->main.stopAction, ParticleSystemStopAction::Callback);
    EXPECT_EQ(ps->main.startColor, Color::red());
    EXPECT_FLOAT_EQ(ps->main.startLifetime, 5.0f);  // missing keys keep their defaults
    EXPECT_FLOAT_EQ(ps->emission.rateOverTime, 0.0f);
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->emission.bursts[0].count, 3);
    EXPECT_TRUE(ps->sizeOverLifetime.enabled);
    EXPECT_FLOAT_EQ(ps->sizeOverLifetime.size.Evaluate(1.0f), 0.0f);

    auto* line = g->AddComponent<LineRenderer>();
    // The list sets the number of points too; no count is given beside it.
    ReadObjectFields(*line, nlohmann::json::parse(R"({"positions": [[1, 2, 0], [3, 4, 0]], "loop": true,
        "startWidth": 0.5, "endColor": [0, 0, 1, 0.5]})"), ctx);
    ASSERT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_TRUE(line->loop);
    EXPECT_FLOAT_EQ(line->startWidth, 0.5f);
    EXPECT_EQ(line->endColor, Color(0.0f, 0.0f, 1.0f, 0.5f));

    auto* noise = g->AddComponent<CameraNoise>();
    // A zero in the data is a value like any other, not a sign that the field is missing.
    ReadObjectFields(*noise, nlohmann::json::parse(R"({"amplitudeGain": 0, "frequencyGain": 0})"), ctx);
    EXPECT_FLOAT_EQ(noise->amplitudeGain, 0.0f);
    EXPECT_FLOAT_EQ(noise->frequencyGain, 0.0f);
}

TEST_F(Registration, InstantiateCopiesTheModulesAndSettings) {
    GameObject* g = MakeObject("Template");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->main.duration = 0.75f;
    ps->emission.bursts = {{0.25f, 7}};
    auto* source = g->AddComponent<AudioSource>();
    // The clip is a local, and the sources only refer to it. Both let go of it at the end of the
    // test, before it is destroyed.
    AudioClip clip("Hit", 0.3f);
    source->SetClip(&clip);
    source->pitch = 1.5f;
    GameObject* copy = Instantiate(*g);
    auto* ps2 = copy->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(ps2->main.duration, 0.75f);
    ASSERT_EQ(ps2->emission.bursts.size(), 1u);
    EXPECT_EQ(ps2->emission.bursts[0].count, 7);
    auto* source2 = copy->GetComponent<AudioSource>();
    // The copy shares the very same clip: a reference to an asset is kept, not cloned, while
    // bursts and plain values arrive as the copy's own.
    EXPECT_EQ(source2->clip().get(), &clip);
    EXPECT_FLOAT_EQ(source2->pitch, 1.5f);
    source2->SetClip(nullptr);
    source->SetClip(nullptr);
}

}  // namespace
