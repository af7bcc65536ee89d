#include "game/stages/Environment.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void Environment::UpdateRound(int round, bool activate) {
    if (round < 0 || static_cast<size_t>(round) >= _enviRoundList.size()) return;
    if (eng::GameObject* area = _enviRoundList[static_cast<size_t>(round)].get()) area->SetActive(activate);
}

void Environment::UpdateAllRound(bool activate) {
    for (const eng::Ref<eng::GameObject>& area : _enviRoundList) {
        if (area) area->SetActive(activate);
    }
}

void Environment::UpdateEnviBorder(int round, bool activate) { _borderChanges.push_back({round, activate}); }

void Environment::UpdateAllEnviBorder(bool activate) { _borderChanges.push_back({-1, activate}); }

void Environment::Reflect(eng::TypeBuilder<Environment>& t) { t.Field("_enviRoundList", &Environment::_enviRoundList); }

ENG_REGISTER(Environment, eng::Behaviour)

}  // namespace game
