/*
 * Connects a collider to the physics world and works out, on demand, what the world asks of it.
 * Enabling registers it, and later calls go through world_, which is null while it is
 * unregistered. The world shape, the attached body and the list of hearers are each cached beside
 * the version numbers they were built from, and a getter rebuilds its cache when those differ.
 * That is why const getters write to mutable fields.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/TypeBuilder.h"

namespace eng {

Collider2D::~Collider2D() {
    if (world_) world_->ForgetCollider(*this);
}

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
}

void Collider2D::Awake() {}

void Collider2D::TransformChanged() {
    if (world_) world_->Wake(*this);
}

int Collider2D::layer() const { return gameObject().layer; }

void Collider2D::OnEnable() { Runtime::Current().System<Physics2D>().RegisterCollider(*this); }

void Collider2D::OnDisable() {
    if (world_) world_->UnregisterCollider(*this);
}

void Collider2D::OnDestroy() {
    if (Runtime* rt = Runtime::TryCurrent()) {
        if (Physics2D* p = rt->TrySystem<Physics2D>()) p->ColliderDestroyed(*this);
    }
}

const Geometry2D::Shape& Collider2D::worldShape() const {
    const Transform& t = transform();
    const unsigned long long v = t.version();
    // Asked before the condition below, not inside it: the call also stores the new values. Were
    // it short-circuited by a moved transform, the next call would still see a difference and
    // build again for nothing.
    const bool valuesChanged = ShapeValuesChanged();
    if (!shapeBuilt_ || v != shapeVersion_ || valuesChanged || !SameBits(builtOffset_, offset)) {
        builtOffset_ = offset;
        BuildShape(Geometry2D::FrameOf(t), shape_);
        Geometry2D::Finish(shape_);
        shapeZ_ = t.position().z;
        shapeVersion_ = v;
        shapeBuilt_ = true;
        // Lets a holder of an older stamp tell that the shape was rebuilt since.
        ++shapeStamp_;
    }
    return shape_;
}

Bounds Collider2D::bounds() const {
    const Geometry2D::Shape& s = worldShape();
    Bounds b;
    b.SetMinMax(Vector3(s.box.minX, s.box.minY, shapeZ_), Vector3(s.box.maxX, s.box.maxY, shapeZ_));
    return b;
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    const unsigned long long v = transform().version();
    const unsigned long long e = Rigidbody2D::epoch();
    // The last test catches a cached body that has since been destroyed: the raw pointer is still
    // set but the Ref reads as null. A collider that has no body passes it, so a null answer is
    // cached too.
    if (!bodyKnown_ || v != bodyVersion_ || e != bodyEpoch_ || (body_.rawPointer() && !body_)) {
        body_ = Ref<Rigidbody2D>(gameObject().GetComponentInParent<Rigidbody2D>(true));
        bodyVersion_ = v;
        bodyEpoch_ = e;
        bodyKnown_ = true;
    }
    return body_.get();
}

const std::vector<Collider2D::Hearer>& Collider2D::hearers() const {
    if (hearersRoster_ == Component::roster()) return hearers_;  // no component came or went anywhere
    hearersRoster_ = Component::roster();
    const auto& comps = gameObject().components();
    bool same = comps.size() == seenComponents_.size();
    // Instance ids are compared, not just the count, so swapping one component for another is
    // noticed.
    for (size_t i = 0; same && i < comps.size(); ++i) same = comps[i]->GetInstanceID() == seenComponents_[i];
    if (!same) {
        hearers_.clear();
        seenComponents_.clear();
        for (size_t i = 0; i < comps.size(); ++i) {
            seenComponents_.push_back(comps[i]->GetInstanceID());
            if (auto* b = Behaviour::Of(comps[i].get())) hearers_.push_back({i, b->GetInstanceID(), b});
        }
    }
    // Set even when the list was kept, so silentCalls() works its bits out again after any roster
    // change.
    silenceSeen_ = 0;
    return hearers_;
}

unsigned Collider2D::silentCalls() const {
    hearers();
    // Worked out again after a rebuild, or when the world saw one of this object's
    // behaviours gain a bit while it called them. Missing a mark made elsewhere is harmless:
    // bits are only ever added, and every call still skips a silent behaviour one by one.
    if (silenceSeen_ == 0) {
        // Starts with every bit set and keeps those all hearers share, so an object without
        // hearers counts as silent for every call.
        silentCalls_ = ~0u;
        for (const Hearer& h : hearers_) silentCalls_ &= h.behaviour->silent();
        silenceSeen_ = Behaviour::silenceVersion();
    }
    return silentCalls_;
}

bool Collider2D::OverlapPoint(Vector2 point) const { return Geometry2D::Contains(worldShape(), point); }

bool Collider2D::IsTouching(const Collider2D& other) const {
    if (!world_) return false;
    return world_->AreTouching(*this, other);
}

ENG_REGISTER(Collider2D, Behaviour)

}  // namespace eng
