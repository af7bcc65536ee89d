#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// On a golem: while its animation marks it as moving, an ice trap drops at a marked point
// every SpawnInterval seconds, the first on the first moving frame.
class GolemIceSpawner : public eng::Behaviour {
public:
    bool IsMoving = false;
    float SpawnInterval = 2.0f;
    eng::Ref<eng::Transform> SpawnTransform;
    eng::Ref<eng::GameObject> TrapPrefab;

    void OnEnable() override { _spawnTimer = SpawnInterval; }
    void Update() override;
    void ChangeState(bool move) { IsMoving = move; }

    static void Reflect(eng::TypeBuilder<GolemIceSpawner>& t);

private:
    float _spawnTimer = 0.0f;
};

}  // namespace game
