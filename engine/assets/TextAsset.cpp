/*
 * Builds a named text asset, moving both strings into place, and registers its type.
 */
#include "engine/assets/TextAsset.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

TextAsset::TextAsset(std::string assetName, std::string content) : text(std::move(content)) {
    name = std::move(assetName);
}

ENG_REGISTER(TextAsset, Object)

}  // namespace eng
