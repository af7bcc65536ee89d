/*
 * Declares a small display component that holds two widget references and is filled by a single
 * call; it keeps no copy of the values shown.
 */
#pragma once
#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// A plain icon with an amount.
class ItemUI : public eng::Behaviour {
public:
    eng::Ref<eng::Image> ItemIcon;
    eng::Ref<eng::Text> AmountText;

    void CreateItem(eng::Sprite* icon, int amount);

    static void Reflect(eng::TypeBuilder<ItemUI>& t);
};

}  // namespace game
