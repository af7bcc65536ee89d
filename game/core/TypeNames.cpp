/*
 * Turns a type's runtime identity into readable text by trying the registry first, then
 * demangling, then falling back to the raw name.
 */
#include "game/core/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>

#include "engine/reflect/TypeRegistry.h"

namespace game {

std::string TypeNames::FullName(const std::type_info& type) {
    if (const eng::TypeInfo* info = eng::TypeRegistry::Get().Find(std::type_index(type))) return info->name;
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must release it with free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    if (status == 0 && demangled) return demangled.get();
    return type.name();
}

}  // namespace game
