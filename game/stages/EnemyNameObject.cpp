/*
 * Ties the name display to the time the enemy is enabled. OnEnable takes a label from the pool and
 * enters it with UIEnemyName, LateUpdate moves it, and OnDisable takes it off the list and returns
 * it. A boss has no label and just sets and clears the shared boss name.
 */
#include "game/stages/EnemyNameObject.h"

#include "engine/core/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/stages/GeneralObjectManager.h"
#include "game/stages/UIEnemyName.h"

namespace game {

void EnemyNameObject::OnEnable() {
    if (IsBoss) {
        if (UIEnemyName* names = UIEnemyName::TryGetInstance()) names->UpdateBossName(EnemyName);
        return;
    }
    GeneralObjectManager* shared = GeneralObjectManager::TryGetInstance();
    UIEnemyName* names = UIEnemyName::TryGetInstance();
    if (shared && names && shared->EnemyNamePrefab) {
        if (eng::GameObject* label = eng::Pool::Spawn(*shared->EnemyNamePrefab, transform().position())) {
            _enemyNameUI = label;
            if (eng::Text* text = label->GetComponentInChildren<eng::Text>()) text->SetText(EnemyName);
            names->AddEnemy(label);
            // Pooled labels are reused, so the scale is set to 1 whatever it was before.
            label->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
        }
    }
    if (!_mainCam) _mainCam = eng::Camera::main();
}

void EnemyNameObject::OnDisable() {
    UIEnemyName* names = UIEnemyName::TryGetInstance();
    if (IsBoss) {
        if (names) names->UpdateBossName("");
        return;
    }
    if (_enemyNameUI && names) {
        // The label leaves the list before it goes back to the pool, so the list does not keep a
        // label that may be handed out again.
        names->RemoveEnemy(_enemyNameUI.get());
        eng::Pool::Despawn(_enemyNameUI.get());
        _enemyNameUI = nullptr;
    }
}

void EnemyNameObject::LateUpdate() {
    if (IsBoss || !_enemyNameUI || !_mainCam) return;
    // The label's position is in screen coordinates, so it has to be worked out anew each frame as
    // the enemy or the camera moves.
    _enemyNameUI->transform().SetPosition(_mainCam->WorldToScreenPoint(transform().position()));
}

void EnemyNameObject::Reflect(eng::TypeBuilder<EnemyNameObject>& t) {
    t.Field("EnemyName", &EnemyNameObject::EnemyName)
        .Field("RelativePos", &EnemyNameObject::RelativePos)
        .Field("IsBoss", &EnemyNameObject::IsBoss);
}

ENG_REGISTER(EnemyNameObject, eng::Behaviour)

}  // namespace game
