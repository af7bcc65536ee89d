/*
 * Reuses game objects by template instead of creating and destroying them each time. Spawn takes a
 * waiting instance or makes one, places it and activates it; Despawn deactivates it and parks it
 * under an inactive root, at once or from OnAfterUpdate when a delay has passed. One map tracks
 * instances by id with their state, and another lists waiting ids per template. Activation and
 * deactivation run component code that may call back into the pool, so records are looked up again
 * by id after such steps.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TimerSlack.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {

bool Stopped() {
    Runtime* rt = Runtime::TryCurrent();
    return !rt || rt->hasShutDown();
}
}  // namespace

ObjectPool::~ObjectPool() = default;

GameObject* ObjectPool::root() {
    // A root that is gone or being destroyed is replaced. Instances that waited under the old one
    // fail the parent test in TakePooled and are forgotten there.
    if (GameObject* r = root_.get(); r && !r->isDestroying()) return r;
    GameObject* r = GameObject::Create(kRootName);
    // Inactive, so pooled instances and fresh copies run nothing while they wait.
    r->SetActive(false);
    DontDestroyOnLoad(r);
    root_ = Ref<GameObject>(r);
    return r;
}

ObjectPool::Instance* ObjectPool::Entry(const GameObject* obj) {
    if (!obj) return nullptr;
    auto it = instances_.find(obj->GetInstanceID());
    if (it == instances_.end()) return nullptr;
    // The record outlived its object, so it is dropped here; the const overload can only report it
    // as absent.
    if (!it->second.object) {
        instances_.erase(it);
        return nullptr;
    }
    return &it->second;
}

const ObjectPool::Instance* ObjectPool::Entry(const GameObject* obj) const {
    if (!obj) return nullptr;
    auto it = instances_.find(obj->GetInstanceID());
    if (it == instances_.end() || !it->second.object) return nullptr;
    return &it->second;
}

GameObject* ObjectPool::Spawn(const GameObject& original, const Vector3& position,
                              const std::optional<Quaternion>& rotation, Transform* parent) {
    if (shutDown_ || Stopped()) return nullptr;
    if (!original.IsAlive()) {
        Log::Error("Pool: cannot spawn from a destroyed template");
        return nullptr;
    }
    if (parent && (!parent->IsAlive() || parent->gameObject().isDestroying())) {
        Log::Warning("Pool: the parent for " + original.name + " is gone; spawning at the scene root");
        parent = nullptr;
    }
    const Quaternion rot = rotation ? *rotation : original.transform().rotation();
    // Done before any record is looked up, since pruning erases from the map.
    PruneIfLarge();

    GameObject* obj = TakePooled(original.GetInstanceID());
    if (!obj) obj = MakeInstance(original);
    if (!obj) return nullptr;
    const int id = obj->GetInstanceID();
    unsigned generation = 0;
    {
        Instance& e = instances_[id];
        e.state = State::Spawned;
        // Marks this particular spawn. A delayed despawn asked for at generation 1 no longer
        // matches once the object has been despawned and spawned again as generation 2.
        generation = ++e.generation;
    }
    // Component code run during placement may destroy the object, so from here it is reached
    // through a Ref, and the result can be null.
    Ref<GameObject> ref(obj);
    // A new copy of an active template runs Awake and OnEnable here.
    Place(*obj, position, rot, parent);
    // Unless a step above despawned or destroyed it, activate it (OnEnable, Awake first if needed).
    const Instance* e = Entry(ref.get());
    if (ref && !ref->isDestroying() && e && e->state == State::Spawned && e->generation == generation &&
        !ref->activeSelf()) {
        ref->SetActive(true);
    }
    return ref.get();
}

GameObject* ObjectPool::TakePooled(int templateId) {
    auto it = pooled_.find(templateId);
    if (it == pooled_.end()) return nullptr;
    std::vector<int>& ids = it->second;
    GameObject* r = root_.get();
    while (!ids.empty()) {
        // The most recently parked instance goes first: from [11, 12], 12 is taken. Popping before
        // the checks also removes stale ids from the list.
        const int id = ids.back();
        ids.pop_back();
        auto e = instances_.find(id);
        if (e == instances_.end() || e->second.state != State::Pooled) continue;
        GameObject* g = e->second.object.get();
        // Dead (its scene or the pool root went) or taken out of the pool by hand: forget it.
        if (!g || g->isDestroying() || !r || g->parent() != r) {
            // With its record gone, a later Despawn treats the object as not made by the pool and
            // destroys it.
            instances_.erase(e);
            continue;
        }
        return g;
    }
    return nullptr;
}

GameObject* ObjectPool::MakeInstance(const GameObject& original) {
    GameObject* r = root();
    // Made under the inactive root, so no step runs before the pool knows the copy.
    GameObject* copy = Instantiate(original, &r->transform(), false);
    if (!copy) return nullptr;
    Instance e;
    e.object = Ref<GameObject>(copy);
    e.templateId = original.GetInstanceID();
    // Generation is still 0 here; Spawn raises it to 1.
    e.state = State::Spawned;
    instances_[copy->GetInstanceID()] = e;
    return copy;
}

void ObjectPool::Place(GameObject& obj, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    std::unique_ptr<GameObject> owned = Hierarchy::Detach(obj);
    if (!owned) {
        Log::Error("Pool: cannot move " + obj.name + " out of the pool");
        return;
    }
    Transform& t = obj.transform();
    if (parent) {
        // The pose is given in world space, but transforms store local values. Under an unrotated,
        // unscaled parent at (10, 0, 0), world (12, 0, 0) becomes local (2, 0, 0). The pose is set
        // before Attach, so code run on attaching sees it.
        t.SetLocalPosition(parent->InverseTransformPoint(position));
        t.SetLocalRotation(Quaternion::Inverse(parent->rotation()) * rotation);
        Hierarchy::Attach(std::move(owned), &parent->gameObject(), nullptr);
    } else {
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
        Hierarchy::Attach(std::move(owned), nullptr, &Runtime::Current().activeScene());
    }
}

void ObjectPool::Despawn(GameObject* obj, float delay) {
    if (shutDown_ || Stopped()) return;
    if (!IsAlive(obj) || obj->isDestroying()) return;
    Instance* e = Entry(obj);
    if (!e) {
        Log::Warning("Pool: " + obj->name + " was not spawned from the pool; destroying it");
        Destroy(obj, delay);
        return;
    }
    if (e->state != State::Spawned) return;  // in the pool already, or on its way
    if (delay > 0.0f) {
        // The object stays Spawned while it waits, so it still counts as spawned and can be
        // despawned sooner. At time 10 a delay of 1.5 falls due at 11.5.
        pending_.push_back(PendingDespawn{Ref<GameObject>(obj), e->generation, Time::timeAsDouble() + delay});
        return;
    }
    DespawnNow(*obj, *e);
}

void ObjectPool::DespawnNow(GameObject& obj, Instance& entry) {
    // Set before deactivation, so a Despawn of the same object from its own OnDisable returns
    // early. The id and Ref are saved because obj and entry may no longer exist afterwards.
    entry.state = State::Despawning;
    const int id = obj.GetInstanceID();
    Ref<GameObject> ref(&obj);
    obj.SetActive(false);  // OnDisable may spawn, despawn or destroy anything
    auto it = instances_.find(id);
    if (it == instances_.end()) return;
    GameObject* g = ref.get();
    if (!g || g->isDestroying()) {
        instances_.erase(it);
        return;
    }
    if (it->second.state != State::Despawning) return;
    const int templateId = it->second.templateId;
    GameObject* r = root();
    if (g->parent() != r) g->transform().SetParent(&r->transform(), false);
    // Making the root and reparenting may change the map and invalidate the iterator, so it is
    // looked up once more. State and waiting list are then updated together, since TakePooled
    // needs both to agree.
    it = instances_.find(id);
    if (it == instances_.end()) return;
    it->second.state = State::Pooled;
    pooled_[templateId].push_back(id);
}

bool ObjectPool::IsSpawned(const GameObject* obj) const {
    const Instance* e = Entry(obj);
    return e && e->state == State::Spawned;
}

bool ObjectPool::IsPooled(const GameObject* obj) const {
    const Instance* e = Entry(obj);
    return e && e->state == State::Pooled;
}

void ObjectPool::Clear() {
    for (auto& [templateId, ids] : pooled_) {
        for (int id : ids) {
            auto it = instances_.find(id);
            if (it == instances_.end() || it->second.state != State::Pooled) continue;
            if (GameObject* g = it->second.object.get()) Destroy(g);
            // Forgets only waiting instances; spawned ones keep their records and can return to
            // the pool after a Clear.
            instances_.erase(it);
        }
    }
    pooled_.clear();
}

int ObjectPool::PooledCount(const GameObject& original) const {
    auto it = pooled_.find(original.GetInstanceID());
    if (it == pooled_.end()) return 0;
    int n = 0;
    // Ids can outlive their objects in this list, so its size alone could count too many.
    for (int id : it->second) {
        auto e = instances_.find(id);
        if (e != instances_.end() && e->second.state == State::Pooled && e->second.object &&
            !e->second.object->isDestroying())
            ++n;
    }
    return n;
}

int ObjectPool::SpawnedCount(const GameObject& original) const {
    const int tid = original.GetInstanceID();
    int n = 0;
    // Visits every tracked instance of all templates, so the cost grows with the whole pool.
    for (const auto& [id, e] : instances_) {
        if (e.templateId == tid && e.state == State::Spawned && e.object && !e.object->isDestroying()) ++n;
    }
    return n;
}

void ObjectPool::OnAfterUpdate() {
    if (pending_.empty() || shutDown_) return;
    const double now = Time::timeAsDouble();
    // Entries not yet due move to the front, both groups keeping their order. At time 6, due times
    // 5, 9 and 5.2 become 9, then 5 and 5.2.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [now](const PendingDespawn& p) { return !TimerDue(now, p.due); });
    // Due entries leave pending_ before any is handled, because OnDisable may ask for another
    // delayed despawn and grow that vector during the loop.
    std::vector<PendingDespawn> due(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    for (PendingDespawn& p : due) {
        GameObject* g = p.object.get();
        if (!g || g->isDestroying()) continue;
        Instance* e = Entry(g);
        // Despawned, or despawned and spawned again, since this was asked: not ours to end.
        if (!e || e->state != State::Spawned || e->generation != p.generation) continue;
        DespawnNow(*g, *e);
    }
}

void ObjectPool::PruneIfLarge() {
    if (instances_.size() < pruneAt_) return;
    for (auto it = instances_.begin(); it != instances_.end();) {
        if (!it->second.object) {
            it = instances_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [templateId, ids] : pooled_) {
        ids.erase(std::remove_if(ids.begin(), ids.end(), [this](int id) { return !instances_.count(id); }), ids.end());
    }
    // Doubling the survivors spreads the cost of full scans over many spawns: 300 left sets the
    // next one at 600, while 40 left keeps the minimum of 256.
    pruneAt_ = std::max<size_t>(256, instances_.size() * 2);
}

void ObjectPool::OnShutdown() {
    // Makes later Spawn and Despawn calls do nothing. The containers are then emptied without
    // destroying the objects they refer to.
    shutDown_ = true;
    pending_.clear();
    pooled_.clear();
    instances_.clear();
    root_.reset();
}

}  // namespace eng
