#pragma once
#include <string>
#include <typeinfo>

namespace game {

// Readable type names for log texts.
class TypeNames {
public:
    // The registered name when the type is registered (the name content uses),
    // otherwise the demangled C++ name with its namespaces.
    static std::string FullName(const std::type_info& type);
};

}  // namespace game
