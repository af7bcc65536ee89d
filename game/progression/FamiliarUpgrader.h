#pragma once
#include "engine/reflect/TypeBuilder.h"
#include "game/core/Singleton.h"

namespace game {

// The Radoro Vud upgrade screen's controller. Here: the grid selection its item buttons
// report.
class FamiliarUpgrader : public Singleton<FamiliarUpgrader> {
public:
    int SelectedFamiliarId = -1;  // slot id the grid selection marks; -1 for none

    // A grid button was pressed; negative slot ids are ignored.
    void SelectFamiliar(int slotId);

    static void Reflect(eng::TypeBuilder<FamiliarUpgrader>& t);
};

}  // namespace game
