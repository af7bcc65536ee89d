/*
 * Registers the maskable flag and the type's Graphic base with reflection.
 */
#include "engine/ui/MaskableGraphic.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

void MaskableGraphic::Reflect(TypeBuilder<MaskableGraphic>& t) { t.Field("maskable", &MaskableGraphic::maskable); }

ENG_REGISTER(MaskableGraphic, Graphic)

}  // namespace eng
