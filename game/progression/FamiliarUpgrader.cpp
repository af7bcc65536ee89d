#include "game/progression/FamiliarUpgrader.h"

namespace game {

void FamiliarUpgrader::SelectFamiliar(int slotId) {
    if (slotId < 0) return;
    SelectedFamiliarId = slotId;
}

void FamiliarUpgrader::Reflect(eng::TypeBuilder<FamiliarUpgrader>& t) {
    t.Field("SelectedFamiliarId", &FamiliarUpgrader::SelectedFamiliarId)
        .Method("SelectFamiliar", &FamiliarUpgrader::SelectFamiliar);
}

ENG_REGISTER(FamiliarUpgrader, eng::Behaviour)

}  // namespace game
