#pragma once
#include <string>
#include <vector>

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The ability text of one Radoro Vud for each of its levels, in English and Indonesian.
struct FamiliarDescription {
    int UniqueId = 0;
    std::vector<std::string> AbilityDescriptionList;
    std::vector<std::string> AbilityBahasaDescriptionList;

    static void Reflect(eng::TypeBuilder<FamiliarDescription>& t);
};

}  // namespace game
