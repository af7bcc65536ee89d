#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

namespace {

// Penetration left alone, so resting contacts do not jitter on rounding.
constexpr float kSlop = 1e-5f;
constexpr int kSolverPasses = 4;

bool InMask(int layerMask, int layer) {
    if (layer < 0 || layer > 31) return false;
    return ((static_cast<unsigned>(layerMask) >> static_cast<unsigned>(layer)) & 1u) != 0;
}

bool ById(const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); }

Geometry2D::Shape QueryBox(Vector2 point, Vector2 size, float angle) {
    Geometry2D::Shape s;
    s.parts.resize(1);
    const double rad = static_cast<double>(angle) * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    const float hw = std::fabs(size.x) * 0.5f, hh = std::fabs(size.y) * 0.5f;
    if (hw > 0 && hh > 0) {
        Geometry2D::SetBox(s.parts[0], point, Vector2(c, sn) * hw, Vector2(-sn, c) * hh);
    } else {
        Geometry2D::SetCircle(s.parts[0], point, 0);  // a box without area asks about its centre
    }
    Geometry2D::Finish(s);
    return s;
}

Geometry2D::Shape QueryCircle(Vector2 point, float radius) {
    Geometry2D::Shape s;
    s.parts.resize(1);
    Geometry2D::SetCircle(s.parts[0], point, radius);
    Geometry2D::Finish(s);
    return s;
}

void Assign(Collider2D*& slot, Collider2D* c) { slot = c; }
void Assign(Ref<Collider2D>& slot, Collider2D* c) { slot = Ref<Collider2D>(c); }

void MoveBody(Rigidbody2D& body, Vector2 delta) {
    Transform& t = body.transform();
    const Vector3 p = t.position();
    t.SetPosition(Vector3(p.x + delta.x, p.y + delta.y, p.z));
}

}  // namespace

Physics2D::~Physics2D() { OnShutdown(); }

Physics2D& Physics2D::Current() { return Runtime::Current().System<Physics2D>(); }

unsigned long long Physics2D::KeyOf(int idA, int idB) {
    if (idA > idB) std::swap(idA, idB);
    return (static_cast<unsigned long long>(static_cast<unsigned>(idA)) << 32) | static_cast<unsigned>(idB);
}

// ---- settings ----

Vector2 Physics2D::gravity() { return Current().gravity_; }
void Physics2D::SetGravity(Vector2 g) { Current().gravity_ = g; }
bool Physics2D::queriesHitTriggers() { return Current().queriesHitTriggers_; }
void Physics2D::SetQueriesHitTriggers(bool value) { Current().queriesHitTriggers_ = value; }
bool Physics2D::autoSimulation() { return Current().autoSimulation_; }
void Physics2D::SetAutoSimulation(bool value) { Current().autoSimulation_ = value; }
void Physics2D::Simulate(float dt) { Current().Step(dt); }

// ---- registration ----

void Physics2D::RegisterCollider(Collider2D& c) {
    if (c.world_ == this) return;
    c.world_ = this;
    if (!colliders_.empty() && colliders_.back() && ById(&c, colliders_.back())) collidersDirty_ = true;
    colliders_.push_back(&c);
}

void Physics2D::UnregisterCollider(Collider2D& c) {
    if (c.world_ != this) return;
    c.world_ = nullptr;
    auto it = std::find(colliders_.begin(), colliders_.end(), &c);
    if (it != colliders_.end()) {
        *it = nullptr;
        collidersDirty_ = true;
    }
    MoveToPending(c.GetInstanceID());
}

void Physics2D::MoveToPending(int id) {
    auto touches = [id](const Contact& k) {
        return static_cast<int>(k.key >> 32) == id || static_cast<int>(k.key & 0xffffffffu) == id;
    };
    if (std::none_of(contacts_.begin(), contacts_.end(), touches)) return;
    auto it = std::stable_partition(contacts_.begin(), contacts_.end(), [&](const Contact& k) { return !touches(k); });
    for (auto j = it; j != contacts_.end(); ++j) {
        if (j->entered) pendingExits_.push_back(std::move(*j));
    }
    contacts_.erase(it, contacts_.end());
}

