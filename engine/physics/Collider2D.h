#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Watched.h"
#include "engine/physics/Geometry2D.h"

namespace eng {

class Physics2D;
class Rigidbody2D;
template <class T>
class TypeBuilder;

// A 2D shape on an object. It takes part in contacts and queries while it is enabled and
// its object is active (and its attached body, if any, is simulated). The shape follows
// the transform: position, z rotation and lossy scale, a negative x scale mirroring the
// offset and the points.
class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    // Watched: the world skips resting colliders until one of these (or a transform) changes.
    Watched<bool> isTrigger = false;
    Watched<Vector2> offset = Vector2(0, 0);

    // The layer of the collider's object.
    int layer() const;
    // World box of the shape as it stands now (also when disabled); z is the transform's.
    Bounds bounds() const;
    // The nearest Rigidbody2D on this object or above it; null when there is none.
    Rigidbody2D* attachedRigidbody() const;
    // Whether the world point lies in the shape (edges included).
    bool OverlapPoint(Vector2 point) const;
    // In contact with other as of the last physics step.
    bool IsTouching(const Collider2D& other) const;

    // The world shape under the current transform (rebuilt when the transform or the
    // shape's values changed).
    const Geometry2D::Shape& worldShape() const;

    // Engine-internal: the behaviours of this object that may hear contact callbacks, in
    // component order, rebuilt when the object's components change.
    struct Hearer {
        size_t index;  // in the object's components
        int id;        // to tell a replaced component apart
        Behaviour* behaviour;
    };
    const std::vector<Hearer>& hearers() const;
    // The Behaviour::Silent bits of the calls nobody on the object hears.
    unsigned silentCalls() const;

    static void Reflect(TypeBuilder<Collider2D>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Writes the world parts for the frame (the collider's own offset is the kind's to apply).
    virtual void BuildShape(const Geometry2D::Frame& frame, Geometry2D::Shape& out) const = 0;
    // True when the kind's values differ from those of the last build; stores them.
    virtual bool ShapeValuesChanged() const = 0;

    static bool SameBits(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
    // Whether every value the kind builds its shape from is Watched, so that a collider at
    // rest needs looking at again only after a watched write.
    virtual bool ValuesWatched() const { return true; }
    void TransformChanged() override;

private:
    friend class Physics2D;
    Physics2D* world_ = nullptr;  // set while registered
    int proxy_ = -1;              // the world's record of this collider
    int registryIndex_ = -1;      // slot in the world's creation-order list

    mutable std::vector<Hearer> hearers_;
    mutable std::vector<int> seenComponents_;  // instance ids the list was built from
    mutable unsigned long long hearersRoster_ = 0;  // Component::roster() when last checked
    mutable unsigned silentCalls_ = 0;
    mutable unsigned long long silenceSeen_ = 0;  // Behaviour::silenceVersion() of silentCalls_ (0: stale)

    mutable Geometry2D::Shape shape_;
    mutable bool shapeBuilt_ = false;
    mutable unsigned long long shapeVersion_ = 0;
    mutable Vector2 builtOffset_{0, 0};
    mutable float shapeZ_ = 0;
    mutable unsigned long long shapeStamp_ = 0;  // bumped by every rebuild

    mutable Ref<Rigidbody2D> body_;
    mutable bool bodyKnown_ = false;
    mutable unsigned long long bodyVersion_ = 0;
    mutable unsigned long long bodyEpoch_ = 0;
};

}  // namespace eng
