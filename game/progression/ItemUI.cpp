/*
 * Puts one sprite and one number on screen, skipping whichever widget is not set, and registers
 * the component with its two references.
 */
#include "game/progression/ItemUI.h"

#include <string>

namespace game {

void ItemUI::CreateItem(eng::Sprite* icon, int amount) {
    if (ItemIcon) ItemIcon->SetSprite(icon);
    if (AmountText) AmountText->SetText(std::to_string(amount));
}

void ItemUI::Reflect(eng::TypeBuilder<ItemUI>& t) {
    t.Field("ItemIcon", &ItemUI::ItemIcon).Field("AmountText", &ItemUI::AmountText);
}

ENG_REGISTER(ItemUI, eng::Behaviour)

}  // namespace game
