#pragma once
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// The general item widget: rarity frame, icon, name and amount. Every part may be absent.
class ItemDisplayUI : public eng::Behaviour {
public:
    eng::Ref<eng::Image> IconHolder;
    eng::Ref<eng::Image> IconImage;
    eng::Ref<eng::Text> ItemNameText;
    eng::Ref<eng::Text> AmountText;

    // A unique id below 0 shows the empty frame; a level below 0 is not shown.
    void SetItem(eng::Sprite* icon, const std::string& itemName, int amount, int level, int itemUniqueId);
    void UpdateAmount(int amount);

    static void Reflect(eng::TypeBuilder<ItemDisplayUI>& t);
};

}  // namespace game
