/*
 * Components that record what the engine does to them, for tests to compare. One appends a line to
 * a shared journal at its lifecycle calls and notes in Awake which references and objects it could
 * already see; the other counts the calls of its setter. Both list their fields in Reflect, which
 * lets fixture files fill them by name.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

// Components the scene, template and bundle fixtures are written with.
namespace scenetest {

// A static inside an inline function is one object for the whole program, so all source files
// append to the same list. It is never cleared here; that is the tests' task.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// Writes its steps into the journal under its label; notes what it saw in Awake.
class ScnProbe : public eng::Behaviour {
public:
    std::string label = "P";
    std::string lookFor;
    int Count = 0;
    eng::Ref<eng::GameObject> Partner;
    eng::Ref<ScnProbe> Buddy;
    eng::Ref<eng::Transform> Body;
    eng::AssetRef<eng::Sprite> Icon;

    // Results, not input, and therefore left out of Reflect.
    std::string partnerAtAwake;
    bool foundAtAwake = false;

    void Awake() override {
        Journal().push_back(label + ".Awake");
        // The name is copied now, so a reference that resolved only after Awake would leave "null"
        // here.
        partnerAtAwake = Partner ? Partner->name : "null";
        foundAtAwake = !lookFor.empty() && eng::GameObject::Find(lookFor) != nullptr;
    }
    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void Update() override { Journal().push_back(label + ".Update"); }
    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
    void OnApplicationFocus(bool f) override { Journal().push_back(label + (f ? ".Focus" : ".Unfocus")); }
    void OnApplicationPause(bool p) override { Journal().push_back(label + (p ? ".Pause" : ".Resume")); }
    void OnApplicationQuit() override { Journal().push_back(label + ".Quit"); }

    static void Reflect(eng::TypeBuilder<ScnProbe>& t) {
        t.Field("label", &ScnProbe::label)
            .Field("lookFor", &ScnProbe::lookFor)
            .Field("Count", &ScnProbe::Count)
            .Field("Partner", &ScnProbe::Partner)
            .Field("Buddy", &ScnProbe::Buddy)
            .Field("Body", &ScnProbe::Body)
            .Field("Icon", &ScnProbe::Icon);
    }
};

// A reference reached through a setter, as engine components with side effects have.
class ScnLinked : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> target() const { return target_; }
    // Counts null values too, so an extra call with an empty reference would show.
    void SetTarget(eng::Ref<eng::GameObject> value) {
        target_ = value;
        ++setCalls;
    }
    int setCalls = 0;

    static void Reflect(eng::TypeBuilder<ScnLinked>& t) {
        t.Property("Target", &ScnLinked::target, &ScnLinked::SetTarget);
    }

private:
    eng::Ref<eng::GameObject> target_;
};

}  // namespace scenetest
