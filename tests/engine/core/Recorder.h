/*
 * Collects life-cycle calls as "tag.Step" strings in one process-wide vector, so that a test can
 * compare the order of calls across objects; AddTagged hands the tag over through a second static,
 * which the constructor empties.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"

// Test components that write their life-cycle steps into one shared journal.
namespace enginetest {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

// The tag a new Recorder takes, so Awake already logs under it.
inline std::string& NextTag() {
    static std::string t;
    return t;
}

class Recorder : public eng::Behaviour {
public:
    // The initialiser reads the pending tag before the body clears it, so a tag serves one object:
    // after AddTagged(g, "A"), a Recorder added without a tag is "R" again.
    Recorder() : tagName(NextTag().empty() ? "R" : NextTag()) { NextTag().clear(); }
    std::string tagName;
    void Awake() override { Journal().push_back(tagName + ".Awake"); }
    void OnEnable() override { Journal().push_back(tagName + ".OnEnable"); }
    void Start() override { Journal().push_back(tagName + ".Start"); }
    void Update() override { Journal().push_back(tagName + ".Update"); }
    void LateUpdate() override { Journal().push_back(tagName + ".LateUpdate"); }
    void OnDisable() override { Journal().push_back(tagName + ".OnDisable"); }
    void OnDestroy() override { Journal().push_back(tagName + ".OnDestroy"); }
    static void Reflect(eng::TypeBuilder<Recorder>& t) { t.Field("tagName", &Recorder::tagName); }
};

template <class T = Recorder>
T* AddTagged(eng::GameObject* g, const std::string& tag) {
    NextTag() = tag;
    return g->AddComponent<T>();
}

class Recorder2 : public Recorder {};

}  // namespace enginetest
