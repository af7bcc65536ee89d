#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Object.h"

namespace eng {

// The content of a *.csv, *.json or *.txt file of a bundle, as it is on disk.
class TextAsset : public Object {
public:
    TextAsset() = default;
    TextAsset(std::string assetName, std::string content);

    std::string text;
    // The same content as raw bytes.
    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
    }
};

}  // namespace eng
