#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class GameObject;

// Builds the objects of a scene or template file
//   {"objects": [{"id", "name", "tag", "layer", "active", "parent", "position", "rotation",
//                 "scale", "components": [{"type": "...", <field>: <value>}]},
//                {"id", "template": "bundle/Name", "parent", "overrides": {...}}]}
// as detached trees: nothing on them runs until they are placed in a scene.
// Component fields are read through the type registry; {"ref": id} and
// {"ref": id, "component": "Type"} resolve to objects of the same file once all of
// them exist, {"asset": "bundle/name"} through the asset bundles.
class ObjectTreeReader {
public:
    // where names the file in messages.
    explicit ObjectTreeReader(std::string where);
    ~ObjectTreeReader();
    ObjectTreeReader(const ObjectTreeReader&) = delete;
    ObjectTreeReader& operator=(const ObjectTreeReader&) = delete;

    // False (with an error) only when the document is not of the form above; faults
    // inside single objects are logged and the rest is still built.
    bool Read(const nlohmann::json& document);

    // The objects without a parent, in file order; the reader keeps nothing.
    std::vector<std::unique_ptr<GameObject>> TakeRoots();
    // A template has one root, the first object; other parentless objects go under it.
    std::unique_ptr<GameObject> TakeTemplateRoot();

    // Every object in the order its Awake/OnEnable should run: file order, a template
    // instance standing for its whole tree. Valid until the objects are placed.
    const std::vector<GameObject*>& stepOrder() const { return order_; }
    // The object with that file id, or null.
    GameObject* FindById(const nlohmann::json& id) const;
    int objectCount() const { return static_cast<int>(items_.size()); }

private:
    class Context;
    struct Item {
        std::string key;  // the id as JSON text; "" when the object cannot be referenced
        std::unique_ptr<GameObject> owned;  // until it is placed under its parent
        GameObject* object = nullptr;
        const nlohmann::json* entry = nullptr;
    };

    GameObject* BuildObject(const nlohmann::json& entry, Context& ctx, Item& item);
    GameObject* BuildInstance(const nlohmann::json& entry, Context& ctx, Item& item);
    void ApplyOverrides(GameObject& root, const nlohmann::json& overrides, Context& ctx);
    void ReadBasics(GameObject& obj, const nlohmann::json& entry, Context& ctx);
    void ReadComponents(GameObject& obj, const nlohmann::json& list, Context& ctx);
    void Parent();

    std::string where_;
    std::vector<Item> items_;
    std::unordered_map<std::string, size_t> byKey_;
    std::vector<GameObject*> order_;
};

}  // namespace eng