void Physics2D::ColliderDestroyed(Collider2D& c) {
    UnregisterCollider(c);
    const int id = c.GetInstanceID();
    std::vector<Contact> now;
    auto it = std::stable_partition(pendingExits_.begin(), pendingExits_.end(), [id](const Contact& k) {
        return static_cast<int>(k.key >> 32) != id && static_cast<int>(k.key & 0xffffffffu) != id;
    });
    for (auto j = it; j != pendingExits_.end(); ++j) now.push_back(std::move(*j));
    pendingExits_.erase(it, pendingExits_.end());
    Runtime* rt = Runtime::TryCurrent();
    if (!rt || rt->hasShutDown()) return;
    // The collider's memory goes at the end of this destroy: its exits cannot wait.
    for (const Contact& k : now) Send(Phase::Exit, k, &c);
}

void Physics2D::ForgetCollider(Collider2D& c) {
    if (c.world_ != this) return;
    c.world_ = nullptr;
    auto it = std::find(colliders_.begin(), colliders_.end(), &c);
    if (it != colliders_.end()) {
        *it = nullptr;
        collidersDirty_ = true;
    }
    const int id = c.GetInstanceID();
    auto touches = [id](const Contact& k) {
        return static_cast<int>(k.key >> 32) == id || static_cast<int>(k.key & 0xffffffffu) == id;
    };
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(), touches), contacts_.end());
    pendingExits_.erase(std::remove_if(pendingExits_.begin(), pendingExits_.end(), touches), pendingExits_.end());
}

void Physics2D::RegisterBody(Rigidbody2D& b) {
    if (b.world_ == this) return;
    b.world_ = this;
    if (!bodies_.empty() && bodies_.back() && ById(&b, bodies_.back())) bodiesDirty_ = true;
    bodies_.push_back(&b);
}

void Physics2D::UnregisterBody(Rigidbody2D& b) {
    if (b.world_ != this) return;
    b.world_ = nullptr;
    auto it = std::find(bodies_.begin(), bodies_.end(), &b);
    if (it != bodies_.end()) {
        *it = nullptr;
        bodiesDirty_ = true;
    }
}

void Physics2D::ForgetBody(Rigidbody2D& b) { UnregisterBody(b); }

void Physics2D::CompactColliders() {
    if (!collidersDirty_) return;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
    std::sort(colliders_.begin(), colliders_.end(), ById);
    collidersDirty_ = false;
}

void Physics2D::CompactBodies() {
    if (!bodiesDirty_) return;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    std::sort(bodies_.begin(), bodies_.end(), ById);
    bodiesDirty_ = false;
}

void Physics2D::OnShutdown() {
    for (Collider2D* c : colliders_) {
        if (c) c->world_ = nullptr;
    }
    for (Rigidbody2D* b : bodies_) {
        if (b) b->world_ = nullptr;
    }
    colliders_.clear();
    bodies_.clear();
    contacts_.clear();
    pendingExits_.clear();
    events_.clear();
    ended_.clear();
    fresh_.clear();
    entries_.clear();
}

// ---- the step ----

void Physics2D::OnFixedStep() {
    if (autoSimulation_) Step(Runtime::Current().time().fixedDeltaTime);
}

void Physics2D::Step(float dt) {
    if (stepping_) return;  // a callback asking for a step gets none
    stepping_ = true;
    Integrate(dt);
    Gather();
    broad_.FindPairs(boxes_, kContactOffset, candidates_);
    Classify();
    Resolve();
    UpdateContacts();
    // No collider pointer of this step is used past here: callbacks may change anything.
    entries_.clear();
    Dispatch();
    stepping_ = false;
}

