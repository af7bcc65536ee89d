#pragma once
#include <array>
#include <limits>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/InlineVector.h"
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

    int contactCount() const { return touchingCount_; }
    bool AreTouching(const Collider2D& a, const Collider2D& b) const;

    // Engine-internal: colliders and bodies enter and leave the world.
    void RegisterCollider(Collider2D& c);
    void UnregisterCollider(Collider2D& c);
    void ColliderDestroyed(Collider2D& c);
    void ForgetCollider(Collider2D& c);
    void RegisterBody(Rigidbody2D& b);
    void UnregisterBody(Rigidbody2D& b);
    void ForgetBody(Rigidbody2D& b);
    // Engine-internal: a resting collider's transform changed; the next step looks at it again.
    void Wake(const Collider2D& c);

private:
    enum class Phase { Enter, Stay, Exit };

    // The world's record of a registered collider, as of the last step. What the pair
    // search and the tests read of it sits apart in Hot.
    struct Proxy {
        Collider2D* collider = nullptr;  // null: a free slot
        Rigidbody2D* body = nullptr;
        GameObject* object = nullptr;
        const Geometry2D::Shape* shape = nullptr;  // the collider's own, current after Refresh
        unsigned long long shapeStamp = 0;
        int id = 0;
        int layer = 0;
        bool moved = false;   // this step: its pairs are tested again
        unsigned silent = 0;  // callbacks nobody on its object hears (Behaviour::Silent bits)
        unsigned long long silentRoster = 0;  // roster + silence versions when silent was read
        InlineVector<int, 8> pairs;  // its pairs' slots
    };
    // A proxy's hot fields, dense by proxy: a neighbour met in the pair search costs one line.
    struct alignas(32) Hot {
        // The shape's, as of the refresh (or the solver's last push); equal to the box filed
        // in the grid from the refresh until the solver runs.
        Geometry2D::Aabb box;
        int object = 0;         // the objects' and bodies' instance ids (0: no body)
        int body = 0;
        signed char layer = -1;  // -1: outside 0..31, pairs with nothing
        bool trigger = false;
        bool dynamic = false;
        bool inStep = false;  // takes part in contacts
        bool aabb = false;    // the shape is its box (one box part along the axes)
    };
    static_assert(sizeof(Hot) == 32, "a proxy's hot record is one half cache line");
    // Two proxies whose boxes are within the contact offset and that may touch. Its manifold
    // is kept apart (manifolds_, same slot): only solid contacts read it.
    struct Pair {
        int a = -1, b = -1;  // proxies, a created first; -1: a free slot
        unsigned atA = 0, atB = 0;  // positions in their pair lists
        unsigned long long key = 0;
        unsigned tested = 0;   // the step that tested it last
        unsigned stayed = 0;   // the step that gave it a Stay
        int solidAt = -1;      // position in solids_ while both sides are solid
        bool trigger = false;
        bool touching = false;
        bool entered = false;  // Enter was raised, so an Exit is owed
    };
    // What a callback is raised from: it outlives the pair.
    struct Contact {
        unsigned long long key = 0;  // 0: already raised
        Ref<Collider2D> a, b;
        bool trigger = false;
        Geometry2D::Manifold manifold;
    };
    struct Event {
        Phase phase;
        unsigned long long key;
        int pair;  // where it was when the event was made
    };

    static Physics2D& Current();
    static unsigned long long KeyOf(int idA, int idB);

    void Integrate(float dt);
    void Refresh();
    void FindPairs();
    void Resolve();
    void Narrow();
    void CollectStays();
    void Dispatch();

    bool Accepts(const Hot& p, const Hot& q) const;
    static bool IsAabb(const Geometry2D::Shape& s);
    int AddPair(int p, int q);
    // Keeps solids_ (the solver's pairs) in step with the pair's kind.
    void SetSolid(int pair, bool solid);
    // Removes the pair; an Exit owed goes to `exits` (none when null).
    void DropPair(int pair, std::vector<Contact>* exits);
    void Leave(int proxy, std::vector<Contact>* exits);
    void ReleaseProxy(Collider2D& c, std::vector<Contact>* exits);
    void Test(int pair);
    Contact Snapshot(const Pair& pr) const;
    Pair* FindPair(unsigned long long key, int hint);
    const Pair* FindPair(const Collider2D& a, const Collider2D& b) const;
    void OweExit(Contact k);

    void Send(Phase phase, const Contact& c, const Collider2D* dying);
    void SendTrigger(Phase phase, Collider2D& self, Collider2D& other);
    void SendCollision(Phase phase, Collider2D& self, Collider2D& other, const Geometry2D::Manifold* m, bool selfIsFirst);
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

    // Creation order, for queries and integration (null: removed, compacted when next used).
    std::vector<Collider2D*> colliders_;
    bool collidersDirty_ = false;
    bool collidersUnsorted_ = false;
    std::vector<Rigidbody2D*> bodies_;
    bool bodiesDirty_ = false;
    bool bodiesUnsorted_ = false;

    std::vector<Proxy> proxies_;
    std::vector<Hot> hot_;  // by proxy
    // By proxy: a collider without a body whose shape, flags and layer were unchanged at the
    // last refresh. The refresh passes it by until its transform wakes it or something it
    // depends on changes anywhere (rest* below): most colliders of a stage never move, and
    // looking at each one every step costs more than the step's real work.
    std::vector<unsigned char> resting_;
    unsigned long long restBodyEpoch_ = 0;  // Rigidbody2D::epoch() at the last refresh
    unsigned long long restWrites_ = 0;     // WatchedWrites::count at the last refresh
    unsigned long long restRoster_ = 0;     // Component::roster() at the last refresh
    std::vector<int> freeProxies_;
    std::vector<Pair> pairs_;
    std::vector<Geometry2D::Manifold> manifolds_;  // by pair: the last test's, for solid pairs
    std::vector<int> freePairs_;
    std::vector<int> solids_;  // pairs that are collisions, for the solver
    int touchingCount_ = 0;
    BroadPhase2D broad_;
    unsigned step_ = 0;
    unsigned long long matrixVersion_ = 0;
    std::array<unsigned, 32> collides_{};  // the layer matrix as of matrixVersion_, a bit per layer

    std::vector<int> moved_;       // proxies with a new box or new flags this step
    std::vector<int> toTest_;      // pairs to test this step
    std::vector<int> dynamics_;    // proxies on dynamic bodies (the solver may move them)
    std::vector<int> stayHearers_; // proxies whose object hears a Stay
    std::vector<Contact> pendingExits_;  // owed by colliders that left the world
    std::unordered_map<int, std::vector<size_t>> pendingOf_;  // collider id -> its pending exits
    std::vector<Event> events_;      // enters and stays of this step
    std::vector<Contact> ended_;     // contacts whose overlap ended this step
};

}  // namespace eng
