#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Boulder;

// A stage trap releasing boulders in batches from random points of its box, all rolling left.
class BoulderSpawner : public eng::Behaviour {
public:
    eng::Ref<eng::GameObject> BoulderPrefab;
    int SpawnPerBatch = 2;
    float DelayInBatch = 0.5f;
    float SpawnInterval = 2.0f;
    eng::Color GizmosColor = eng::Color::white();  // editor drawing only
    eng::Bounds SpawnerShape;                      // centred on the spawner when enabled

    void OnEnable() override;
    void Update() override;

    Boulder* LastBoulder() const { return _tempBoulder.get(); }
    int SpawnCounter() const { return _spawnCounter; }

    static void Reflect(eng::TypeBuilder<BoulderSpawner>& t);

private:
    float _spawnTimer = 0.0f;
    float _delayTimer = 0.0f;
    int _spawnCounter = 0;
    eng::Ref<Boulder> _tempBoulder;
};

}  // namespace game
