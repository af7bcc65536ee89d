#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/ItemSlot.h"

namespace game {

// One item button of an inventory grid. Its click goes to whichever screen is present:
// the equipment screen or the Radoro Vud upgrader.
class InventorySlot : public eng::Behaviour {
public:
    eng::Ref<eng::Image> Icon;
    eng::Ref<eng::GameObject> EquippedIndicator;
    ItemSlot Content;

    void Awake() override;
    void OnDestroy() override;

    // Binds the button to a slot. A pooled button is initialised again for each use: the
    // click actions of its earlier slot are removed first, so a click reaches one slot.
    void InitializeSlot(const ItemSlot& slot);
    void PlayClickSound();

    static void Reflect(eng::TypeBuilder<InventorySlot>& t);

private:
    void RemoveClickActions();

    eng::Ref<eng::Button> _slotButton;
    std::vector<eng::EventList<>::Connection> _clickActions;
};

}  // namespace game
