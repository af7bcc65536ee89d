// Scene and template files: any document is read into objects or refused, never thrown.
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/scene/ObjectTreeReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    const auto doc = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (doc.is_discarded()) return 0;
    eng::ObjectTreeReader reader("fuzz");
    if (!reader.Read(doc)) return 0;
    if (size % 2) {
        auto root = reader.TakeTemplateRoot();
    } else {
        auto roots = reader.TakeRoots();
    }
    return 0;
}
