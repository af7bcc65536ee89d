#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

// The assets of one bundle by name and type. Loaders declare assets when the bundle
// is opened; each is made the first time somebody takes it.
class AssetIndex {
public:
    using Factory = std::function<std::unique_ptr<Object>()>;

    struct Entry {
        std::string name;
        const TypeInfo* type = nullptr;
        Factory make;
        std::unique_ptr<Object> object;  // once made
        bool taken = false;              // handed out: survives Unload(false)
        bool making = false;             // guards against a template that names itself
        bool failed = false;             // make gave nothing; not tried again
    };

    // An asset of a registered type. False (with an error) when the type is not registered.
    bool Add(std::string name, const TypeInfo* type, Factory make);
    template <class T>
    bool Add(std::string name, std::function<std::unique_ptr<T>()> make) {
        const TypeInfo* t = TypeRegistry::Get().Find(std::type_index(typeid(T)));
        if (!t) {
            Log::Error("Asset type " + std::string(typeid(T).name()) + " is not registered; '" + name + "' skipped");
            return false;
        }
        return Add(std::move(name), t, [fn = std::move(make)]() -> std::unique_ptr<Object> { return fn(); });
    }

    std::vector<Entry>& entries() { return entries_; }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace eng
