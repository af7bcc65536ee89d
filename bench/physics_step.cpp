// One physics step of a busy battle strip: 200 moving bodies among 1000 trigger zones.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace eng;

// Receives both kinds of stay callback, so the step's cost includes delivering them to a
// component.
class StayCounter : public Behaviour {
public:
    long long stays = 0;
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
    void OnCollisionStay2D(Collision2D&) override { ++stays; }
};

constexpr float kWidth = 100, kHeight = 20;

void BM_PhysicsStep(benchmark::State& state) {
    ManualClock clock;
    Runtime::Options o;
    o.clock = &clock;
    Runtime rt(o);
    // The fixed seed gives the same layout on each run. The order of the Random calls is part of
    // that layout: one more call shifts all values drawn after it, and the figures no longer
    // compare with earlier ones.
    Random::InitState(7);
    Physics2D& world = rt.System<Physics2D>();
    // Leaves the explicit Step in the timed loop as the one that moves the world.
    Physics2D::SetAutoSimulation(false);
    Physics2D::SetGravity({0, 0});

    for (int i = 0; i < 1000; ++i) {
        GameObject* g = GameObject::Create("Zone");
        g->transform().SetPosition({Random::Range(0.0f, kWidth), Random::Range(0.0f, kHeight), 0});
        // Of the 1000 zones, 334 become circles (0, 3, up to 999) and 666 become boxes.
        if (i % 3 == 0) {
            auto* c = g->AddComponent<CircleCollider2D>();
            c->radius = Random::Range(0.25f, 0.75f);
            c->isTrigger = true;
        } else {
            auto* b = g->AddComponent<BoxCollider2D>();
            b->size = {Random::Range(0.5f, 1.5f), Random::Range(0.5f, 1.5f)};
            b->isTrigger = true;
        }
        // Every fourth zone listens, 250 in all, so contacts with and without a receiver on the
        // zone's side both occur.
        if (i % 4 == 0) g->AddComponent<StayCounter>();
    }
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 200; ++i) {
        GameObject* g = GameObject::Create("Mover");
        g->transform().SetPosition({Random::Range(0.0f, kWidth), Random::Range(0.0f, kHeight), 0});
        auto* rb = g->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        rb->velocity = {Random::Range(-3.0f, 3.0f), Random::Range(-1.0f, 1.0f)};
        g->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
        g->AddComponent<StayCounter>();
        bodies.push_back(rb);
    }

    for (auto _ : state) {
        // Keep the movers in the strip (a few comparisons, next to the step's cost).
        for (Rigidbody2D* rb : bodies) {
            const Vector2 p = rb->position();
            // Turns a body only while it is still moving outward. At x = 100.03 with speed 3 it
            // turns to -3 and the next step brings it to 99.97. Without the test on the velocity,
            // a body that is still outside after one step would flip back and forth at the edge.
            if ((p.x < 0 && rb->velocity.x < 0) || (p.x > kWidth && rb->velocity.x > 0)) rb->velocity.x = -rb->velocity.x;
            if ((p.y < 0 && rb->velocity.y < 0) || (p.y > kHeight && rb->velocity.y > 0)) rb->velocity.y = -rb->velocity.y;
        }
        world.Step(0.02f);
    }
    // Read after the loop, so it is the count left by the last step and not an average.
    state.counters["contacts"] = world.contactCount();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
