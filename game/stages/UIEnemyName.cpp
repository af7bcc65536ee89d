/*
 * Keeps the list of enemy name tags and the boss's name, and switches the canvas that carries the
 * tags. Tags come in through AddEnemy and go out through RemoveEnemy; both also purge entries
 * whose object is gone. LateUpdate compares the canvas with the level's ultimate lock and changes
 * it only when the two disagree.
 */
#include "game/stages/UIEnemyName.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/stages/LevelManager.h"

namespace game {

void UIEnemyName::LateUpdate() {
    if (!NameCanvas) return;
    // Without a stage run nothing holds the battle.
    LevelManager* level = LevelManager::TryGetInstance();
    const bool locked = level && level->LockUltimate;
    if (locked && NameCanvas->enabled()) {
        NameCanvas->SetEnabled(false);
    } else if (!locked && !NameCanvas->enabled()) {
        NameCanvas->SetEnabled(true);
    }
}

void UIEnemyName::UpdateBossName(const std::string& bossName) {
    // Stored even without a text widget, so BossName() still answers.
    _bossName = bossName;
    if (BossNameText) BossNameText->SetText(bossName);
}

void UIEnemyName::AddEnemy(eng::GameObject* tag) {
    // Purged before the duplicate check, so dead entries do not inflate LabelCount().
    std::erase_if(ActiveEnemyNameList, [](const eng::Ref<eng::GameObject>& listed) { return !listed; });
    if (!tag || Listed(tag)) return;
    ActiveEnemyNameList.emplace_back(tag);
    eng::Transform& parent = NameCanvas ? NameCanvas->transform() : transform();
    tag->transform().SetParent(&parent, false);
}

void UIEnemyName::RemoveEnemy(eng::GameObject* tag) {
    // A null tag matches only dead entries, so such a call just purges.
    std::erase_if(ActiveEnemyNameList,
                  [tag](const eng::Ref<eng::GameObject>& listed) { return !listed || listed.get() == tag; });
}

bool UIEnemyName::Listed(const eng::GameObject* tag) const {
    return std::any_of(ActiveEnemyNameList.begin(), ActiveEnemyNameList.end(),
                       [tag](const eng::Ref<eng::GameObject>& listed) { return listed.get() == tag; });
}

void UIEnemyName::Reflect(eng::TypeBuilder<UIEnemyName>& t) {
    t.Field("NameCanvas", &UIEnemyName::NameCanvas).Field("BossNameText", &UIEnemyName::BossNameText);
}

ENG_REGISTER(UIEnemyName, eng::Behaviour)

}  // namespace game
