#pragma once
#include "engine/core/Ref.h"

namespace eng {

// A reference to an asset (sprite, clip, text, data asset). In content it is written
// {"asset": "bundle/name"}; it goes null when its bundle is unloaded with its assets.
template <class T>
using AssetRef = Ref<T>;

}  // namespace eng
