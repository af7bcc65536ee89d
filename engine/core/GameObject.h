#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Hierarchy.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Watched.h"

namespace eng {

class Scene;
class Transform;
template <class T>
class TypeBuilder;
struct Vector3;
struct Quaternion;

// A node of the scene tree: owns its components (the Transform first) and its children.
class GameObject final : public Object {
public:
    // A detached object (no scene): nothing on it runs until it is placed in a scene.
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // A new active object at the root of the active scene.
    static GameObject* Create(std::string name = "GameObject");

    std::string tag = "Untagged";
    // Watched: the physics world caches it for resting colliders.
    Watched<int> layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // Authored events may switch an object on and off ("SetActive").
    static void Reflect(TypeBuilder<GameObject>& t);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    // In a scene (the persistent one included) rather than a template or detached tree.
    bool inWorld() const { return scene_ != nullptr; }
    bool isDestroying() const { return destroying_; }

    template <class T>
    T* AddComponent();
    // Adds a component created elsewhere (loaders); runs its steps if this object is live.
    Component* AddComponent(std::unique_ptr<Component> component, bool runSteps = true);
    // By registered type name; null when the name is unknown.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // By registered type name, derived types included.
    Component* GetComponent(std::string_view typeName) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Children in sibling order.
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // Active objects in all loaded scenes and the persistent set.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Calls fn on this object and every descendant, depth first, parent first.
    template <class F>
    void ForEachInTree(F&& fn);

private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    friend class Hierarchy;

    void RunAddSteps(Component& c);
    // Awake (first time) and OnEnable of every component, while the object stays active.
    void RunEnableSteps();
    void ComponentAwakeAndEnable(Behaviour& b);

    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    int rootSlot_ = -1;  // its place in its scene's root list, while a root
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // only objects in a scene are ever active
    bool destroying_ = false;
};

// Object-level free functions.
GameObject* Instantiate(const GameObject& original);
GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T& original) {
    GameObject* copy = Instantiate(original.gameObject());
    return copy ? copy->template GetComponent<T>() : nullptr;
}
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T& original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original.gameObject(), position, rotation, parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T& original, Transform* parent, bool worldPositionStays = false) {
    GameObject* copy = Instantiate(original.gameObject(), parent, worldPositionStays);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

// Deferred to the end of the frame; delay counts scaled seconds.
void Destroy(Object* obj, float delay = 0.0f);
inline void Destroy(const Ref<GameObject>& obj, float delay = 0.0f) { Destroy(obj.get(), delay); }
// At once: only for engine code at a safe point and for tests.
void DestroyImmediate(Object* obj);
// Moves the object's root into the persistent set that survives scene loads.
void DontDestroyOnLoad(Object* obj);

std::vector<GameObject*> AllWorldObjects(bool includeInactive);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : AllWorldObjects(includeInactive)) {
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : AllWorldObjects(includeInactive)) {
        for (T* c : go->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

// ---- templates ----

template <class T>
T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    if constexpr (std::is_base_of_v<Behaviour, T>) Behaviour::ApplyTypeCalls(*raw);
    AddComponent(std::move(owned), true);
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (!c->IsAlive()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeInHierarchy_) {
        if (T* t = GetComponent<T>()) return t;
    }
    for (const auto& ch : children_) {
        if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto walk = [&](auto&& self, const GameObject& g) -> void {
        if (includeInactive || g.activeInHierarchy_) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
        }
        for (const auto& ch : g.children_) self(self, *ch);
    };
    walk(walk, *this);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* g = this; g; g = g->parent_) {
        if (!includeInactive && !g->activeInHierarchy_) continue;
        if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class F>
void GameObject::ForEachInTree(F&& fn) {
    fn(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(fn);
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace eng
