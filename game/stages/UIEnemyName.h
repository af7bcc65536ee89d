#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The enemies' names: the boss's on the HUD and the floating name tags of the others,
// which live under NameCanvas. The tags are hidden while an ultimate holds the battle.
class UIEnemyName : public Singleton<UIEnemyName> {
public:
    std::vector<eng::Ref<eng::GameObject>> ActiveEnemyNameList;
    eng::Ref<eng::Canvas> NameCanvas;
    eng::Ref<eng::Text> BossNameText;

    void LateUpdate() override;

    // An empty name clears the boss name.
    void UpdateBossName(const std::string& bossName);
    // Lists the tag once and puts it under NameCanvas (under this object without one).
    void AddEnemy(eng::GameObject* tag);
    // Unlists it; the enemy gives the tag back to the pool itself.
    void RemoveEnemy(eng::GameObject* tag);

    const std::string& BossName() const { return _bossName; }
    size_t LabelCount() const { return ActiveEnemyNameList.size(); }

    static void Reflect(eng::TypeBuilder<UIEnemyName>& t);

private:
    bool Listed(const eng::GameObject* tag) const;

    std::string _bossName;
};

}  // namespace game
