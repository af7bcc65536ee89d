#pragma once
#include <string>
#include <string_view>

namespace eng {

// Sorting layers are the settings' list; a layer's id is its index there, "Default" first.
class SortingLayer {
public:
    // -1 for an unknown name.
    static int NameToID(std::string_view name);
    // "" for an unknown id.
    static std::string IDToName(int id);
    // The name itself when the settings know it; otherwise the first layer, with a warning.
    static std::string Resolve(std::string_view name);
};

}  // namespace eng
