/*
 * Switches its object off on enable unless the save holds the key item. Without a data manager
 * ownership cannot be shown, so the object is hidden too.
 */
#include "game/stages/KeyItemLock.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/core/DataManager.h"

namespace game {

void KeyItemLock::OnEnable() {
    DataManager* data = DataManager::TryGetInstance();
    if (data && data->ActivePlayerData.GetItemOwn(KeyItemUniqueId, 1) > 0) return;
    gameObject().SetActive(false);
}

void KeyItemLock::Reflect(eng::TypeBuilder<KeyItemLock>& t) { t.Field("KeyItemUniqueId", &KeyItemLock::KeyItemUniqueId); }

ENG_REGISTER(KeyItemLock, eng::Behaviour)

}  // namespace game
