#include "game/stages/UIEnemyName.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

void UIEnemyName::UpdateBossName(const std::string& bossName) {
    _bossName = bossName;
    if (BossNameText) BossNameText->SetText(bossName);
}

void UIEnemyName::AddEnemy(eng::GameObject* label) {
    if (!label) return;
    std::erase_if(_labels, [label](const eng::Ref<eng::GameObject>& l) { return !l || l.get() == label; });
    _labels.emplace_back(label);
    label->transform().SetParent(&transform(), false);
}

void UIEnemyName::RemoveEnemy(eng::GameObject* label) {
    std::erase_if(_labels, [label](const eng::Ref<eng::GameObject>& l) { return !l || l.get() == label; });
}

void UIEnemyName::Reflect(eng::TypeBuilder<UIEnemyName>& t) { t.Field("BossNameText", &UIEnemyName::BossNameText); }

ENG_REGISTER(UIEnemyName, eng::Behaviour)

}  // namespace game
