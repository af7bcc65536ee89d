/*
 * Keeps each node's world position, rotation and scale as a cache over its local values. A setter
 * stores a local value and marks the node and its subtree dirty; a world getter calls Clean, which
 * brings the ancestors up to date first and then this node. The scheme rests on one rule: a clean
 * node has only clean ancestors, so marking can stop at a dirty node. World setters solve for the
 * local value against the parent. Reparenting and reordering pass the owning pointer through
 * Hierarchy::Detach and Attach.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {
// A zero scale on an axis cannot be inverted; answering 0 keeps infinities and NaN out of the
// positions and scales derived from it.
float SafeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
Vector3 DivScale(const Vector3& v, const Vector3& s) {
    return Vector3(SafeDiv(v.x, s.x), SafeDiv(v.y, s.y), SafeDiv(v.z, s.z));
}
}  // namespace

void Transform::MarkDirty() {
    if (dirty_) return;  // below a dirty node everything is dirty already
    dirty_ = true;
    ++version_;
    if (notify_) {
        // Cleared before the calls, so a request made from inside a callback is kept for the next
        // change.
        notify_ = false;
        for (const auto& c : gameObject().components()) c->TransformChanged();
    }
    for (const auto& ch : gameObject().children()) ch->transform().MarkDirty();
}

void Transform::Clean() const {
    if (!dirty_) return;
    const GameObject* p = gameObject().parent();
    if (p) {
        const Transform& pt = p->transform();
        // The parent must be current before its cached values are read. With the parent at x 10,
        // scale 2 and no rotation, a local x of 3 becomes 10 + 2 * 3 = 16.
        pt.Clean();
        worldPosition_ = pt.worldPosition_ + pt.worldRotation_ * Vector3::Scale(pt.lossyScale_, localPosition_);
        worldRotation_ = pt.worldRotation_ * localRotation_;
        // Multiplied per axis without regard to rotation, so any skew from a rotated, unevenly
        // scaled parent is not represented.
        lossyScale_ = Vector3::Scale(pt.lossyScale_, localScale_);
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    dirty_ = false;
}

unsigned long long Transform::version() const {
    // Cleaning first lets the next change be counted: MarkDirty returns early on a dirty node and
    // would leave the number as it was.
    Clean();
    return version_;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    dirty_ = false;
    MarkDirtyForce();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    localRotation_ = q;
    MarkDirtyForce();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirtyForce();
}

// Used after a local value was written, when version_ must rise and a pending notification must go
// out even if the node was dirty already.
void Transform::MarkDirtyForce() {
    // A clean node may have dirty children; marking walks them regardless.
    dirty_ = false;
    MarkDirty();
}

Vector3 Transform::position() const {
    Clean();
    return worldPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    const GameObject* par = gameObject().parent();
    // Only the parent's transform enters into this, so the node's own rotation and scale do not
    // matter.
    SetLocalPosition(par ? par->transform().InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Clean();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    const GameObject* par = gameObject().parent();
    // World is parent * local, so local is inverse(parent) * world; quaternion products do not
    // commute, so the order counts.
    SetLocalRotation(par ? Quaternion::Inverse(par->transform().rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    Clean();
    return lossyScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetRotation(q);
    SetPosition(p);
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

Transform* Transform::root() const {
    const GameObject* g = &gameObject();
    while (g->parent()) g = g->parent();
    return &g->transform();
}

bool Transform::IsChildOf(const Transform* other) const {
    if (!other) return false;
    // The walk starts at this node itself, so a transform counts as a child of itself. SetParent
    // relies on that to refuse both itself and its descendants with one test.
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == other) return true;
    }
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& g = gameObject();
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot make an object a child of itself or of its own descendant");
        return;
    }
    // An unchanged parent needs no work, except for a parentless object that is not in the world
    // yet: it goes on to be attached to its scene.
    if (newParent == parent() && (newParent || g.inWorld())) return;
    // World values and the scene are read while the old parent chain is still in place, before
    // Detach cuts it.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    Scene* scene = g.scene();
    std::unique_ptr<GameObject> owned = Hierarchy::Detach(g);
    if (!owned) {
        Log::Error("Cannot move an object owned outside the scene tree: " + g.name);
        return;
    }
    // When false, the local values stay as they are and the object moves along with its new
    // parent.
    if (worldPositionStays) {
        if (newParent) {
            localPosition_ = newParent->InverseTransformPoint(wp);
            localRotation_ = Quaternion::Inverse(newParent->rotation()) * wr;
            // A world scale of 4 under a parent scale of 2 gives a local scale of 2; an axis on
            // which the parent's scale is 0 gives 0.
            localScale_ = DivScale(ws, newParent->lossyScale());
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // The cached world values came from the old parent, so they are dropped for the whole subtree
    // before it is attached.
    MarkDirtyForce();
    if (newParent) {
        Hierarchy::Attach(std::move(owned), &newParent->gameObject(), nullptr);
    } else {
        Hierarchy::Attach(std::move(owned), nullptr, scene);
    }
}

int Transform::childCount() const { return gameObject().childCount(); }

Transform* Transform::GetChild(int index) const {
    GameObject* c = gameObject().child(index);
    return c ? &c->transform() : nullptr;
}

// Takes the first live child with a matching name at each level and never backtracks: with two
// children named "a", "a/b" searches only the first. An empty path gives this transform, and "a/"
// gives the same as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& ch : cur->gameObject().children()) {
            if (ch->IsAlive() && ch->name == part) {
                next = &ch->transform();
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A root is counted among its scene's roots. Gives 0 also when the object has neither parent nor
// scene.
int Transform::GetSiblingIndex() const {
    const GameObject& g = gameObject();
    if (const GameObject* p = g.parent()) {
        for (int i = 0; i < p->childCount(); ++i) {
            if (p->child(i) == &g) return i;
        }
    } else if (Scene* s = g.scene()) {
        auto roots = s->GetRootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i) {
            if (roots[i] == &g) return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& g = gameObject();
    GameObject* p = g.parent();
    Scene* s = g.scene();
    if (!p && !s) return;
    int count = p ? p->childCount() : s->rootCount();
    if (index < 0) index = 0;
    // The count includes this object, so count - 1 is the last place once it is detached: with 5
    // siblings, 9 becomes 4.
    if (index >= count) index = count - 1;
    std::unique_ptr<GameObject> owned = Hierarchy::Detach(g);
    if (!owned) return;
    // Same parent and activity: the re-attach runs no steps.
    Hierarchy::Attach(std::move(owned), p, s, index);
}

// The huge index is cut down to the last place by SetSiblingIndex.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

void Transform::DetachChildren() {
    while (childCount() > 0) GetChild(childCount() - 1)->SetParent(nullptr, true);
}

// Scale, then rotation, then offset. At x 10 with scale 2 and no rotation, local (1, 0, 0) gives
// 12 on x here, 2 from TransformVector and 1 from TransformDirection.
Vector3 Transform::TransformPoint(const Vector3& local) const {
    Clean();
    return worldPosition_ + worldRotation_ * Vector3::Scale(lossyScale_, local);
}

// Undoes TransformPoint in reverse order: offset, rotation, scale. On an axis with zero scale the
// result is 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    Clean();
    return DivScale(Quaternion::Inverse(worldRotation_) * (world - worldPosition_), lossyScale_);
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    Clean();
    return worldRotation_ * Vector3::Scale(lossyScale_, local);
}

}  // namespace eng