void Physics2D::Integrate(float dt) {
    CompactBodies();
    for (Rigidbody2D* b : bodies_) {
        if (!b || !b->IsAlive() || !b->isSimulating()) continue;
        const bool freezeX = HasConstraint(b->constraints, RigidbodyConstraints2D::FreezePositionX);
        const bool freezeY = HasConstraint(b->constraints, RigidbodyConstraints2D::FreezePositionY);
        const bool freezeRot = HasConstraint(b->constraints, RigidbodyConstraints2D::FreezeRotation);
        const Vector2 force = b->force_;
        b->force_ = {0, 0};
        if (b->bodyType == RigidbodyType2D::Static) {
            b->hasMove_ = false;
            b->hasMoveRotation_ = false;
            continue;
        }
        // Read the transform now: code may have moved it (a teleport), or a parent body
        // integrated just before may have carried it.
        Transform& t = b->transform();
        const Vector3 p3 = t.position();
        Vector2 p(p3.x, p3.y);
        const Vector2 start = p;
        if (b->hasMove_) {
            p = b->moveTarget_;
            b->hasMove_ = false;
        } else {
            Vector2 v = b->velocity;
            if (b->bodyType == RigidbodyType2D::Dynamic) {
                const Vector2 accel = gravity_ * b->gravityScale + force / b->effectiveMass();
                v += accel * dt;
                v *= 1.0f / (1.0f + dt * (b->drag > 0 ? b->drag : 0.0f));
            }
            if (freezeX) v.x = 0;
            if (freezeY) v.y = 0;
            b->velocity = v;
            p += v * dt;
        }
        if (p.x != start.x || p.y != start.y) t.SetPosition(Vector3(p.x, p.y, p3.z));

        if (b->hasMoveRotation_) {
            b->SetRotation(b->moveRotation_);
            b->hasMoveRotation_ = false;
        } else if (freezeRot) {
            b->angularVelocity = 0;
        } else if (b->angularVelocity != 0) {
            if (b->bodyType == RigidbodyType2D::Dynamic) {
                b->angularVelocity *= 1.0f / (1.0f + dt * (b->angularDrag > 0 ? b->angularDrag : 0.0f));
            }
            b->SetRotation(b->rotation() + b->angularVelocity * dt);
        }
    }
}

void Physics2D::Gather() {
    CompactColliders();
    entries_.clear();
    boxes_.clear();
    for (Collider2D* c : colliders_) {
        if (!c || !c->IsAlive()) continue;
        Rigidbody2D* body = c->attachedRigidbody();
        if (body && !body->isSimulating()) continue;
        const Geometry2D::Shape& s = c->worldShape();
        if (s.empty) continue;
        const bool dynamic = body && body->bodyType == RigidbodyType2D::Dynamic;
        entries_.push_back(
            Entry{c, &s, body, &c->gameObject(), c->GetInstanceID(), c->layer(), c->isTrigger, dynamic});
        boxes_.push_back(s.box);
    }
}

void Physics2D::Classify() {
    pairs_.clear();
    for (const auto& [i, j] : candidates_) {
        const Entry& a = entries_[static_cast<size_t>(i)];
        const Entry& b = entries_[static_cast<size_t>(j)];
        if (a.object == b.object) continue;
        if (a.body && a.body == b.body) continue;
        const bool trigger = a.trigger || b.trigger;
        if (!trigger && !a.dynamic && !b.dynamic) continue;
        if (!Settings::LayersCollide(a.layer, b.layer)) continue;
        pairs_.push_back(Pair{i, j, trigger});
    }
}

void Physics2D::Resolve() {
    bool anyMoved = false;
    for (int pass = 0; pass < kSolverPasses; ++pass) {
        bool moved = false;
        for (const Pair& pr : pairs_) {
            if (pr.trigger) continue;
            Entry& a = entries_[static_cast<size_t>(pr.a)];
            Entry& b = entries_[static_cast<size_t>(pr.b)];
            const Geometry2D::Manifold m =
                Geometry2D::Collide(a.collider->worldShape(), b.collider->worldShape(), 0.0f, false);
            if (!m.touching || m.depth <= kSlop) continue;
            const float wa = a.dynamic ? 1.0f / a.body->effectiveMass() : 0.0f;
            const float wb = b.dynamic ? 1.0f / b.body->effectiveMass() : 0.0f;
            if (wa + wb <= 0.0f) continue;
            const Vector2 total = m.normal * m.depth;  // from a toward b
            auto push = [&](Rigidbody2D& body, Vector2 delta, Vector2 away) {
                if (HasConstraint(body.constraints, RigidbodyConstraints2D::FreezePositionX)) delta.x = 0;
                if (HasConstraint(body.constraints, RigidbodyConstraints2D::FreezePositionY)) delta.y = 0;
                if (delta.x == 0 && delta.y == 0) return;
                MoveBody(body, delta);
                // No bounce: what drove the body into the other is taken away.
                const float vn = Vector2::Dot(body.velocity, away);
                if (vn < 0) body.velocity -= away * vn;
                moved = true;
            };
            if (wa > 0) push(*a.body, -total * (wa / (wa + wb)), -m.normal);
            if (wb > 0) push(*b.body, total * (wb / (wa + wb)), m.normal);
        }
        if (!moved) break;
        anyMoved = true;
    }
    if (anyMoved) {
        for (Entry& e : entries_) e.shape = &e.collider->worldShape();
    }
}

