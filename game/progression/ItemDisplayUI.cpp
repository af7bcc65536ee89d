/*
 * Fills the widget from the values passed in and asks the entity database for the item's kind,
 * which decides the rarity frame and whether the level joins the name. Without a database the
 * frame stays as it is, while icon, amount and name are still set.
 */
#include "game/progression/ItemDisplayUI.h"

#include "game/core/EntityDatabase.h"

namespace game {

void ItemDisplayUI::SetItem(eng::Sprite* icon, const std::string& itemName, int amount, int level,
                            int itemUniqueId) {
    if (IconImage) {
        // A null icon hides the image, so no empty rectangle is drawn in its place.
        IconImage->SetEnabled(icon != nullptr);
        IconImage->SetSprite(icon);
    }
    UpdateAmount(amount);

    EntityDatabase* database = EntityDatabase::TryGetInstance();
    const bool known = database && database->HasItemData(itemUniqueId);
    // Others is only a placeholder for an unknown item; the name below tests known first, so such
    // an item still shows its level.
    const CollectibleType kind = known ? database->GetItemType(itemUniqueId) : CollectibleType::Others;
    if (IconHolder && database) {
        if (itemUniqueId < 0) {
            IconHolder->SetSprite(database->ItemDefaultSprite.get());
        } else if (known) {
            // No tier (or a tier of 0) leaves the frame the widget has.
            if (eng::Sprite* frame = database->GetRarityFrame(database->GetRarityTier(kind, level))) {
                IconHolder->SetSprite(frame);
            }
        }
    }
    if (ItemNameText) {
        // A rune "Ember" at level 0 reads "Ember Lv. 0"; a known item of an unleveled kind reads
        // just its name.
        const bool leveled = !known || kind == CollectibleType::Familiar || kind == CollectibleType::Rune;
        ItemNameText->SetText(level >= 0 && leveled ? itemName + " Lv. " + std::to_string(level) : itemName);
    }
}

void ItemDisplayUI::UpdateAmount(int amount) {
    if (AmountText) AmountText->SetText(std::to_string(amount));
}

void ItemDisplayUI::Reflect(eng::TypeBuilder<ItemDisplayUI>& t) {
    t.Field("IconHolder", &ItemDisplayUI::IconHolder)
        .Field("IconImage", &ItemDisplayUI::IconImage)
        .Field("ItemNameText", &ItemDisplayUI::ItemNameText)
        .Field("AmountText", &ItemDisplayUI::AmountText);
}

ENG_REGISTER(ItemDisplayUI, eng::Behaviour)

}  // namespace game
