#pragma once
#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

struct StoryItemToSpawn;

// Places the current stage's story props for the current story step, once, then switches
// its own object off.
class StoryObjectSpawner : public eng::Behaviour {
public:
    void Start() override;

    static void Reflect(eng::TypeBuilder<StoryObjectSpawner>& b);

private:
    void SpawnStoryObject(const StoryItemToSpawn& item);
};

}  // namespace game