void Physics2D::UpdateContacts() {
    std::vector<Contact>& current = fresh_;
    current.clear();
    for (const Pair& pr : pairs_) {
        const Entry& a = entries_[static_cast<size_t>(pr.a)];
        const Entry& b = entries_[static_cast<size_t>(pr.b)];
        const float skin = pr.trigger ? 0.0f : kContactOffset;
        const Geometry2D::Manifold m = Geometry2D::Collide(*a.shape, *b.shape, skin, !pr.trigger);
        if (!m.touching) continue;
        Contact& k = current.emplace_back();
        k.key = KeyOf(a.id, b.id);
        k.a = Ref<Collider2D>(a.collider);
        k.b = Ref<Collider2D>(b.collider);
        k.trigger = pr.trigger;
        k.manifold = m;
    }
    // Pairs come in entry order, which is id order, so current is sorted by key already.
    events_.clear();
    ended_.clear();
    size_t i = 0, j = 0;
    while (i < contacts_.size() || j < current.size()) {
        if (j >= current.size() || (i < contacts_.size() && contacts_[i].key < current[j].key)) {
            if (contacts_[i].entered) ended_.push_back(std::move(contacts_[i]));
            ++i;
        } else if (i >= contacts_.size() || current[j].key < contacts_[i].key) {
            events_.push_back(Event{Phase::Enter, current[j].key, j});
            ++j;
        } else {
            Contact& old = contacts_[i];
            Contact& now = current[j];
            if (old.trigger == now.trigger && old.entered) {
                now.entered = true;
                events_.push_back(Event{Phase::Stay, now.key, j});
            } else {
                // A trigger turned solid (or back): the old contact ends, a new one begins.
                events_.push_back(Event{Phase::Enter, now.key, j});
                if (old.entered) ended_.push_back(std::move(old));
            }
            ++i;
            ++j;
        }
    }
    contacts_.swap(current);
}

Physics2D::Contact* Physics2D::FindContact(unsigned long long key) {
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                               [](const Contact& k, unsigned long long v) { return k.key < v; });
    return (it != contacts_.end() && it->key == key) ? &*it : nullptr;
}

Physics2D::Contact* Physics2D::FindContact(unsigned long long key, size_t hint) {
    // Callbacks seldom change the list, so the contact is usually still where it was.
    if (hint < contacts_.size() && contacts_[hint].key == key) return &contacts_[hint];
    return FindContact(key);
}

const Physics2D::Contact* Physics2D::FindContact(unsigned long long key) const {
    return const_cast<Physics2D*>(this)->FindContact(key);
}

bool Physics2D::AreTouching(const Collider2D& a, const Collider2D& b) const {
    const Contact* k = FindContact(KeyOf(a.GetInstanceID(), b.GetInstanceID()));
    return k && k->entered;
}

