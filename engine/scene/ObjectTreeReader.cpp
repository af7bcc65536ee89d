/*
 * Turns a parsed JSON document into detached object trees. Read builds one item per usable entry,
 * then Parent moves items under their parents, and only then are the queued references assigned.
 * Both later steps look objects up through byKey_, which maps an id's JSON text to an index in
 * items_, so they have to wait until the build loop is over. An item owns its object until Parent
 * hands it on, which makes a non-null owned the mark of a root. The Take functions move those
 * roots out, so they belong after Read and yield each tree once.
 */
#include "engine/scene/ObjectTreeReader.h"

#include <functional>
#include <typeindex>

#include "engine/assets/AssetReadContext.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/Serialize.h"
#include "engine/reflect/TypeRegistry.h"

namespace eng {

using nlohmann::json;

namespace {
// Keys of an object (or of a template's overrides) that are not component types.
bool IsBasicKey(const std::string& k) {
    return k == "name" || k == "tag" || k == "layer" || k == "active" || k == "position" || k == "rotation" ||
           k == "scale";
}

// The first component of a registered type in a tree, the root first.
Component* FindInTree(GameObject& root, const TypeInfo& type) {
    Component* found = nullptr;
    root.ForEachInTree([&](GameObject& g) {
        // Keeps a later object from replacing the first match if the walk goes on.
        if (found) return;
        for (const auto& c : g.components()) {
            // fromObject serves as the type test: a non-null result is a match, and a type
            // registered without it matches nothing.
            if (c->IsAlive() && type.fromObject && type.fromObject(c.get())) {
                found = c.get();
                return;
            }
        }
    });
    return found;
}
}  // namespace

// Collects the references of the file and resolves them once every object exists.
class ObjectTreeReader::Context : public AssetReadContext {
public:
    explicit Context(ObjectTreeReader& r) : reader_(r) {}

    // Only queues the reference, since its target may be an entry further down the file. The
    // current where is stored with it because the context will describe another component by the
    // time a warning is logged.
    void ResolveRef(const json& j, std::function<void(Object*)> assign) override {
        pending_.push_back(Pending{j, std::move(assign), where});
    }

    void ResolveAll() {
        // An assignment may complete a property whose setter reads more; take a batch at a time.
        while (!pending_.empty()) {
            std::vector<Pending> batch;
            // The swap empties pending_ before any assignment runs, so a reference queued from
            // inside one is appended to the member and not to the vector being walked, whose
            // iterators it could invalidate.
            batch.swap(pending_);
            for (auto& p : batch) p.assign(Lookup(p));
        }
    }

private:
    struct Pending {
        json ref;
        std::function<void(Object*)> assign;
        std::string where;
    };

    // Finds the target of one queued reference; ResolveAll passes the result on even when it is
    // null. {"ref": 7} gives the object with id 7, while {"ref": 7, "component": "Image"} gives
    // the first Image in that object's tree.
    Object* Lookup(const Pending& p) {
        // A reference that is not a JSON object yields end() here, so it takes the same warning
        // path as an object without "ref".
        auto idIt = p.ref.is_object() ? p.ref.find("ref") : p.ref.end();
        if (idIt == p.ref.end()) {
            Log::Warning("Bad reference " + p.ref.dump() + " in " + p.where + ": expected {\"ref\": id}; it stays empty");
            return nullptr;
        }
        const json& id = *idIt;
        GameObject* g = reader_.FindById(id);
        if (!g) {
            Log::Warning("Unknown reference id " + id.dump() + " in " + p.where);
            return nullptr;
        }
        auto it = p.ref.find("component");
        if (it == p.ref.end()) return g;
        if (!it->is_string()) {
            Log::Warning("Bad component name in reference " + p.ref.dump() + " in " + p.where);
            return nullptr;
        }
        const std::string typeName = it->get<std::string>();
        const TypeInfo* t = TypeRegistry::Get().Find(typeName);
        // Searches the whole tree because the inner objects of a template instance have no entry
        // in byKey_; a reference reaches their components through the instance's root.
        Component* c = t ? FindInTree(*g, *t) : nullptr;
        if (!c) Log::Warning("No " + typeName + " on object " + id.dump() + " for a reference in " + p.where);
        return c;
    }

