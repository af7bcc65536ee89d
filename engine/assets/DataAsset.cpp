/*
 * Registers DataAsset as an Object type, without reflected fields.
 */
#include "engine/assets/DataAsset.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

ENG_REGISTER(DataAsset, Object)

}  // namespace eng
