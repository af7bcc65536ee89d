#pragma once
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Vector2.h"
#include "engine/physics/BroadPhase2D.h"
#include "engine/physics/Geometry2D.h"
#include "engine/physics/RaycastHit2D.h"

namespace eng {

class Collider2D;
class GameObject;
class Rigidbody2D;

// The 2D physics world of a runtime, stepped after FixedUpdate. A step moves the bodies,
// pushes dynamic bodies out of solid colliders, then raises the contact callbacks.
// Static functions work on the current runtime's world. See docs/engine.md, "Physics".
class Physics2D final : public RuntimeSystem {
public:
    static constexpr int AllLayers = -1;
    // Solid colliders closer than this still count as touching.
    static constexpr float kContactOffset = 0.01f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Physics2D() = default;
    ~Physics2D() override;

    // ---- settings of the current world ----
    static Vector2 gravity();
    static void SetGravity(Vector2 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    // When off the fixed step does not simulate; call Simulate yourself.
    static bool autoSimulation();
    static void SetAutoSimulation(bool value);
    // One step of dt seconds now (callbacks included).
    static void Simulate(float dt);

    // ---- queries: current transforms, enabled colliders on active objects ----
    // Fill results from slot 0 in creation order; return how many were written; later
    // slots keep what they held.
    static int OverlapBox(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                          int layerMask = AllLayers);
    static int OverlapBox(Vector2 point, Vector2 size, float angle, std::span<Ref<Collider2D>> results,
                          int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle, int layerMask = AllLayers);
    static int OverlapCircle(Vector2 point, float radius, std::span<Collider2D*> results, int layerMask = AllLayers);
    static int OverlapCircle(Vector2 point, float radius, std::span<Ref<Collider2D>> results,
                             int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = AllLayers);
    // The first collider (creation order) holding the point; null when none.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
    // Nearest hit; ties go to the earlier collider. A ray starting inside a collider hits
    // it at distance 0 with the normal against the ray.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                int layerMask = AllLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                                int layerMask = AllLayers);

    // ---- the world ----
    void Step(float dt);
    void OnFixedStep() override;
    void OnShutdown() override;

    int contactCount() const { return static_cast<int>(contacts_.size()); }
    bool AreTouching(const Collider2D& a, const Collider2D& b) const;

    // Engine-internal: colliders and bodies enter and leave the world.
    void RegisterCollider(Collider2D& c);
    void UnregisterCollider(Collider2D& c);
    void ColliderDestroyed(Collider2D& c);
    void ForgetCollider(Collider2D& c);
    void RegisterBody(Rigidbody2D& b);
    void UnregisterBody(Rigidbody2D& b);
    void ForgetBody(Rigidbody2D& b);

private:
    enum class Phase { Enter, Stay, Exit };

    struct Entry {
        Collider2D* collider;
        const Geometry2D::Shape* shape;  // refreshed after the solver moved bodies
        Rigidbody2D* body;
        GameObject* object;
        int id;
        int layer;
        bool trigger;
        bool dynamic;
    };
    struct Pair {
        int a, b;  // entries, a created first
        bool trigger;
    };
    struct Contact {
        unsigned long long key = 0;
        Ref<Collider2D> a, b;
        bool trigger = false;
        bool entered = false;  // Enter was raised, so an Exit is owed
        Geometry2D::Manifold manifold;
    };
    struct Event {
        Phase phase;
        unsigned long long key;  // the contact, looked up when raised
        size_t hint;             // where it was when the event was made
    };

    static Physics2D& Current();
    static unsigned long long KeyOf(int idA, int idB);

    void Integrate(float dt);
    void Gather();
    void Classify();
    void Resolve();
    void UpdateContacts();
    void Dispatch();

    void Send(Phase phase, const Contact& c, const Collider2D* dying);
    void SendTrigger(Phase phase, Collider2D& self, Collider2D& other);
    void SendCollision(Phase phase, Collider2D& self, Collider2D& other, const Geometry2D::Manifold* m, bool selfIsFirst);
    void MoveToPending(int colliderId);
    Contact* FindContact(unsigned long long key);
    Contact* FindContact(unsigned long long key, size_t hint);
    const Contact* FindContact(unsigned long long key) const;
    void CompactColliders();
    void CompactBodies();

    template <class Fn>
    void ForEachQueryable(int layerMask, Fn&& fn);
    template <class Slot>
    static int OverlapInto(const Geometry2D::Shape& query, std::span<Slot> results, int layerMask);
    static std::vector<Collider2D*> OverlapAll(const Geometry2D::Shape& query, int layerMask);

    Vector2 gravity_{0.0f, -9.81f};
    bool queriesHitTriggers_ = true;
    bool autoSimulation_ = true;
    bool stepping_ = false;

    std::vector<Collider2D*> colliders_;  // registered, by instance id (null: removed)
    bool collidersDirty_ = false;
    std::vector<Rigidbody2D*> bodies_;
    bool bodiesDirty_ = false;

    std::vector<Entry> entries_;
    std::vector<Geometry2D::Aabb> boxes_;
    std::vector<std::pair<int, int>> candidates_;
    std::vector<Pair> pairs_;
    BroadPhase2D broad_;

    std::vector<Contact> contacts_;  // by key
    std::vector<Contact> pendingExits_;
    std::vector<Contact> fresh_;     // this step's contacts while they are built
    std::vector<Event> events_;      // enters and stays of this step
    std::vector<Contact> ended_;     // contacts whose overlap ended this step
};

}  // namespace eng