    ObjectTreeReader& reader_;
    std::vector<Pending> pending_;
};

ObjectTreeReader::ObjectTreeReader(std::string where) : where_(std::move(where)) {}
ObjectTreeReader::~ObjectTreeReader() = default;

// Ids are compared as JSON text, so the number 1 and the string "1" are different ids. The lookup
// keeps working after Parent has moved the ownership away, because the item still holds a plain
// pointer to the object.
GameObject* ObjectTreeReader::FindById(const json& id) const {
    auto it = byKey_.find(id.dump());
    return it == byKey_.end() ? nullptr : items_[it->second].object;
}

// Items point into document while this runs, so it must not change before Parent is done; nothing
// uses those pointers after the return.
bool ObjectTreeReader::Read(const json& document) {
    const json* list = nullptr;
    if (document.is_object()) {
        auto it = document.find("objects");
        if (it != document.end() && it->is_array()) list = &*it;
    }
    if (!list) {
        Log::Error(where_ + ": expected {\"objects\": [...]}");
        return false;
    }
    Context ctx(*this);
    items_.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        if (!entry.is_object()) {
            Log::Error(where_ + ": object #" + std::to_string(i) + " is not a JSON object");
            continue;
        }
        Item item;
        item.entry = &entry;
        // The presence of the key decides, whatever its value: a template that is not a string
        // makes BuildInstance fail instead of falling back to a plain object. "components" is not
        // read for an instance.
        GameObject* made = entry.contains("template") ? BuildInstance(entry, ctx, item) : BuildObject(entry, ctx, item);
        if (!made) continue;
        item.object = made;
        if (auto id = entry.find("id"); id != entry.end()) {
            std::string key = id->dump();
            if (byKey_.count(key)) {
                Log::Warning("Duplicate object id " + key + " in " + where_ + "; only the first can be referenced");
            } else {
                item.key = key;
                // The current size is the index this item gets from the push_back below, so
                // nothing may be added in between. Skipped entries leave no gap: if entry 0 fails
                // and entry 1 has id 5, byKey_["5"] is 0.
                byKey_[key] = items_.size();
            }
        }
        items_.push_back(std::move(item));
    }
    // Parents come first so that a component search for a reference also sees the children
    // attached from the file.
    Parent();
    ctx.ResolveAll();
    return true;
}

GameObject* ObjectTreeReader::BuildObject(const json& entry, Context& ctx, Item& item) {
    auto obj = std::make_unique<GameObject>();
    ReadBasics(*obj, entry, ctx);
    if (auto it = entry.find("components"); it != entry.end()) {
        if (it->is_array()) {
            ReadComponents(*obj, *it, ctx);
        } else {
            Log::Warning("'components' of '" + obj->name + "' in " + where_ + " is not an array");
        }
    }
    GameObject* raw = obj.get();
    // The raw pointer stays valid while ownership moves from the item to a parent or to the
    // caller, since only the unique_ptr moves and not the object.
    order_.push_back(raw);
    item.owned = std::move(obj);
    return raw;
}

// Copies a template and applies the entry's overrides to the copy. The failing paths return before
// order_ or item is touched, so Read can simply drop the entry.
GameObject* ObjectTreeReader::BuildInstance(const json& entry, Context& ctx, Item& item) {
    const json& ref = entry["template"];
    if (!ref.is_string()) {
        Log::Error("Bad template reference " + ref.dump() + " in " + where_);
        return nullptr;
    }
    const std::string key = ref.get<std::string>();
    ctx.where = where_;
    Object* asset = Runtime::Current().System<AssetSystem>().Resolve(json{{"asset", key}},
                                                                     std::type_index(typeid(GameObject)), where_);
    auto* tmpl = dynamic_cast<GameObject*>(asset);
    if (!tmpl) {
        Log::Error("Template '" + key + "' not found for " + where_);
        return nullptr;
    }
    // A copy under a detached holder stays detached: none of its steps run yet.
    GameObject holder("holder");
    GameObject* copy = Instantiate(*tmpl, &holder.transform(), false);
    if (!copy) return nullptr;
    // Takes ownership of the copy back from holder, which is destroyed when this function returns.
    std::unique_ptr<GameObject> owned = Hierarchy::Detach(*copy);
    // Set before the overrides are applied, so a "name" among them wins over the template's name.
    copy->name = tmpl->name;
    // Recorded before Parent runs, while the tree holds just the template's own objects; children
    // attached later from other entries are listed at their own place and not twice.
    copy->ForEachInTree([&](GameObject& g) { order_.push_back(&g); });
    if (auto it = entry.find("overrides"); it != entry.end()) ApplyOverrides(*copy, *it, ctx);
    item.owned = std::move(owned);
    return copy;
}

