/*
 * Registers the extension base type, which reflects no fields itself.
 */
#include "engine/render/CameraExtension.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

void CameraExtension::Reflect(TypeBuilder<CameraExtension>&) {}

ENG_REGISTER(CameraExtension, Behaviour)

}  // namespace eng
