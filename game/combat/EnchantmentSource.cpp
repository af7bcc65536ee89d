#include "game/combat/EnchantmentSource.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void EnchantmentSource::Reflect(eng::TypeBuilder<EnchantmentSource>& t) {
    t.Field("EnchantType", &EnchantmentSource::EnchantType);
}

ENG_REGISTER(EnchantmentSource, eng::Behaviour)

}  // namespace game