// Basic keys change the root alone, while a component key goes to the first component of that type
// anywhere in the tree. For example {"layer": 5, "Image": {"enabled": false}} sets the root's
// layer and disables the first Image found, even if it sits on a child.
void ObjectTreeReader::ApplyOverrides(GameObject& root, const json& overrides, Context& ctx) {
    if (!overrides.is_object()) {
        Log::Warning("'overrides' of '" + root.name + "' in " + where_ + " is not an object");
        return;
    }
    ReadBasics(root, overrides, ctx);
    for (const auto& [k, v] : overrides.items()) {
        // ReadBasics has handled these already; without the skip they would be reported as unknown
        // component types.
        if (IsBasicKey(k)) continue;
        const TypeInfo* t = TypeRegistry::Get().Find(k);
        if (!t || !t->isComponent) {
            Log::Error("Unknown component type '" + k + "' in the overrides of '" + root.name + "' in " + where_);
            continue;
        }
        Component* c = FindInTree(root, *t);
        if (!c) {
            Log::Warning("No " + k + " in '" + root.name + "' for its overrides in " + where_);
            continue;
        }
        if (!v.is_object()) {
            Log::Warning("Overrides of " + k + " on '" + root.name + "' in " + where_ + " are not an object");
            continue;
        }
        ctx.where = where_ + " (" + root.name + "/" + k + ")";
        if (auto* b = Behaviour::Of(c)) {
            // The enabled state goes through SetEnabled and is set before the fields are read; a
            // value that is not a boolean is passed over here.
            if (auto e = v.find("enabled"); e != v.end() && e->is_boolean()) b->SetEnabled(e->get<bool>());
        }
        ReadObjectFields(*c, v, ctx);
    }
}

// Serves new objects and override blocks alike. A missing key leaves the value as it is, which is
// the default on a new object and the template's value on an instance; a value of the wrong type
// is logged and also changes nothing.
void ObjectTreeReader::ReadBasics(GameObject& obj, const json& j, Context&) {
    auto bad = [&](const char* key) {
        Log::Warning("Bad value for '" + std::string(key) + "' of '" + obj.name + "' in " + where_);
    };
    if (auto it = j.find("name"); it != j.end()) {
        if (it->is_string()) obj.name = it->get<std::string>();
        else bad("name");
    }
    if (auto it = j.find("tag"); it != j.end()) {
        if (it->is_string()) obj.tag = it->get<std::string>();
        else bad("tag");
    }
    if (auto it = j.find("layer"); it != j.end()) {
        // Stays -1 for a value that is neither an integer nor a string, so such a value gets the
        // same warning as a number outside 0 to 31.
        int layer = -1;
        if (it->is_number_integer()) {
            layer = it->get<int>();
        } else if (it->is_string()) {
            layer = Settings::LayerIndex(it->get<std::string>());
        }
        if (layer >= 0 && layer < 32) obj.layer = layer;
        else bad("layer");
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (it->is_boolean()) obj.SetActive(it->get<bool>());
        else bad("active");
    }
    Transform& t = obj.transform();
    // Each of the three values has its own try block, so a malformed position does not keep
    // rotation and scale from being read.
    try {
        if (auto it = j.find("position"); it != j.end()) t.SetLocalPosition(it->get<Vector3>());
    } catch (const json::exception&) {
        bad("position");
    }
    try {
        if (auto it = j.find("rotation"); it != j.end()) t.SetLocalRotation(it->get<Quaternion>());
    } catch (const json::exception&) {
        bad("rotation");
    }
    try {
        if (auto it = j.find("scale"); it != j.end()) t.SetLocalScale(it->get<Vector3>());
    } catch (const json::exception&) {
        bad("scale");
    }
}

