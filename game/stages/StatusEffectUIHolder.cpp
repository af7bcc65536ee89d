#include "game/stages/StatusEffectUIHolder.h"

#include <algorithm>

#include "engine/reflect/TypeBuilder.h"

namespace game {

void StatusEffectUIHolder::AddStatus(const std::string& statusName, eng::Sprite* icon) {
    if (HasStatus(statusName)) return;
    _statusList.emplace_back(statusName, eng::Ref<eng::Sprite>(icon));
}

void StatusEffectUIHolder::RemoveStatus(const std::string& statusName) {
    std::erase_if(_statusList, [&](const auto& entry) { return entry.first == statusName; });
}

bool StatusEffectUIHolder::HasStatus(const std::string& statusName) const {
    return std::any_of(_statusList.begin(), _statusList.end(),
                       [&](const auto& entry) { return entry.first == statusName; });
}

void StatusEffectUIHolder::Reflect(eng::TypeBuilder<StatusEffectUIHolder>&) {}

ENG_REGISTER(StatusEffectUIHolder, eng::Behaviour)

}  // namespace game
