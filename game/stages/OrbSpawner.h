#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Scatters the stage's element orbs over the rounds once at the start, then switches off.
class OrbSpawner : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> WindOrbPrefab;
    eng::Ref<eng::GameObject> EarthOrbPrefab;
    eng::Ref<eng::GameObject> FireOrbPrefab;
    eng::Ref<eng::GameObject> IceOrbPrefab;
    eng::Ref<eng::GameObject> LightOrbPrefab;
    eng::Ref<eng::GameObject> DarkOrbPrefab;

    void Start() override;

    static void Reflect(eng::TypeBuilder<OrbSpawner>& t);
};

}  // namespace game