void Physics2D::Dispatch() {
    // Order: exits of colliders that left the world since the last step, then enters and
    // stays, then exits of overlaps that ended; each group by collider creation order.
    std::vector<Contact> pending;
    pending.swap(pendingExits_);
    for (const Contact& k : pending) Send(Phase::Exit, k, nullptr);

    // Callbacks may change the contact list: each event finds its contact again and
    // raises from a copy.
    std::vector<Event> events;
    events.swap(events_);
    std::vector<Contact> ended;
    ended.swap(ended_);
    Contact copy;
    for (const Event& e : events) {
        Contact* rec = FindContact(e.key, e.hint);
        if (!rec) continue;  // a collider left meanwhile
        Collider2D* a = rec->a.get();
        Collider2D* b = rec->b.get();
        if (!a || !b || a->world_ != this || b->world_ != this) continue;
        if (e.phase == Phase::Enter) rec->entered = true;
        copy = *rec;
        Send(e.phase, copy, nullptr);
    }
    for (const Contact& k : ended) Send(Phase::Exit, k, nullptr);
    // Hand the buffers back for the next step.
    events.clear();
    if (events_.empty()) events_.swap(events);
    ended.clear();
    if (ended_.empty()) ended_.swap(ended);
}

void Physics2D::Send(Phase phase, const Contact& c, const Collider2D* dying) {
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = (side == 0 ? c.a : c.b).get();
        Collider2D* other = (side == 0 ? c.b : c.a).get();
        if (!self || !other || self == dying) continue;
        if (!self->gameObject().activeInHierarchy()) continue;
        if (c.trigger) {
            SendTrigger(phase, *self, *other);
        } else {
            SendCollision(phase, *self, *other, phase == Phase::Exit ? nullptr : &c.manifold, side == 0);
        }
    }
}

void Physics2D::SendTrigger(Phase phase, Collider2D& self, Collider2D& other) {
    Ref<GameObject> object(&self.gameObject());
    Ref<Collider2D> otherRef(&other);
    const size_t count = object->components().size();
    for (size_t i = 1; i < count; ++i) {  // 0 is the Transform
        GameObject* g = object.get();
        if (!g || !g->activeInHierarchy() || !otherRef) return;
        if (i >= g->components().size()) return;
        auto* b = dynamic_cast<Behaviour*>(g->components()[i].get());
        if (!b || !b->IsAlive()) continue;
        switch (phase) {
            case Phase::Enter: b->OnTriggerEnter2D(other); break;
            case Phase::Stay: b->OnTriggerStay2D(other); break;
            case Phase::Exit: b->OnTriggerExit2D(other); break;
        }
    }
}

void Physics2D::SendCollision(Phase phase, Collider2D& self, Collider2D& other, const Geometry2D::Manifold* m,
                              bool selfIsFirst) {
    std::vector<ContactPoint2D> points;
    if (m) {
        // The manifold's normal runs from the first collider to the second; each side
        // sees it pointing from the other collider toward itself.
        const Vector2 n = selfIsFirst ? -m->normal : m->normal;
        for (int i = 0; i < m->pointCount; ++i) {
            ContactPoint2D p;
            p.point = m->points[static_cast<size_t>(i)];
            p.normal = n;
            p.separation = -m->depth;
            p.collider = Ref<Collider2D>(&other);
            p.otherCollider = Ref<Collider2D>(&self);
            points.push_back(p);
        }
    }
    Collision2D collision(&self, &other, std::move(points));
    Ref<GameObject> object(&self.gameObject());
    Ref<Collider2D> otherRef(&other);
    const size_t count = object->components().size();
    for (size_t i = 1; i < count; ++i) {  // 0 is the Transform
        GameObject* g = object.get();
        if (!g || !g->activeInHierarchy() || !otherRef) return;
        if (i >= g->components().size()) return;
        auto* b = dynamic_cast<Behaviour*>(g->components()[i].get());
        if (!b || !b->IsAlive()) continue;
        switch (phase) {
            case Phase::Enter: b->OnCollisionEnter2D(collision); break;
            case Phase::Stay: b->OnCollisionStay2D(collision); break;
            case Phase::Exit: b->OnCollisionExit2D(collision); break;
        }
    }
}

// ---- queries ----

