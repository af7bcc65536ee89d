#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The row of status icons under a fighter's bars, keyed by name. The drawing of the
// icons comes with the player status HUD.
class StatusEffectUIHolder : public eng::Behaviour {
public:
    // A name already shown keeps its first icon.
    void AddStatus(const std::string& statusName, eng::Sprite* icon);
    void RemoveStatus(const std::string& statusName);
    bool HasStatus(const std::string& statusName) const;
    int StatusCount() const { return static_cast<int>(_statusList.size()); }

    static void Reflect(eng::TypeBuilder<StatusEffectUIHolder>& t);

private:
    std::vector<std::pair<std::string, eng::Ref<eng::Sprite>>> _statusList;
};

}  // namespace game
