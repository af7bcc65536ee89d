#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

struct SpawnerData;

// May put one wild familiar into the stage: draws one of the stage's wild familiars by
// weight at the start, then spawns it once its round becomes the active one.
class FamiliarSpawner : public eng::Behaviour {
public:
    int SpawnRoundId = -1;

    void Start() override;
    // Waits for the round, spawns once, then switches itself off.
    void Update() override;

    // The entry a roll r (1 to the entry count × 100, inclusive) selects by running sums
    // of the weights; -1 when the sums never reach r.
    static int IndexForRoll(const SpawnerData& data, int r);

    bool SpawnFamiliar() const { return _spawnFamiliar; }
    eng::GameObject* FamiliarPrefab() const { return _familiarPrefab.get(); }

    static void Reflect(eng::TypeBuilder<FamiliarSpawner>& t);

private:
    void Draw();
    // The template from the stage's wild-familiar bundle; a bundle loaded here is unloaded
    // again, one loaded by someone else is left as it was.
    eng::GameObject* LoadTemplate(const std::string& bundleName, const std::string& templateName);

    eng::Ref<eng::GameObject> _familiarPrefab;
    bool _spawnFamiliar = false;
};

}  // namespace game
