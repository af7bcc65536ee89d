/*
 * Steps a 2D world of colliders and rigidbodies, raises their trigger and collision callbacks, and
 * answers overlap and ray queries. A step moves the bodies, refreshes the shapes that changed,
 * updates the list of close pairs, pushes solid pairs apart, tests the pairs, and last of all
 * calls out to behaviours. Colliders are held in proxy slots, with proxies_, hot_ and resting_
 * sharing one index, and pairs_ and manifolds_ sharing another. A pair remembers between steps
 * whether it touches and whether its Enter was dispatched, which decides between Enter, Stay and
 * Exit. Queries walk the registered colliders directly and need no step first.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <array>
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
// Upper limit on the passes of Resolve. Pushing one pair apart can press a body into the next, so
// the pairs are gone over again until a pass moves nothing or this count is reached.
constexpr int kSolverPasses = 4;

// Mask 5 (binary 101) accepts layers 0 and 2. The range check comes first because shifting a
// 32-bit value by a negative count or by 32 and more is undefined.
bool InMask(int layerMask, int layer) {
    if (layer < 0 || layer > 31) return false;
    return ((static_cast<unsigned>(layerMask) >> static_cast<unsigned>(layer)) & 1u) != 0;
}

// Reads both pointers, so null entries must be removed before a list is sorted with it.
bool ById(const Object* a, const Object* b) { return a->GetInstanceID() < b->GetInstanceID(); }

// The angle is in degrees, counter-clockwise. Size (2, 4) at 90 degrees gives half extents 1 and
// 2, so the half-axes come out near (0, 1) and (-2, 0). The sign of the size is ignored.
Geometry2D::Shape QueryBox(Vector2 point, Vector2 size, float angle) {
    Geometry2D::Shape s;
    s.parts.resize(1);
    const double rad = static_cast<double>(angle) * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
    const float hw = std::fabs(size.x) * 0.5f, hh = std::fabs(size.y) * 0.5f;
    // A NaN size fails this comparison as well and ends up as the point query below.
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

// The two overloads let OverlapInto fill either raw pointers or Refs with the same code.
void Assign(Collider2D*& slot, Collider2D* c) { slot = c; }
void Assign(Ref<Collider2D>& slot, Collider2D* c) { slot = Ref<Collider2D>(c); }

// Goes through the world position and keeps z, so a push in the plane does not change the depth of
// the object.
void MoveBody(Rigidbody2D& body, Vector2 delta) {
    Transform& t = body.transform();
    const Vector3 p = t.position();
    t.SetPosition(Vector3(p.x + delta.x, p.y + delta.y, p.z));
}

}  // namespace

// Shutting down clears the back pointers in colliders and bodies that are still registered, so
// none of them keeps pointing at a destroyed world.
Physics2D::~Physics2D() { OnShutdown(); }

Physics2D& Physics2D::Current() { return Runtime::Current().System<Physics2D>(); }

// The same key results whichever way round the ids are given: 7 and 3 both ways give 3 in the
// upper 32 bits and 7 in the lower. Sorting by key therefore orders pairs by their smaller id,
// then by the other, as long as ids are not negative.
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
// Steps at once, whether or not auto simulation is on. Called from within a callback it does
// nothing, because Step refuses to nest.
void Physics2D::Simulate(float dt) { Current().Step(dt); }

// ---- registration ----

void Physics2D::RegisterCollider(Collider2D& c) {
    // Registering twice would give one collider two slots, so the second call is ignored.
    if (c.world_ == this) return;
    c.world_ = this;
    // An id smaller than the last entry's breaks the id order; the sort is put off until
    // CompactColliders needs the list.
    if (!colliders_.empty() && colliders_.back() && ById(&c, colliders_.back())) collidersUnsorted_ = true;
    c.registryIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&c);
    // A freed slot is used before the arrays grow. The three arrays must grow together, since one
    // slot number indexes them all.
    int slot;
    if (!freeProxies_.empty()) {
        slot = freeProxies_.back();
        freeProxies_.pop_back();
    } else {
        slot = static_cast<int>(proxies_.size());
        proxies_.emplace_back();
        hot_.emplace_back();
        resting_.push_back(0);
    }
    // A reused slot must not inherit the resting flag, or Refresh could pass the new collider by.
    resting_[static_cast<size_t>(slot)] = 0;
    Proxy& p = proxies_[static_cast<size_t>(slot)];
    p.collider = &c;
    p.object = &c.gameObject();
    p.id = c.GetInstanceID();
    // Makes Refresh ask the collider what it hears instead of using the answer of the slot's
    // former owner.
    p.silentRoster = 0;
    Hot& h = hot_[static_cast<size_t>(slot)];
    h.object = p.object->GetInstanceID();
    h.inStep = false;  // the next step files it
    c.proxy_ = slot;
}

// Takes the collider out of the world and frees its slot. Contacts whose Enter was dispatched are
// added to exits; a null exits drops them without an event.
void Physics2D::ReleaseProxy(Collider2D& c, std::vector<Contact>* exits) {
    c.world_ = nullptr;
    if (c.registryIndex_ >= 0 && static_cast<size_t>(c.registryIndex_) < colliders_.size() &&
        colliders_[static_cast<size_t>(c.registryIndex_)] == &c) {
        // The entry is nulled and not erased, so the registryIndex_ of the other colliders stays
        // right until CompactColliders renumbers them.
        colliders_[static_cast<size_t>(c.registryIndex_)] = nullptr;
        collidersDirty_ = true;
    }
    c.registryIndex_ = -1;
    const int slot = c.proxy_;
    c.proxy_ = -1;
    if (slot < 0) return;
    // Must run while the proxy still holds its collider, because Snapshot builds the Refs of the
    // exit contacts from that pointer.
    Leave(slot, exits);
    Proxy& p = proxies_[static_cast<size_t>(slot)];
    p.collider = nullptr;
    p.body = nullptr;
    p.object = nullptr;
    p.moved = false;
    hot_[static_cast<size_t>(slot)].object = 0;
    resting_[static_cast<size_t>(slot)] = 0;
    freeProxies_.push_back(slot);
}

// Clearing the flag makes the next Refresh look at this collider again. Calls for a collider of
// another world or without a slot are ignored.
void Physics2D::Wake(const Collider2D& c) {
    if (c.world_ != this || c.proxy_ < 0 || static_cast<size_t>(c.proxy_) >= resting_.size()) return;
    resting_[static_cast<size_t>(c.proxy_)] = 0;
}

void Physics2D::UnregisterCollider(Collider2D& c) {
    if (c.world_ != this) return;
    std::vector<Contact> exits;
    ReleaseProxy(c, &exits);
    // Its exits come at the next step, in pair order.
    std::sort(exits.begin(), exits.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
    for (Contact& k : exits) OweExit(std::move(k));
}

// The contact's index is filed under both ids, taken from the two halves of the key, so that
// destroying either collider finds it. The indices stay right only because entries of
// pendingExits_ are blanked and never erased singly.
void Physics2D::OweExit(Contact k) {
    const size_t at = pendingExits_.size();
    pendingOf_[static_cast<int>(k.key >> 32)].push_back(at);
    pendingOf_[static_cast<int>(k.key & 0xffffffffu)].push_back(at);
    pendingExits_.push_back(std::move(k));
}

// Unregisters first, which may add new owed exits, then takes all exits owed to this id, including
// those from an earlier unregistering, and raises them now.
void Physics2D::ColliderDestroyed(Collider2D& c) {
    UnregisterCollider(c);
    auto it = pendingOf_.find(c.GetInstanceID());
    if (it == pendingOf_.end()) return;
    // The list is moved out before any callback runs, since a callback may owe further exits and
    // change pendingOf_.
    std::vector<size_t> owed = std::move(it->second);
    pendingOf_.erase(it);
    std::vector<Contact> now;
    for (size_t at : owed) {
        Contact& k = pendingExits_[at];
        // The other collider of the contact may have been destroyed first. Its call blanked the
        // entry, but the index filed under this id remained.
        if (k.key == 0) continue;  // raised already
        now.push_back(std::move(k));
        // The blank has key 0, which Dispatch skips, so the exit is not raised a second time.
        k = Contact{};
    }
    // Without a running runtime the exits taken above are dropped unsent.
    Runtime* rt = Runtime::TryCurrent();
    if (!rt || rt->hasShutDown()) return;
    // The collider's memory goes at the end of this destroy: its exits cannot wait.
    for (const Contact& k : now) Send(Phase::Exit, k, &c);
}

// The silent counterpart of UnregisterCollider: current contacts are dropped without an Exit and
// the ones already owed are blanked.
void Physics2D::ForgetCollider(Collider2D& c) {
    if (c.world_ != this) return;
    ReleaseProxy(c, nullptr);
    auto it = pendingOf_.find(c.GetInstanceID());
    if (it == pendingOf_.end()) return;
    for (size_t at : it->second) pendingExits_[at] = Contact{};
    pendingOf_.erase(it);
}

void Physics2D::RegisterBody(Rigidbody2D& b) {
    if (b.world_ == this) return;
    b.world_ = this;
    if (!bodies_.empty() && bodies_.back() && ById(&b, bodies_.back())) bodiesUnsorted_ = true;
    b.registryIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);
}

// The body's slot in the list is nulled, so a loop over bodies_ that is under way keeps its place.
// Contacts are not touched here; Refresh notices when a collider's body has changed.
void Physics2D::UnregisterBody(Rigidbody2D& b) {
    if (b.world_ != this) return;
    b.world_ = nullptr;
    if (b.registryIndex_ >= 0 && static_cast<size_t>(b.registryIndex_) < bodies_.size() &&
        bodies_[static_cast<size_t>(b.registryIndex_)] == &b) {
        bodies_[static_cast<size_t>(b.registryIndex_)] = nullptr;
        bodiesDirty_ = true;
    }
    b.registryIndex_ = -1;
}

void Physics2D::ForgetBody(Rigidbody2D& b) { UnregisterBody(b); }

// Nulls go first because ById reads its arguments. Afterwards each registryIndex_ is rewritten, as
// ReleaseProxy uses it to find the entry without a search.
void Physics2D::CompactColliders() {
    if (!collidersDirty_ && !collidersUnsorted_) return;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
    if (collidersUnsorted_) std::sort(colliders_.begin(), colliders_.end(), ById);
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->registryIndex_ = static_cast<int>(i);
    collidersDirty_ = collidersUnsorted_ = false;
}

// Works like CompactColliders. Integrate calls it so that bodies are moved in id order.
void Physics2D::CompactBodies() {
    if (!bodiesDirty_ && !bodiesUnsorted_) return;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    if (bodiesUnsorted_) std::sort(bodies_.begin(), bodies_.end(), ById);
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->registryIndex_ = static_cast<int>(i);
    bodiesDirty_ = bodiesUnsorted_ = false;
}

// Ends everything without raising exits. The back pointers are reset before the lists are cleared,
// so a collider or body that unregisters later sees world_ as null and returns at once.
void Physics2D::OnShutdown() {
    for (Collider2D* c : colliders_) {
        if (!c) continue;
        c->world_ = nullptr;
        c->proxy_ = -1;
        c->registryIndex_ = -1;
    }
    for (Rigidbody2D* b : bodies_) {
        if (!b) continue;
        b->world_ = nullptr;
        b->registryIndex_ = -1;
    }
    colliders_.clear();
    bodies_.clear();
    proxies_.clear();
    hot_.clear();
    resting_.clear();
    freeProxies_.clear();
    pairs_.clear();
    manifolds_.clear();
    freePairs_.clear();
    solids_.clear();
    touchingCount_ = 0;
    broad_.Clear();
    moved_.clear();
    toTest_.clear();
    dynamics_.clear();
    stayHearers_.clear();
    pendingExits_.clear();
    pendingOf_.clear();
    events_.clear();
    ended_.clear();
}

// ---- the step ----

void Physics2D::OnFixedStep() {
    // With auto simulation off the fixed tick does nothing, and the world advances through
    // Simulate.
    if (autoSimulation_) Step(Runtime::Current().time().fixedDeltaTime);
}

void Physics2D::Step(float dt) {
    if (stepping_) return;  // a callback asking for a step gets none
    stepping_ = true;
    // Pairs are stamped with this number when tested or given a Stay, so raising it resets all
    // those marks at once.
    ++step_;
    // The order matters: shapes are read after bodies moved, pairs are found before the solver
    // needs them, and the tests run after the last push so events match the final places. Stays
    // are collected after the tests, which bring the touching flags up to date.
    Integrate(dt);
    Refresh();
    FindPairs();
    Resolve();
    Narrow();
    CollectStays();
    // No collider pointer of this step is used past here: callbacks may change anything.
    Dispatch();
    stepping_ = false;
}

// Velocity is updated before position. With gravity -10, scale 1, no drag and dt 0.02, a body at
// rest gets velocity -0.2 and moves -0.004 in its first step.
void Physics2D::Integrate(float dt) {
    CompactBodies();
    for (Rigidbody2D* b : bodies_) {
        if (!b || !b->IsAlive() || !b->isSimulating()) continue;
        const bool freezeX = HasConstraint(b->constraints, RigidbodyConstraints2D::FreezePositionX);
        const bool freezeY = HasConstraint(b->constraints, RigidbodyConstraints2D::FreezePositionY);
        const bool freezeRot = HasConstraint(b->constraints, RigidbodyConstraints2D::FreezeRotation);
        const Vector2 force = b->force_;
        // Forces last one step. They are cleared before the body type is looked at, so a static or
        // kinematic body does not save them up for a later change to dynamic.
        b->force_ = {0, 0};
        if (b->bodyType == RigidbodyType2D::Static) {
            // Pending move targets are discarded, so they do not take effect should the body stop
            // being static.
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
        // A move target replaces the velocity step. Gravity, force and drag leave the velocity as
        // it was, and the target is used up.
        if (b->hasMove_) {
            p = b->moveTarget_;
            b->hasMove_ = false;
        } else {
            Vector2 v = b->velocity;
            if (b->bodyType == RigidbodyType2D::Dynamic) {
                const Vector2 accel = gravity_ * b->gravityScale + force / b->effectiveMass();
                v += accel * dt;
                // Dividing keeps the factor between 0 and 1 for any drag, so strong drag slows the
                // body but never reverses it. Drag 5 at dt 0.02 gives 1 / 1.1, about 0.91.
                // Negative drag counts as none.
                v *= 1.0f / (1.0f + dt * (b->drag > 0 ? b->drag : 0.0f));
            }
            // Zeroed after gravity was added and then stored, so speed cannot build up along a
            // frozen axis and burst out when it is released.
            if (freezeX) v.x = 0;
            if (freezeY) v.y = 0;
            b->velocity = v;
            p += v * dt;
        }
        if (p.x != start.x || p.y != start.y) t.SetPosition(Vector3(p.x, p.y, p3.z));

        // A rotation target comes before the freeze and the spin, and is used up in one step.
        if (b->hasMoveRotation_) {
            b->SetRotation(b->moveRotation_);
            b->hasMoveRotation_ = false;
        } else if (freezeRot) {
            b->angularVelocity = 0;
        } else if (b->angularVelocity != 0) {
            // Angular drag uses the same dividing factor as linear drag; other body types spin on
            // undamped.
            if (b->bodyType == RigidbodyType2D::Dynamic) {
                b->angularVelocity *= 1.0f / (1.0f + dt * (b->angularDrag > 0 ? b->angularDrag : 0.0f));
            }
            b->SetRotation(b->rotation() + b->angularVelocity * dt);
        }
    }
}


// Walks the proxies and sorts them into this step's work: moved_ for FindPairs, dynamics_ for
// Resolve and stayHearers_ for CollectStays. Colliders that no longer take part leave here, and
// their exits go to ended_.
void Physics2D::Refresh() {
    // Only what changed since the last step is filed and paired again.
    const bool matrixChanged = matrixVersion_ != Settings::layerMatrixVersion();
    if (matrixChanged) {
        matrixVersion_ = Settings::layerMatrixVersion();
        // Each row is a bit set of the layers that layer a collides with, so Accepts needs one
        // shift instead of a call per pair.
        for (int a = 0; a < 32; ++a) {
            unsigned row = 0;
            for (int b = 0; b < 32; ++b) row |= Settings::LayersCollide(a, b) ? 1u << b : 0u;
            collides_[static_cast<size_t>(a)] = row;
        }
    }
    moved_.clear();
    dynamics_.clear();
    stayHearers_.clear();
    constexpr unsigned kStays = Behaviour::kSilentTriggerStay | Behaviour::kSilentCollisionStay;
    // A resting collider stays passed by while no body came or went, no watched value (a
    // collider's shape values or trigger flag, an object's layer) was written, no component
    // came or went and the matrix stands; its own transform wakes it (Wake).
    const unsigned long long roster = Component::roster();
    const bool restsHold = !matrixChanged && Rigidbody2D::epoch() == restBodyEpoch_ &&
                           WatchedWrites::count == restWrites_ && roster == restRoster_;
    // The counters are stored even when they differ. A change thus wakes the resting colliders
    // once, and those that still qualify go back to rest in this same walk.
    restBodyEpoch_ = Rigidbody2D::epoch();
    restWrites_ = WatchedWrites::count;
    restRoster_ = roster;
    for (size_t i = 0; i < proxies_.size(); ++i) {
        if (resting_[i]) {
            if (restsHold) continue;
            resting_[i] = 0;
        }
        Proxy& p = proxies_[i];
        p.moved = false;
        Collider2D* c = p.collider;
        if (!c) continue;
        Hot& h = hot_[i];
        Rigidbody2D* body = c->attachedRigidbody();
        // A collider whose body is not simulating is treated as having no shape. worldShape() must
        // be called before shapeStamp_ is compared below, because it rebuilds an outdated shape.
        const Geometry2D::Shape* s = (body && !body->isSimulating()) ? nullptr : &c->worldShape();
        if (!s || s->empty) {
            // Drops all its pairs; the exits are dispatched at the end of this same step.
            if (h.inStep) Leave(static_cast<int>(i), &ended_);
            continue;
        }
        const bool dynamic = body && body->bodyType == RigidbodyType2D::Dynamic;
        const int layer = c->layer();
        const bool trigger = c->isTrigger;
        // Listed even if nothing changed since the last step, because the solver may still push a
        // body that was lying still.
        if (dynamic) dynamics_.push_back(static_cast<int>(i));
        // Only a collider already paired can owe a Stay. What it hears changes only when
        // components come or go or a base callback is reached.
        if (!p.pairs.empty()) {
            // The sum serves as one stamp for two counters: a rise in either makes the stored
            // answer outdated.
            const unsigned long long hearing = Component::roster() + Behaviour::silenceVersion();
            if (p.silentRoster != hearing) {
                p.silent = c->silentCalls();
                p.silentRoster = hearing;
            }
            // A set bit means silent, so a zero bit under kStays means some behaviour wants that
            // Stay.
            if ((~p.silent & kStays) != 0) stayHearers_.push_back(static_cast<int>(i));
        }
        // These values decide which pairs Accepts allows, so a change in any of them means pairing
        // again even if the shape stayed the same.
        const bool flagsChanged = !h.inStep || matrixChanged || body != p.body || dynamic != h.dynamic ||
                                  layer != p.layer || trigger != h.trigger;
        if (!flagsChanged && c->shapeStamp_ == p.shapeStamp) {
            // Unchanged since the last step: without a body, nobody hearing its stays and every
            // value of its shape watched, it may rest until its transform changes.
            if (!body && c->ValuesWatched() && (c->silentCalls() & kStays) == kStays &&
                c->transform().NotifyNextChange())
                resting_[i] = 1;
            continue;
        }
        p.body = body;
        p.layer = layer;
        // Resolve reads the shape through this pointer again after a push has rebuilt it.
        p.shape = s;
        p.shapeStamp = c->shapeStamp_;
        p.moved = true;
        h.box = s->box;
        // 0 stands for no body. Accepts relies on it to keep two bodiless colliders from counting
        // as parts of the same body.
        h.body = body ? body->GetInstanceID() : 0;
        // Layers outside 0 to 31 become -1, which Accepts rejects before it uses the layer as an
        // index.
        h.layer = static_cast<signed char>(layer >= 0 && layer <= 31 ? layer : -1);
        h.trigger = trigger;
        h.dynamic = dynamic;
        h.inStep = true;
        h.aabb = IsAabb(*s);
        broad_.Update(static_cast<int>(i), h.box);
        moved_.push_back(static_cast<int>(i));
    }
}

// Tells whether comparing bounding boxes gives the exact answer for this shape. The comparison of
// normals has no tolerance, so a box turned by even a tiny angle takes the full test. Infinite or
// NaN boxes are refused too.
bool Physics2D::IsAabb(const Geometry2D::Shape& s) {
    if (s.parts.size() != 1) return false;
    const Geometry2D::Part& part = s.parts[0];
    if (part.circle || part.verts.size() != 4) return false;
    if (!std::isfinite(s.box.minX) || !std::isfinite(s.box.minY) || !std::isfinite(s.box.maxX) ||
        !std::isfinite(s.box.maxY))
        return false;
    // With normals exactly along the axes the exact test reduces to comparing the boxes.
    for (const Vector2& n : part.normals) {
        const bool alongX = (n.x == 1.0f || n.x == -1.0f) && n.y == 0.0f;
        const bool alongY = (n.y == 1.0f || n.y == -1.0f) && n.x == 0.0f;
        if (!alongX && !alongY) return false;
    }
    return true;
}

// Colliders of one object or one body never pair. A trigger pairs with anything its layer allows,
// while two solids need a dynamic body on at least one side.
bool Physics2D::Accepts(const Hot& p, const Hot& q) const {
    if (p.layer < 0 || q.layer < 0) return false;
    if ((collides_[static_cast<size_t>(p.layer)] >> static_cast<unsigned>(q.layer) & 1u) == 0) return false;
    if (p.object == q.object) return false;
    if (p.body != 0 && p.body == q.body) return false;
    return p.trigger || q.trigger || p.dynamic || q.dynamic;  // solids without a dynamic body ignore each other
}

// The caller must know that the two are not paired yet, as no check is made here. The new pair
// counts as neither touching nor entered until Test and Dispatch say so.
int Physics2D::AddPair(int p, int q) {
    int slot;
    if (!freePairs_.empty()) {
        slot = freePairs_.back();
        freePairs_.pop_back();
    } else {
        slot = static_cast<int>(pairs_.size());
        pairs_.emplace_back();
        manifolds_.emplace_back();
    }
    Proxy& x = proxies_[static_cast<size_t>(p)];
    Proxy& y = proxies_[static_cast<size_t>(q)];
    // Taken after the growth above, which may move the whole array and leave earlier references
    // dangling.
    Pair& pr = pairs_[static_cast<size_t>(slot)];
    pr = Pair{};
    manifolds_[static_cast<size_t>(slot)] = Geometry2D::Manifold{};
    const bool xFirst = x.id < y.id;
    // Side a is the collider with the smaller id, as in the key. This also fixes the direction of
    // the stored normal: from the smaller id to the larger.
    pr.a = xFirst ? p : q;
    pr.b = xFirst ? q : p;
    pr.key = KeyOf(x.id, y.id);
    Proxy& pa = proxies_[static_cast<size_t>(pr.a)];
    Proxy& pb = proxies_[static_cast<size_t>(pr.b)];
    pr.trigger = hot_[static_cast<size_t>(pr.a)].trigger || hot_[static_cast<size_t>(pr.b)].trigger;
    // The pair records its place in both colliders' lists, so DropPair can unlink it without a
    // search.
    pr.atA = static_cast<unsigned>(pa.pairs.size());
    pa.pairs.push_back(slot);
    pr.atB = static_cast<unsigned>(pb.pairs.size());
    pb.pairs.push_back(slot);
    SetSolid(slot, !pr.trigger);
    return slot;
}

// Adds the pair to the solver's list or takes it out; a negative solidAt means it is not listed.
// Asking for the present state does nothing.
void Physics2D::SetSolid(int slot, bool solid) {
    Pair& pr = pairs_[static_cast<size_t>(slot)];
    if (solid == (pr.solidAt >= 0)) return;
    if (solid) {
        pr.solidAt = static_cast<int>(solids_.size());
        solids_.push_back(slot);
        return;
    }
    // The last entry fills the gap: taking slot 4 out of {4, 7, 9} leaves {9, 7}, and slot 9
    // learns its new index 0. The -1 is written last because the slot removed may itself be the
    // last one.
    const int last = solids_.back();
    solids_[static_cast<size_t>(pr.solidAt)] = last;
    pairs_[static_cast<size_t>(last)].solidAt = pr.solidAt;
    solids_.pop_back();
    pr.solidAt = -1;
}

// The pair must be an element of pairs_, not a copy, because its address is used to work out the
// index of its manifold. The result holds Refs, so it can outlive the pair.
Physics2D::Contact Physics2D::Snapshot(const Pair& pr) const {
    Contact k;
    k.key = pr.key;
    k.a = Ref<Collider2D>(proxies_[static_cast<size_t>(pr.a)].collider);
    k.b = Ref<Collider2D>(proxies_[static_cast<size_t>(pr.b)].collider);
    k.trigger = pr.trigger;
    // A trigger's callbacks take no contact points.
    if (!pr.trigger) k.manifold = manifolds_[static_cast<size_t>(&pr - pairs_.data())];
    return k;
}

// Frees the pair and unlinks it from both colliders. The snapshot is taken first, while sides and
// manifold are intact, and only for an entered pair, so an Exit always follows an Enter.
void Physics2D::DropPair(int slot, std::vector<Contact>* exits) {
    Pair& pr = pairs_[static_cast<size_t>(slot)];
    if (pr.entered && exits) exits->push_back(Snapshot(pr));
    if (pr.touching) --touchingCount_;
    // Swaps the last entry of the collider's list into the gap, so the order of the lists is not
    // kept.
    auto unlink = [&](int proxy, unsigned at) {
        auto& list = proxies_[static_cast<size_t>(proxy)].pairs;
        const int last = list.back();
        list[at] = last;
        list.pop_back();
        // The pair that was moved must learn its new position, on whichever of its two sides this
        // collider is.
        if (last != slot) {
            Pair& moved = pairs_[static_cast<size_t>(last)];
            (moved.a == proxy ? moved.atA : moved.atB) = at;
        }
    };
    unlink(pr.a, pr.atA);
    unlink(pr.b, pr.atB);
    SetSolid(slot, false);
    pr = Pair{};
    freePairs_.push_back(slot);
}

// Takes the collider out of the pairs and the broad phase but keeps its slot. Refresh files it
// again if it takes part later.
void Physics2D::Leave(int proxy, std::vector<Contact>* exits) {
    Proxy& p = proxies_[static_cast<size_t>(proxy)];
    while (!p.pairs.empty()) DropPair(p.pairs.back(), exits);
    Hot& h = hot_[static_cast<size_t>(proxy)];
    if (h.inStep) broad_.Remove(proxy);
    h.inStep = false;
}

// Updates the pairs of the colliders in moved_ and queues them for testing. Pairs between two
// unchanged colliders are not visited and keep their last result.
void Physics2D::FindPairs() {
    toTest_.clear();
    auto test = [this](int slot) {
        Pair& pr = pairs_[static_cast<size_t>(slot)];
        // When both colliders of a pair moved, the pair comes up twice; the stamp queues it once.
        if (pr.tested == step_) return;
        pr.tested = step_;
        toTest_.push_back(slot);
    };
    for (int idx : moved_) {
        Proxy& p = proxies_[static_cast<size_t>(idx)];
        const Hot h = hot_[static_cast<size_t>(idx)];
        // What it paired with: kept while the boxes stay close and the pair is allowed.
        // Before the solver runs every hot box is the one filed in the grid.
        for (size_t k = 0; k < p.pairs.size();) {
            const int slot = p.pairs[k];
            const Pair& pr = pairs_[static_cast<size_t>(slot)];
            const int other = pr.a == idx ? pr.b : pr.a;
            const Hot& q = hot_[static_cast<size_t>(other)];
            if (!h.box.Overlaps(q.box, kContactOffset) || !Accepts(h, q)) {
                // k stays as it is, because DropPair has put the last pair of the list in this
                // place.
                DropPair(slot, &ended_);
                continue;
            }
            SetSolid(slot, !h.trigger && !q.trigger);  // the solver of this step sees the new kind
            test(slot);
            ++k;
        }
        for (int slot : p.pairs) {
            const Pair& pr = pairs_[static_cast<size_t>(slot)];
            // The query callback below does not look for an existing pair, so partners already
            // known are marked here. Without that, AddPair would create a second pair with the
            // same key.
            broad_.Skip(pr.a == idx ? pr.b : pr.a);
        }
        broad_.Query(idx, h.box, kContactOffset, [&](int other) {  // boxes within the offset
            const Hot& q = hot_[static_cast<size_t>(other)];
            if (!q.inStep || !Accepts(h, q)) return;
            // The pair enters both lists at once, so if the other collider moved as well, it finds
            // the pair in its own list when its turn comes.
            test(AddPair(idx, other));
        });
    }
}

// Separates overlapping solids by moving positions, sharing each push by inverse mass. With masses
// 1 and 3 and depth 0.4, the lighter body moves 0.3 and the heavier 0.1.
void Physics2D::Resolve() {
    if (solids_.empty()) return;
    // The solver works in pair order, so its pushes are the same on every run.
    std::vector<int> order(solids_);
    std::sort(order.begin(), order.end(), [this](int x, int y) {
        return pairs_[static_cast<size_t>(x)].key < pairs_[static_cast<size_t>(y)].key;
    });
    bool anyMoved = false;
    for (int pass = 0; pass < kSolverPasses; ++pass) {
        bool moved = false;
        for (int slot : order) {
            const Pair& pr = pairs_[static_cast<size_t>(slot)];
            const Proxy& a = proxies_[static_cast<size_t>(pr.a)];
            const Proxy& b = proxies_[static_cast<size_t>(pr.b)];
            // Worked out from the current shapes, because an earlier push in the same pass may
            // have moved either collider.
            const Geometry2D::Manifold m =
                Geometry2D::Collide(a.collider->worldShape(), b.collider->worldShape(), 0.0f, false);
            if (!m.touching || m.depth <= kSlop) continue;
            // Inverse mass, with 0 for a collider that cannot be pushed. Its partner then takes
            // the whole push.
            const float wa = hot_[static_cast<size_t>(pr.a)].dynamic ? 1.0f / a.body->effectiveMass() : 0.0f;
            const float wb = hot_[static_cast<size_t>(pr.b)].dynamic ? 1.0f / b.body->effectiveMass() : 0.0f;
            // Nothing here can move, and the shares below would divide by zero.
            if (wa + wb <= 0.0f) continue;
            const Vector2 total = m.normal * m.depth;  // from a toward b
            // The delta is this body's share of the push; away is the unit direction from the
            // other collider toward it. The share lost to a frozen axis is not handed to the other
            // body.
            auto push = [&](Rigidbody2D& body, Vector2 delta, Vector2 away) {
                if (HasConstraint(body.constraints, RigidbodyConstraints2D::FreezePositionX)) delta.x = 0;
                if (HasConstraint(body.constraints, RigidbodyConstraints2D::FreezePositionY)) delta.y = 0;
                if (delta.x == 0 && delta.y == 0) return;
                MoveBody(body, delta);
                // No bounce: what drove the body into the other is taken away.
                const float vn = Vector2::Dot(body.velocity, away);
                // Only the part heading into the other collider is removed, so sliding goes on.
                // Velocity (3, -5) on a floor with away (0, 1) gives vn = -5 and becomes (3, 0).
                if (vn < 0) body.velocity -= away * vn;
                moved = true;
            };
            if (wa > 0) push(*a.body, -total * (wa / (wa + wb)), -m.normal);
            if (wb > 0) push(*b.body, total * (wb / (wa + wb)), m.normal);
        }
        // A pass without a push means later passes would find the same, so the solver stops early.
        if (!moved) break;
        anyMoved = true;
    }
    if (!anyMoved) return;
    // Colliders carried by a pushed body are tested at their new place (and filed there at
    // the next step, which sees their new shape).
    for (int idx : dynamics_) {
        Proxy& p = proxies_[static_cast<size_t>(idx)];
        p.collider->worldShape();  // rebuilt when the push moved it
        // The stamp in the proxy is left old on purpose of comparison: the next Refresh still
        // finds it different and files the collider at its new place.
        if (p.collider->shapeStamp_ == p.shapeStamp) continue;
        Hot& h = hot_[static_cast<size_t>(idx)];
        h.aabb = IsAabb(*p.shape);
        h.box = p.shape->box;  // for the tests below; the grid keeps the filed box till the next step
        // Covers the pairs already known. A neighbour reached only through the push is found by
        // the next step's FindPairs.
        for (int slot : p.pairs) {
            Pair& pr = pairs_[static_cast<size_t>(slot)];
            if (pr.tested == step_) continue;
            pr.tested = step_;
            toTest_.push_back(slot);
        }
    }
}

// Brings one pair's touching state up to date and notes what began or ended. Triggers touch at
// zero distance, while solids already count as touching within kContactOffset and also get contact
// points.
void Physics2D::Test(int slot) {
    Pair& pr = pairs_[static_cast<size_t>(slot)];
    const Hot& a = hot_[static_cast<size_t>(pr.a)];
    const Hot& b = hot_[static_cast<size_t>(pr.b)];
    const bool trigger = a.trigger || b.trigger;
    Geometry2D::Manifold m;
    // Solids never take this shortcut, since their callbacks need the normal, depth and points
    // that the box comparison does not give.
    if (trigger && a.aabb && b.aabb) {
        m.touching = a.box.Overlaps(b.box, 0.0f);  // a trigger needs no more
    } else {
        m = Geometry2D::Collide(*proxies_[static_cast<size_t>(pr.a)].shape, *proxies_[static_cast<size_t>(pr.b)].shape,
                                trigger ? 0.0f : kContactOffset, !trigger);
    }
    // The snapshot must come before the flag and manifold are overwritten, so the Exit is sent as
    // the kind of contact that its Enter announced.
    if (pr.entered && (pr.trigger != trigger || !m.touching)) {
        // A trigger turned solid (or back) ends the old contact; a new one begins below.
        ended_.push_back(Snapshot(pr));
        pr.entered = false;
    }
    pr.trigger = trigger;
    // Counts changes only, so touchingCount_ equals the number of touching pairs without a walk
    // over them.
    if (m.touching != pr.touching) touchingCount_ += m.touching ? 1 : -1;
    pr.touching = m.touching;
    if (!trigger) manifolds_[static_cast<size_t>(slot)] = m;
    // entered is not set here but in Dispatch, so a pair that disappears before its Enter is
    // dispatched owes no Exit.
    if (m.touching && !pr.entered) events_.push_back(Event{Phase::Enter, pr.key, slot});
}

void Physics2D::Narrow() {
    events_.clear();
    for (int slot : toTest_) Test(slot);
}

// Adds a Stay for pairs that touch and were entered in an earlier step, then sorts the events.
// Pairs that begin in this step are not entered yet, so they get their Enter without a Stay.
void Physics2D::CollectStays() {
    // Only pairs with a side that hears the Stay get one.
    for (int idx : stayHearers_) {
        const Proxy& p = proxies_[static_cast<size_t>(idx)];
        const unsigned hearsTrigger = ~p.silent & Behaviour::kSilentTriggerStay;
        const unsigned hearsCollision = ~p.silent & Behaviour::kSilentCollisionStay;
        for (int slot : p.pairs) {
            Pair& pr = pairs_[static_cast<size_t>(slot)];
            // Both colliders of a pair may be listening; the stamp keeps the pair to one Stay
            // event, which Send delivers to both sides.
            if (!pr.touching || !pr.entered || pr.stayed == step_) continue;
            if (pr.trigger ? !hearsTrigger : !hearsCollision) continue;
            pr.stayed = step_;
            events_.push_back(Event{Phase::Stay, pr.key, slot});
        }
    }
    auto byKey = [](const auto& x, const auto& y) { return x.key < y.key; };
    // A pair adds either one Enter or one Stay in a step, so no two events share a key and the
    // sort need not be stable.
    std::sort(events_.begin(), events_.end(), byKey);
    std::stable_sort(ended_.begin(), ended_.end(), byKey);
}

// The hint is the slot the pair had when the event was noted. An emptied slot fails the test of a,
// and a slot reused by other colliders fails the test of the key.
Physics2D::Pair* Physics2D::FindPair(unsigned long long key, int hint) {
    if (hint < 0 || static_cast<size_t>(hint) >= pairs_.size()) return nullptr;
    Pair& pr = pairs_[static_cast<size_t>(hint)];
    return (pr.a >= 0 && pr.key == key) ? &pr : nullptr;
}

// Searches the pair list of a alone, which is enough because a pair is listed with both its
// colliders.
const Physics2D::Pair* Physics2D::FindPair(const Collider2D& a, const Collider2D& b) const {
    if (a.world_ != this || b.world_ != this || a.proxy_ < 0) return nullptr;
    const unsigned long long key = KeyOf(a.GetInstanceID(), b.GetInstanceID());
    for (int slot : proxies_[static_cast<size_t>(a.proxy_)].pairs) {
        if (pairs_[static_cast<size_t>(slot)].key == key) return &pairs_[static_cast<size_t>(slot)];
    }
    return nullptr;
}

// Turns true when Dispatch reaches the pair's Enter, just before the callbacks, so a behaviour
// asking from within its own Enter already gets true.
bool Physics2D::AreTouching(const Collider2D& a, const Collider2D& b) const {
    const Pair* pr = FindPair(a, b);
    return pr && pr->touching && pr->entered;
}

void Physics2D::Dispatch() {
    // Order: exits of colliders that left the world since the last step, then enters and
    // stays, then exits of overlaps that ended; each group by collider creation order.
    std::vector<Contact> pending;
    // Exits owed by callbacks from here on land in the emptied list and wait for the next step.
    // The index map is cleared with it, as its indices belong to the list taken away.
    pending.swap(pendingExits_);
    pendingOf_.clear();
    for (const Contact& k : pending) {
        if (k.key != 0) Send(Phase::Exit, k, nullptr);
    }

    // Callbacks may change the pairs: each event finds its pair again and raises from a
    // copy.
    std::vector<Event> events;
    events.swap(events_);
    std::vector<Contact> ended;
    ended.swap(ended_);
    for (const Event& e : events) {
        Pair* pr = FindPair(e.key, e.pair);
        if (!pr || !pr->touching) continue;  // a collider left meanwhile
        // Set before checking who listens. A pair nobody heard begin is still entered, so a later
        // listener can get its Stay or Exit.
        if (e.phase == Phase::Enter) pr->entered = true;
        const Proxy& a = proxies_[static_cast<size_t>(pr->a)];
        const Proxy& b = proxies_[static_cast<size_t>(pr->b)];
        const unsigned bit = e.phase == Phase::Enter
                                 ? (pr->trigger ? Behaviour::kSilentTriggerEnter : Behaviour::kSilentCollisionEnter)
                                 : (pr->trigger ? Behaviour::kSilentTriggerStay : Behaviour::kSilentCollisionStay);
        // The event is skipped when the bit is set on both sides; one listening side is enough to
        // send it.
        if ((a.collider->silentCalls() & b.collider->silentCalls() & bit) != 0) continue;  // nobody hears it
        const Contact copy = Snapshot(*pr);
        Send(e.phase, copy, nullptr);
    }
    for (const Contact& k : ended) Send(Phase::Exit, k, nullptr);
    // Hand the buffers back for the next step.
    events.clear();
    // Keeps the allocated memory for the next step, unless something was added to the member list
    // in the meantime.
    if (events_.empty()) events_.swap(events);
    ended.clear();
    if (ended_.empty()) ended_.swap(ended);
}

// Calls side a, then side b. The Refs are read again for each side, because the first side's
// callbacks may have destroyed either collider. The dying collider gets no call itself but is
// still passed to the other side.
void Physics2D::Send(Phase phase, const Contact& c, const Collider2D* dying) {
    for (int side = 0; side < 2; ++side) {
        Collider2D* self = (side == 0 ? c.a : c.b).get();
        Collider2D* other = (side == 0 ? c.b : c.a).get();
        if (!self || !other || self == dying) continue;
        if (!self->gameObject().activeInHierarchy()) continue;
        if (c.trigger) {
            SendTrigger(phase, *self, *other);
        } else {
            // An Exit passes no manifold, so its collision has no contact points.
            SendCollision(phase, *self, *other, phase == Phase::Exit ? nullptr : &c.manifold, side == 0);
        }
    }
}

namespace {

// The behaviours to call, copied before the first call: callbacks may change the object.
class HearerList {
public:
    // Keeps the behaviours whose silent bit for this callback is clear.
    HearerList(const std::vector<Collider2D::Hearer>& all, unsigned bit) {
        for (const Collider2D::Hearer& h : all) {
            if ((h.behaviour->silent() & bit) != 0) continue;
            if (count_ < small_.size()) {
                small_[count_] = h;
            } else {
                // Up to 8 hearers need no allocation. The ninth copies the first 8 into the
                // vector, which from then on holds the complete list, so indexing reads just one
                // of the two.
                if (large_.empty()) large_.assign(small_.begin(), small_.end());
                large_.push_back(h);
            }
            ++count_;
        }
    }
    size_t size() const { return count_; }
    const Collider2D::Hearer& operator[](size_t i) const { return large_.empty() ? small_[i] : large_[i]; }

private:
    std::array<Collider2D::Hearer, 8> small_{};
    std::vector<Collider2D::Hearer> large_;
    size_t count_ = 0;
};

// Calls fn on each listed behaviour that is still the component it was, while the object
// stays active and the other collider alive.
template <class Fn>
void CallHearers(const HearerList& list, const Ref<GameObject>& object, const Ref<Collider2D>& other, Fn&& fn) {
    for (size_t i = 0; i < list.size(); ++i) {
        // Checked before each call, since the previous behaviour may have destroyed or deactivated
        // the object or destroyed the other collider.
        GameObject* g = object.get();
        if (!g || !g->activeInHierarchy() || !other) return;
        const Collider2D::Hearer& h = list[i];
        const auto& comps = g->components();
        if (h.index >= comps.size()) return;
        // Compared before h.behaviour is used: the pointer counts as good only while its component
        // slot still holds the same id.
        if (comps[h.index]->GetInstanceID() != h.id) continue;  // replaced meanwhile
        if (!h.behaviour->IsAlive()) continue;
        fn(*h.behaviour);
    }
}

// The tables are indexed by the phase cast to int, so their order must match Phase: Enter, Stay,
// Exit as 0, 1, 2.
unsigned SilentBit(bool trigger, int phase) {
    static constexpr unsigned kTrigger[] = {Behaviour::kSilentTriggerEnter, Behaviour::kSilentTriggerStay,
                                            Behaviour::kSilentTriggerExit};
    static constexpr unsigned kCollision[] = {Behaviour::kSilentCollisionEnter, Behaviour::kSilentCollisionStay,
                                              Behaviour::kSilentCollisionExit};
    return trigger ? kTrigger[phase] : kCollision[phase];
}

}  // namespace

void Physics2D::SendTrigger(Phase phase, Collider2D& self, Collider2D& other) {
    const HearerList list(self.hearers(), SilentBit(true, static_cast<int>(phase)));
    if (list.size() == 0) return;
    const Ref<GameObject> object(&self.gameObject());
    const Ref<Collider2D> otherRef(&other);
    // A callback may destroy the collider itself, so the write at the end goes through a Ref.
    const Ref<Collider2D> selfRef(&self);
    const unsigned long long silence = Behaviour::silenceVersion();
    CallHearers(list, object, otherRef, [&](Behaviour& b) {
        switch (phase) {
            case Phase::Enter: b.OnTriggerEnter2D(other); break;
            case Phase::Stay: b.OnTriggerStay2D(other); break;
            case Phase::Exit: b.OnTriggerExit2D(other); break;
        }
    });
    // A base callback reached marks its behaviour: the collider works out what it hears again.
    if (Behaviour::silenceVersion() != silence && selfRef) selfRef->silenceSeen_ = 0;
}

void Physics2D::SendCollision(Phase phase, Collider2D& self, Collider2D& other, const Geometry2D::Manifold* m,
                              bool selfIsFirst) {
    const HearerList list(self.hearers(), SilentBit(false, static_cast<int>(phase)));
    // Leaves before the contact points and the collision are built, which nobody would read.
    if (list.size() == 0) return;
    std::vector<ContactPoint2D> points;
    if (m) {
        // The manifold's normal runs from the first collider to the second; each side
        // sees it pointing from the other collider toward itself.
        const Vector2 n = selfIsFirst ? -m->normal : m->normal;
        for (int i = 0; i < m->pointCount; ++i) {
            ContactPoint2D p;
            p.point = m->points[static_cast<size_t>(i)];
            p.normal = n;
            // Separation is the negated depth: an overlap of 0.02 gives -0.02, a gap of 0.01 gives
            // 0.01.
            p.separation = -m->depth;
            p.collider = Ref<Collider2D>(&other);
            p.otherCollider = Ref<Collider2D>(&self);
            points.push_back(p);
        }
    }
    // One collision object serves all behaviours on this side; the other side gets its own with
    // the roles swapped.
    Collision2D collision(&self, &other, std::move(points));
    const Ref<GameObject> object(&self.gameObject());
    const Ref<Collider2D> otherRef(&other);
    const Ref<Collider2D> selfRef(&self);
    const unsigned long long silence = Behaviour::silenceVersion();
    CallHearers(list, object, otherRef, [&](Behaviour& b) {
        switch (phase) {
            case Phase::Enter: b.OnCollisionEnter2D(collision); break;
            case Phase::Stay: b.OnCollisionStay2D(collision); break;
            case Phase::Exit: b.OnCollisionExit2D(collision); break;
        }
    });
    if (Behaviour::silenceVersion() != silence && selfRef) selfRef->silenceSeen_ = 0;
}

// ---- queries ----

template <class Fn>
void Physics2D::ForEachQueryable(int layerMask, Fn&& fn) {
    // Compacting first gives a walk in id order, which the callers rely on for the order of their
    // results. The walk ends as soon as fn returns false.
    CompactColliders();
    // A snapshot: a collider enabled by code between queries must not shift the walk.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D* c = colliders_[i];
        if (!c || !c->IsAlive() || !InMask(layerMask, c->layer())) continue;
        if (c->isTrigger && !queriesHitTriggers_) continue;
        Rigidbody2D* body = c->attachedRigidbody();
        // The same rule as in Refresh: colliders of a body that is not simulating are not there
        // for queries either.
        if (body && !body->isSimulating()) continue;
        // Taken from the collider and not from the last step, so a collider registered since then
        // is found as well.
        const Geometry2D::Shape& s = c->worldShape();
        if (s.empty) continue;
        if (!fn(*c, s)) return;
    }
}

template <class Slot>
int Physics2D::OverlapInto(const Geometry2D::Shape& query, std::span<Slot> results, int layerMask) {
    // Fills the span in id order and stops when it is full: with three overlaps and room for two,
    // the two smallest ids are stored and 2 is returned. Entries past the count are left as they
    // were.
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

// Tests with zero skin, so shapes that just touch are included.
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

// With several colliders over the point the one with the smallest id wins; null means there is
// none.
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

// Returns the colliders hit, nearest first, with at most one hit for each. A direction without
// length returns no hits.
std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    const Vector2 dir = direction.normalized();
    if (dir.x == 0 && dir.y == 0) return hits;
    if (!(distance >= 0)) distance = 0;  // negative or NaN: only what holds the origin
    // An infinite distance needs its own case: multiplied by a zero direction component it would
    // give NaN and spoil the box.
    const bool bounded = std::isfinite(distance);
    // The ray's box, for a cheap first test.
    const float ex = bounded ? dir.x * distance : (dir.x > 0 ? kInfinity : (dir.x < 0 ? -kInfinity : 0.0f));
    const float ey = bounded ? dir.y * distance : (dir.y > 0 ? kInfinity : (dir.y < 0 ? -kInfinity : 0.0f));
    // The direction may be negative, hence min and max: from x = 5 along (-1, 0) for 3 units the
    // box spans x from 2 to 5.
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
        // A hit at distance 1 on a ray of length 4 gives 0.25. Endless and zero-length rays have
        // no meaningful share and report 0.
        r.fraction = (bounded && distance > 0) ? h.distance / distance : 0.0f;
        hits.push_back(r);
        return true;
    });
    // Colliders came in creation order; a stable sort keeps it among equal distances.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

// Collects and sorts all hits to return the first, so equal distances go to the smaller id.
// Without a hit the result is a default RaycastHit2D.
RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace eng
