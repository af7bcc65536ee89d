/*
 * Writes object trees as JSON in two passes: a walk numbers every living object it reaches, then
 * each one is written using those numbers. The numbering must be complete before the first object
 * is written, because a reference may point to an object later in the list. The ids map in the
 * context ties the passes together: an object found there is part of the output, and a reference
 * to anything else becomes null.
 */
#include "engine/scene/ObjectTreeWriter.h"

#include <typeindex>
#include <unordered_map>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Serialize.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace eng {

using nlohmann::json;

namespace {
class TreeWriteContext : public WriteContext {
public:
    std::unordered_map<const GameObject*, int> ids;

    // A component is written as the id of its object plus its type name. A Transform leaves the
    // type name out and so looks the same as a reference to the object itself.
    json RefToJson(const Object* target) override {
        if (!IsAlive(target)) return nullptr;
        if (auto* c = dynamic_cast<const Component*>(target)) {
            auto it = ids.find(&c->gameObject());
            const TypeInfo* t = TypeRegistry::Get().TypeOf(*c);
            if (it == ids.end() || !t) return nullptr;
            if (dynamic_cast<const Transform*>(c)) return {{"ref", it->second}};
            return {{"ref", it->second}, {"component", t->name}};
        }
        auto* g = dynamic_cast<const GameObject*>(target);
        auto it = g ? ids.find(g) : ids.end();
        if (it == ids.end()) return nullptr;
        return {{"ref", it->second}};
    }

    // Without a current runtime, an asset system or a key for the asset, the field is written as
    // null and the rest of the object is unaffected.
    json AssetToJson(const Object* asset) override {
        Runtime* rt = Runtime::TryCurrent();
        AssetSystem* sys = rt ? rt->TrySystem<AssetSystem>() : nullptr;
        std::string key = (sys && IsAlive(asset)) ? sys->KeyOf(asset) : std::string();
        if (key.empty()) return nullptr;
        return {{"asset", key}};
    }
};

json WriteObject(const GameObject& g, TreeWriteContext& ctx) {
    json o = json::object();
    o["id"] = ctx.ids.at(&g);
    o["name"] = g.name;
    o["tag"] = g.tag;
    o["layer"] = g.layer.get();
    o["active"] = g.activeSelf();
    if (g.parent()) {
        auto it = ctx.ids.find(g.parent());
        // A written root whose parent lies outside the trees gets no "parent" key, so reading the
        // file makes it a root again.
        if (it != ctx.ids.end()) o["parent"] = it->second;
    }
    const Transform& t = g.transform();
    o["position"] = t.localPosition();
    o["rotation"] = t.localRotation();
    o["scale"] = t.localScale();
    json components = json::array();
    for (const auto& c : g.components()) {
        // The transform is left out of the list because its position, rotation and scale are
        // already written on the object.
        if (!c->IsAlive() || c.get() == &t) continue;
        const TypeInfo* type = TypeRegistry::Get().TypeOf(*c);
        // The registered type must be the component's exact class. Under a base class's name,
        // reading would create the base in place of the real component.
        if (!type || type->type != std::type_index(typeid(*c))) {
            Log::Error("Cannot write the unregistered component " + std::string(typeid(*c).name()) + " of '" +
                       g.name + "'");
            continue;
        }
        json cj = json::object();
        cj["type"] = type->name;
        if (auto* b = Behaviour::Of(c.get())) cj["enabled"] = b->enabled();
        WriteObjectFields(*c, cj, ctx);
        // The key names the component; a field of the same name (Image's type) cannot take it.
        cj["type"] = type->name;
        components.push_back(std::move(cj));
    }
    o["components"] = std::move(components);
    return o;
}
}  // namespace

json ObjectTreeWriter::Write(const std::vector<GameObject*>& roots) {
    TreeWriteContext ctx;
    std::vector<GameObject*> all;
    auto visit = [&](auto&& self, GameObject& g) -> void {
        // ids doubles as the visited set, so a root listed twice or also reached as a child is
        // written once. A dead object ends the walk there, leaving its children out.
        if (!g.IsAlive() || ctx.ids.count(&g)) return;
        // Taken before the push_back, so the id is the position in all plus one: roots A and B,
        // with C a child of A, get A = 1, C = 2 and B = 3.
        ctx.ids[&g] = static_cast<int>(all.size()) + 1;
        all.push_back(&g);
        for (const auto& ch : g.children()) self(self, *ch);
    };
    for (GameObject* r : roots) {
        if (IsAlive(r)) visit(visit, *r);
    }
    json list = json::array();
    for (GameObject* g : all) list.push_back(WriteObject(*g, ctx));
    return json{{"objects", std::move(list)}};
}

json ObjectTreeWriter::WriteScene(const Scene& scene) { return Write(scene.GetRootGameObjects()); }

}  // namespace eng
