#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerData.h"

namespace game {

// A label that keeps showing how many units of one item (at one level) the player owns.
class OwnAmount : public eng::Behaviour {
public:
    eng::Ref<eng::Text> OwnAmountText;
    bool ShowGeneralItemOnly = true;  // runes and Radoro Vud show no amount

    int UniqueId() const { return _uniqueId; }
    void SetUniqueId(int value) { _uniqueId = value; }
    int Level() const { return _level; }
    void SetLevel(int value) { _level = value; }

    void OnEnable() override;
    void OnDisable() override;

    void SetItem(int uniqueId, int level);
    // Slots of that id and level; for a material, the save's counter of that grade.
    void UpdateAmount();
    void OnDataUpdate(PlayerData& data);

    static void Reflect(eng::TypeBuilder<OwnAmount>& t);

private:
    int _uniqueId = -1;
    int _level = 1;
};

}  // namespace game