template <class Fn>
void Physics2D::ForEachQueryable(int layerMask, Fn&& fn) {
    CompactColliders();
    // A snapshot: a collider enabled by code between queries must not shift the walk.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (!c || !c->IsAlive() || !InMask(layerMask, c->layer())) continue;
        if (c->isTrigger && !queriesHitTriggers_) continue;
        Rigidbody2D* body = c->attachedRigidbody();
        if (body && !body->isSimulating()) continue;
        const Geometry2D::Shape& s = c->worldShape();
        if (s.empty) continue;
        if (!fn(*c, s)) return;
    }
}

template <class Slot>
int Physics2D::OverlapInto(const Geometry2D::Shape& query, std::span<Slot> results, int layerMask) {
    int count = 0;
    if (results.empty()) return 0;
    Current().ForEachQueryable(layerMask, [&](Collider2D& c, const Geometry2D::Shape& s) {
        if (!Geometry2D::Collide(query, s, 0.0f, false).touching) return true;
        Assign(results[static_cast<size_t>(count)], &c);
        ++count;
        return count < static_cast<int>(results.size());
    });
    return count;
}

std::vector<Collider2D*> Physics2D::OverlapAll(const Geometry2D::Shape& query, int layerMask) {
    std::vector<Collider2D*> out;
    Current().ForEachQueryable(layerMask, [&](Collider2D& c, const Geometry2D::Shape& s) {
        if (Geometry2D::Collide(query, s, 0.0f, false).touching) out.push_back(&c);
        return true;
    });
    return out;
}

int Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results, int layerMask) {
    return OverlapInto(QueryBox(point, size, angle), results, layerMask);
}

int Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, std::span<Ref<Collider2D>> results,
                          int layerMask) {
    return OverlapInto(QueryBox(point, size, angle), results, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask) {
    return OverlapAll(QueryBox(point, size, angle), layerMask);
}

int Physics2D::OverlapCircle(Vector2 point, float radius, std::span<Collider2D*> results, int layerMask) {
    return OverlapInto(QueryCircle(point, radius), results, layerMask);
}

int Physics2D::OverlapCircle(Vector2 point, float radius, std::span<Ref<Collider2D>> results, int layerMask) {
    return OverlapInto(QueryCircle(point, radius), results, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
    return OverlapAll(QueryCircle(point, radius), layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    Collider2D* found = nullptr;
    Current().ForEachQueryable(layerMask, [&](Collider2D& c, const Geometry2D::Shape& s) {
        if (!Geometry2D::Contains(s, point)) return true;
        found = &c;
        return false;
    });
    return found;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    std::vector<Collider2D*> out;
    Current().ForEachQueryable(layerMask, [&](Collider2D& c, const Geometry2D::Shape& s) {
        if (Geometry2D::Contains(s, point)) out.push_back(&c);
        return true;
    });
    return out;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    const Vector2 dir = direction.normalized();
    if (dir.x == 0 && dir.y == 0) return hits;
    if (!(distance >= 0)) distance = 0;  // negative or NaN: only what holds the origin
    const bool bounded = std::isfinite(distance);
    // The ray's box, for a cheap first test.
    const float ex = bounded ? dir.x * distance : (dir.x > 0 ? kInfinity : (dir.x < 0 ? -kInfinity : 0.0f));
    const float ey = bounded ? dir.y * distance : (dir.y > 0 ? kInfinity : (dir.y < 0 ? -kInfinity : 0.0f));
    const Geometry2D::Aabb rayBox{std::min(origin.x, origin.x + ex), std::min(origin.y, origin.y + ey),
                                  std::max(origin.x, origin.x + ex), std::max(origin.y, origin.y + ey)};
    Current().ForEachQueryable(layerMask, [&](Collider2D& c, const Geometry2D::Shape& s) {
        if (!s.box.Overlaps(rayBox, 0.0f)) return true;
        const Geometry2D::RayHit h = Geometry2D::Raycast(s, origin, dir, distance);
        if (!h.hit) return true;
        RaycastHit2D r;
        r.collider = &c;
        r.distance = h.distance;
        r.point = origin + dir * h.distance;
        r.normal = h.normal;
        r.fraction = (bounded && distance > 0) ? h.distance / distance : 0.0f;
        hits.push_back(r);
        return true;
    });
    // Colliders came in creation order; a stable sort keeps it among equal distances.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace eng
