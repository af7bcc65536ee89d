#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The battle HUD's enemy names: the boss's name on the boss bar and the floating name labels
// of the other enemies. For now it keeps the boss name and the registered labels; laying the
// labels out comes with the enemy health bars.
class UIEnemyName : public Singleton<UIEnemyName> {
public:
    eng::Ref<eng::Text> BossNameText;

    // An empty name clears the boss bar's name.
    void UpdateBossName(const std::string& bossName);
    // The label goes under this HUD's object.
    void AddEnemy(eng::GameObject* label);
    void RemoveEnemy(eng::GameObject* label);

    const std::string& BossName() const { return _bossName; }
    size_t LabelCount() const { return _labels.size(); }

    static void Reflect(eng::TypeBuilder<UIEnemyName>& t);

private:
    std::string _bossName;
    std::vector<eng::Ref<eng::GameObject>> _labels;
};

}  // namespace game
