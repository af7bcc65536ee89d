/*
 * Registers the lens values by name with the reflection system, so that a lens can be handled as
 * data.
 */
#include "engine/render/LensSettings.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

void LensSettings::Reflect(TypeBuilder<LensSettings>& t) {
    t.Field("orthographicSize", &LensSettings::orthographicSize)
        .Field("nearClipPlane", &LensSettings::nearClipPlane)
        .Field("farClipPlane", &LensSettings::farClipPlane);
}

ENG_REGISTER_STRUCT(LensSettings)

}  // namespace eng