void ObjectTreeReader::ReadComponents(GameObject& obj, const json& list, Context& ctx) {
    for (const json& cj : list) {
        auto typeIt = cj.is_object() ? cj.find("type") : cj.end();
        if (!cj.is_object() || typeIt == cj.end() || !typeIt->is_string()) {
            Log::Error("A component of '" + obj.name + "' in " + where_ + " has no type");
            continue;
        }
        const std::string type = typeIt->get<std::string>();
        ctx.where = where_ + " (" + obj.name + "/" + type + ")";
        // The object already has its transform, so the fields are read into that one and no
        // component is added.
        if (type == "Transform") {
            ReadObjectFields(obj.transform(), cj, ctx);
            continue;
        }
        const TypeInfo* t = TypeRegistry::Get().Find(type);
        if (!t || !t->isComponent || !t->createComponent) {
            Log::Error("Unknown component type '" + type + "' on '" + obj.name + "' in " + where_);
            continue;
        }
        Component* c = obj.AddComponent(t->createComponent(), false);
        if (!c) continue;
        if (auto* b = Behaviour::Of(c)) {
            if (auto e = cj.find("enabled"); e != cj.end() && e->is_boolean()) b->SetEnabled(e->get<bool>());
        }
        // "type" names the component, never a value of a field of that name (Image's type).
        json fields = cj;
        // Erasing needs a copy, because cj belongs to the caller's const document.
        fields.erase("type");
        ReadObjectFields(*c, fields, ctx);
    }
}

// Gives each item with a "parent" to the object of that id. An item whose parent is unknown or
// would close a loop keeps its ownership and so ends up among the roots.
void ObjectTreeReader::Parent() {
    for (Item& item : items_) {
        auto it = item.entry->find("parent");
        if (it == item.entry->end() || it->is_null()) continue;
        GameObject* parent = FindById(*it);
        if (!parent) {
            Log::Error("Unknown parent id " + it->dump() + " of '" + item.object->name + "' in " + where_);
            continue;
        }
        bool cycle = false;
        // Walks up from the intended parent looking for the item itself. If A names B as parent
        // and B names A, A is attached under B first; for B the walk then goes from A to B, finds
        // the item, and B stays a root. An object naming itself is caught at the first step.
        for (GameObject* p = parent; p; p = p->parent()) cycle = cycle || p == item.object;
        if (cycle || !item.owned) {
            Log::Error("'" + item.object->name + "' cannot be placed under " + it->dump() + " in " + where_ +
                       " (a cycle)");
            continue;
        }
        Hierarchy::Attach(std::move(item.owned), parent, nullptr);
    }
}

std::vector<std::unique_ptr<GameObject>> ObjectTreeReader::TakeRoots() {
    std::vector<std::unique_ptr<GameObject>> roots;
    for (Item& item : items_) {
        // Moving leaves owned null, so a second call returns an empty list. The plain pointers in
        // items_ and order_ remain usable as long as the caller keeps the trees alive.
        if (item.owned) roots.push_back(std::move(item.owned));
    }
    return roots;
}

std::unique_ptr<GameObject> ObjectTreeReader::TakeTemplateRoot() {
    // The front item is the first entry that could be built, which is a later one in the file if
    // earlier entries were skipped.
    if (items_.empty() || !items_.front().owned) {
        Log::Error(where_ + ": a template needs a first object without a parent");
        return nullptr;
    }
    std::unique_ptr<GameObject> root = std::move(items_.front().owned);
    for (size_t i = 1; i < items_.size(); ++i) {
        // An item without ownership already sits under its parent. One that still has it heads a
        // separate tree, so placing it under the root cannot form a loop.
        if (!items_[i].owned) continue;
        Log::Warning("'" + items_[i].object->name + "' in " + where_ + " has no parent; placed under the root");
        Hierarchy::Attach(std::move(items_[i].owned), root.get(), nullptr);
    }
    return root;
}

}  // namespace eng
