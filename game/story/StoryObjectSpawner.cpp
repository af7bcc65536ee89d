/*
 * Spawns the props that the current stage lists for the current story step, then deactivates its
 * own object. Start filters the stage's list by StoryId and hands each match to SpawnStoryObject,
 * which finds a position on the floor of the item's round and takes the template from an asset
 * bundle. An item with a bad round or template is logged and skipped, so the others still appear.
 */
#include "game/story/StoryObjectSpawner.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/Pool.h"
#include "game/characters/WalkableFloor.h"
#include "game/core/AssetBundleHandler.h"
#include "game/core/PointTools.h"
#include "game/stages/LevelManager.h"
#include "game/story/StoryProgress.h"

namespace game {

void StoryObjectSpawner::Start() {
    const LevelManager* level = LevelManager::TryGetInstance();
    const StageData* stage = level ? level->Stage.get() : nullptr;
    if (stage && !stage->StoryObjectList.empty()) {
        const int p = StoryProgress::Current();
        for (const StoryItemToSpawn& item : stage->StoryObjectList) {
            if (item.StoryId == p) SpawnStoryObject(item);
        }
    }
    // Reached with no level, stage or matching item as well, so the object goes inactive in each
    // case.
    gameObject().SetActive(false);
}

void StoryObjectSpawner::SpawnStoryObject(const StoryItemToSpawn& item) {
    AssetBundleHandler* bundles = AssetBundleHandler::Instance();
    if (!bundles) return;
    // Several props share a bundle: it is loaded once.
    if (!bundles->BundleContain(item.BundleName, item.ObjectName)) bundles->LoadBundle(item.BundleName);
    const WalkableFloor* floor = WalkableFloor::TryGetInstance();
    // Without a floor object the count is 0, so the range test below fails before floor is
    // dereferenced.
    const int floors = floor ? static_cast<int>(floor->FloorList.size()) : 0;
    if (item.RoundId < 0 || item.RoundId >= floors || !floor->FloorList[item.RoundId]) {
        eng::Log::Warning("StoryObjectSpawner: story prop \"" + item.ObjectName + "\" names round " +
                          std::to_string(item.RoundId) + ", which the stage's " + std::to_string(floors) +
                          " floors do not have; it is skipped. Fix its RoundId.");
        return;
    }
    const eng::Bounds area = floor->FloorList[item.RoundId]->WalkableArea;
    eng::Vector3 position = area.center + item.RelativePosToCenterRound;
    // A random position replaces the relative offset instead of adding to it. The second argument
    // is half the size: an area 10 wide passes 5.
    if (item.RandomPos) position = PointTools::GetRandomPosInsideSquare(area.center, area.size() * 0.5f);
    const eng::GameObject* tmpl = bundles->LoadFromBundle<eng::GameObject>(item.BundleName, item.ObjectName);
    if (!tmpl) {
        eng::Log::Warning("StoryObjectSpawner: bundle \"" + item.BundleName + "\" has no template \"" +
                          item.ObjectName + "\"; the story prop is skipped. Fix its BundleName or ObjectName.");
        return;
    }
    eng::Pool::Spawn(*tmpl, position, eng::Quaternion::identity());
}

void StoryObjectSpawner::Reflect(eng::TypeBuilder<StoryObjectSpawner>&) {}

ENG_REGISTER(StoryObjectSpawner, eng::Behaviour)

}  // namespace game
