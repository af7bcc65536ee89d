/*
 * Builds objects with their Transform, runs the first steps of components, searches the world, and
 * copies and destroys objects. Hierarchy does the attaching and the activity refresh, while
 * Runtime keeps the registered behaviours and the start and destroy queues. A copy is built as a
 * detached tree: objects and components first, then their fields, then the placement, and only
 * then is it attached, so its steps see finished data. A step may deactivate or destroy its own
 * object, so state flags are set before the callbacks and conditions are tested again after them.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Serialize.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace eng {

GameObject::GameObject(std::string n) {
    name = std::move(n);
    auto t = std::make_unique<Transform>();
    // Linked by hand because AddComponent refuses a Transform. The plain pointer transform_ stays
    // valid as long as components_ owns the object.
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components, all marked dead before the memory goes.
    children_.clear();
    for (auto& c : components_) {
        if (auto* b = Behaviour::Of(c.get())) {
            // A behaviour that was registered must leave the Runtime before its memory goes;
            // TryCurrent allows for objects that are destroyed when no Runtime exists.
            if (b->runtimeIndex_ >= 0) {
                if (Runtime* rt = Runtime::TryCurrent()) rt->UnregisterBehaviour(*b);
            }
        }
        ObjectAccess::MarkDead(*c);
    }
    components_.clear();
}

GameObject* GameObject::Create(std::string n) {
    Runtime& rt = Runtime::Current();
    auto owned = std::make_unique<GameObject>(std::move(n));
    GameObject* raw = owned.get();
    Hierarchy::Attach(std::move(owned), nullptr, &rt.activeScene());
    return raw;
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

void GameObject::SetActive(bool value) {
    // Setting the present value again runs no refresh, and an object being destroyed keeps the
    // value it has.
    if (activeSelf_ == value || destroying_) {
        activeSelf_ = destroying_ ? activeSelf_ : value;
        return;
    }
    activeSelf_ = value;
    Hierarchy::RefreshActivity(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component, bool runSteps) {
    if (!component) return nullptr;
    // A refused component is destroyed on return, since this call owns it.
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("An object has exactly one Transform");
        return nullptr;
    }
    Component* raw = component.get();
    // The owner is set before any step runs, because Awake may already ask for gameObject() or its
    // transform.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (runSteps) RunAddSteps(*raw);
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* t = TypeRegistry::Get().Find(typeName);
    if (!t || !t->createComponent) {
        Log::Error("Unknown component type " + std::string(typeName));
        return nullptr;
    }
    return AddComponent(t->createComponent(), true);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* wanted = TypeRegistry::Get().Find(typeName);
    if (!wanted) return nullptr;
    for (const auto& c : components_) {
        // Components already marked dead can still be in the list and must not be found.
        if (!c->IsAlive()) continue;
        if (wanted->fromObject && wanted->fromObject(c.get())) return c.get();
    }
    return nullptr;
}

// On an object that is not live this does nothing; the component then gets its steps from
// RunEnableSteps once the object becomes active.
void GameObject::RunAddSteps(Component& c) {
    auto* b = Behaviour::Of(&c);
    if (!b || destroying_ || !inWorld() || !activeInHierarchy_) return;
    ComponentAwakeAndEnable(*b);
}

// The loop goes by index and reads the size anew because a step may add components and so move the
// vector's storage. A component added that way has already had its steps; its flags make the
// second visit do nothing.
void GameObject::RunEnableSteps() {
    // Component by component; a step may deactivate or destroy the object.
    for (size_t i = 0; i < components_.size(); ++i) {
        if (!IsAlive() || !activeInHierarchy_) return;
        if (auto* b = Behaviour::Of(components_[i].get())) ComponentAwakeAndEnable(*b);
    }
}

// Each flag is set before its callback, so a callback that leads back here does not run twice. If
// Awake deactivates the object, the second test skips OnEnable; the next activation finds awoken_
// set and runs OnEnable alone.
void GameObject::ComponentAwakeAndEnable(Behaviour& b) {
    if (!b.IsAlive()) return;
    if (!b.awoken_) {
        b.awoken_ = true;
        Runtime::Current().RegisterBehaviour(b);
        b.Awake();
    }
    if (!b.IsAlive() || !activeInHierarchy_ || destroying_) return;
    if (b.enabled_ && !b.onEnabled_) {
        b.onEnabled_ = true;
        // Start is queued ahead of OnEnable; a behaviour marked as started is not queued again
        // when re-enabled.
        if (!b.started_) Runtime::Current().QueueStart(b);
        b.OnEnable();
    }
}

namespace {
void CollectWorld(GameObject& g, bool includeInactive, std::vector<GameObject*>& out) {
    // A dead or dying object cuts off its whole subtree, whereas an inactive one is only left out
    // and its children are still visited.
    if (!g.IsAlive() || g.isDestroying()) return;
    if (includeInactive || g.activeInHierarchy()) out.push_back(&g);
    for (size_t i = 0; i < g.children().size(); ++i) CollectWorld(*g.children()[i], includeInactive, out);
}
}  // namespace

// The order is scene by scene, parents before children, and it decides which object the find
// functions return when several match. The list is a snapshot: objects made or destroyed later do
// not change it.
std::vector<GameObject*> AllWorldObjects(bool includeInactive) {
    std::vector<GameObject*> out;
    Runtime* rt = Runtime::TryCurrent();
    if (!rt) return out;
    for (Scene* s : rt->worldScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) CollectWorld(*root, includeInactive, out);
    }
    return out;
}

GameObject* GameObject::Find(std::string_view n) {
    // A path "a/b/c" names a chain from a root.
    if (n.find('/') != std::string_view::npos) {
        std::string_view rest = n;
        if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        size_t slash = rest.find('/');
        std::string_view first = rest.substr(0, slash);
        for (GameObject* g : AllWorldObjects(false)) {
            // For "a/b/c" the root must be named "a", and its Transform then looks for "b/c". If
            // that chain is missing or inactive, the search goes on to the next root of the same
            // name.
            if (g->parent() || g->name != first) continue;
            Transform* t = g->transform().Find(rest.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    for (GameObject* g : AllWorldObjects(false)) {
        if (g->name == n) return g;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    for (GameObject* g : AllWorldObjects(false)) {
        if (g->tag == t) return g;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (GameObject* g : AllWorldObjects(false)) {
        if (g->tag == t) out.push_back(g);
    }
    return out;
}

// ---- Instantiate ----

namespace {
// Records each copied object in ctx.remap and each component pair in pairs, but copies no
// component fields yet: a field may refer to an object that is cloned later in the walk.
std::unique_ptr<GameObject> CloneTree(const GameObject& src, CopyContext& ctx,
                                      std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto copy = std::make_unique<GameObject>(src.name);
    copy->tag = src.tag;
    copy->layer = src.layer;
    copy->SetActive(src.activeSelf());  // detached: no steps run
    Transform& st = src.transform();
    Transform& dt = copy->transform();
    dt.SetLocalPosition(st.localPosition());
    dt.SetLocalRotation(st.localRotation());
    dt.SetLocalScale(st.localScale());
    ctx.remap[&src] = copy.get();
    ctx.remap[&st] = &dt;
    for (const auto& c : src.components()) {
        if (c.get() == &st || !c->IsAlive()) continue;
        const TypeInfo* t = TypeRegistry::Get().TypeOf(*c);
        // The registered type must match exactly, since an entry for a base type would create the
        // base instead of the component's real type. A component that fails is logged and left
        // out, and the rest is still copied.
        if (!t || !t->createComponent || t->type != std::type_index(typeid(*c))) {
            Log::Error("Cannot copy unregistered component " + std::string(typeid(*c).name()) + " on " + src.name);
            continue;
        }
        // No steps here, as Awake would see default fields.
        Component* made = copy->AddComponent(t->createComponent(), false);
        if (auto* sb = Behaviour::Of(c.get())) {
            auto* db = static_cast<Behaviour*>(made);
            db->SetEnabled(sb->enabled());
        }
        ctx.remap[c.get()] = made;
        pairs.emplace_back(c.get(), made);
    }
    for (const auto& ch : src.children()) {
        if (!ch->IsAlive()) continue;
        auto childCopy = CloneTree(*ch, ctx, pairs);
        Hierarchy::Attach(std::move(childCopy), copy.get(), nullptr);
    }
    return copy;
}

GameObject* InstantiateImpl(const GameObject& original, Transform* parent, const Vector3* position,
                            const Quaternion* rotation, bool worldPositionStays) {
    Runtime& rt = Runtime::Current();
    CopyContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::unique_ptr<GameObject> copy = CloneTree(original, ctx, pairs);
    // Runs after the whole tree is cloned, so references in either direction between its objects
    // find their copies in the map.
    for (auto& [s, d] : pairs) CopyObjectFields(*s, *d, ctx);
    copy->name = original.name + "(Clone)";
    GameObject* raw = copy.get();

    // The transform is final before any step of the copy runs.
    bool placeInWorld = position || (parent && worldPositionStays) || !parent;
    // With a parent, no position and worldPositionStays false, these values go unused: the copied
    // local values stand, and the copy sits relative to its new parent as the original does to its
    // own.
    Vector3 worldPos = position ? *position : original.transform().position();
    Quaternion worldRot = rotation ? *rotation : original.transform().rotation();
    Transform& t = raw->transform();
    if (placeInWorld) {
        if (parent) {
            t.SetLocalPosition(parent->InverseTransformPoint(worldPos));
            // Undoes the parent's turn: a parent at 90 degrees and a wanted 120 degrees about the
            // same axis leave 30 degrees local. The local scale is not converted.
            t.SetLocalRotation(Quaternion::Inverse(parent->rotation()) * worldRot);
        } else {
            t.SetLocalPosition(worldPos);
            t.SetLocalRotation(worldRot);
        }
    }
    if (parent) {
        Hierarchy::Attach(std::move(copy), &parent->gameObject(), nullptr);
    } else {
        Hierarchy::Attach(std::move(copy), nullptr, &rt.activeScene());
    }
    return raw;
}
}  // namespace

GameObject* Instantiate(const GameObject& original) {
    // Without a parent the copy becomes a root at the original's world position and rotation, even
    // if the original is a child.
    return InstantiateImpl(original, nullptr, nullptr, nullptr, false);
}
GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return InstantiateImpl(original, parent, nullptr, nullptr, worldPositionStays);
}
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return InstantiateImpl(original, parent, &position, &rotation, true);
}

// ---- Destroy ----

void Destroy(Object* obj, float delay) {
    if (!IsAlive(obj)) return;
    if (auto* t = dynamic_cast<Transform*>(obj)) {
        (void)t;
        Log::Error("Destroying a Transform is not allowed; destroy its GameObject");
        return;
    }
    Runtime* rt = Runtime::TryCurrent();
    // Without a Runtime there is no queue to wait in, so the object goes at once and delay is
    // ignored.
    if (!rt) {
        DestroyImmediate(obj);
        return;
    }
    rt->QueueDestroy(*obj, delay);
}

void DestroyImmediate(Object* obj) {
    if (!IsAlive(obj)) return;
    if (auto* g = dynamic_cast<GameObject*>(obj)) {
        Hierarchy::DestroyNow(*g);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        // The Transform must live as long as its object, which keeps a plain pointer to it.
        if (dynamic_cast<Transform*>(c)) return;
        Hierarchy::DestroyComponentNow(*c);
    } else {
        // Other objects are only marked dead; their memory stays with whoever owns it.
        ObjectAccess::MarkDead(*obj);
    }
}

void DontDestroyOnLoad(Object* obj) {
    GameObject* g = dynamic_cast<GameObject*>(obj);
    if (!g) {
        if (auto* c = dynamic_cast<Component*>(obj)) g = &c->gameObject();
    }
    if (!IsAlive(g)) return;
    Runtime& rt = Runtime::Current();
    // The move takes a whole root, so naming a child also keeps its parents and siblings.
    GameObject* root = g;
    while (root->parent()) root = root->parent();
    if (root->scene() == &rt.persistentScene()) return;
    if (!root->inWorld()) {
        Log::Warning("DontDestroyOnLoad only works for objects in a scene");
        return;
    }
    Hierarchy::MoveRootToScene(*root, rt.persistentScene());
}

}  // namespace eng
