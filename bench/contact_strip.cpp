// A battle strip of trigger volumes: N movers with a 1 x 2 trigger among 5N fixed 1 x 1
// trigger zones (no body). Measures the step, the step at constant density (the strip grown
// along x, then along y) and what one removal costs (a mover destroyed, a zone disabled).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Settings.h"

namespace {

using namespace eng;

constexpr int kMoverLayer = 8;
constexpr int kZoneLayer = 9;

class EnterExitCounter : public Behaviour {
public:
    long long enters = 0, exits = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
    void OnTriggerExit2D(Collider2D&) override { ++exits; }
};

// One world of the workload, in its own runtime.
struct Strip {
    ManualClock clock;
    std::unique_ptr<Runtime> rt;
    float width, height;
    std::vector<Rigidbody2D*> movers;
    std::vector<BoxCollider2D*> zones;
    std::vector<EnterExitCounter*> counters;

    Strip(int n, float w, float h) : width(w), height(h) {
        Runtime::Options o;
        o.clock = &clock;
        rt = std::make_unique<Runtime>(o);
        Random::InitState(11);
        Physics2D::SetAutoSimulation(false);
        Physics2D::SetGravity({0, 0});
        Settings::SetLayersCollide(kZoneLayer, kZoneLayer, false);
        for (int i = 0; i < 5 * n; ++i) {
            GameObject* g = GameObject::Create("Zone");
            g->layer = kZoneLayer;
            g->transform().SetPosition({Random::Range(0.0f, w), Random::Range(0.0f, h), 0});
            auto* b = g->AddComponent<BoxCollider2D>();
            b->size = {1, 1};
            b->isTrigger = true;
            zones.push_back(b);
        }
        for (int i = 0; i < n; ++i) {
            GameObject* g = GameObject::Create("Mover");
            g->layer = kMoverLayer;
            g->transform().SetPosition({Random::Range(0.0f, w), Random::Range(0.0f, h), 0});
            auto* rb = g->AddComponent<Rigidbody2D>();
            rb->gravityScale = 0;
            rb->velocity = {Random::Range(0, 2) == 0 ? -3.0f : 3.0f, Random::Range(0, 2) == 0 ? -0.5f : 0.5f};
            auto* b = g->AddComponent<BoxCollider2D>();
            b->size = {1, 2};
            b->isTrigger = true;
            counters.push_back(g->AddComponent<EnterExitCounter>());
            movers.push_back(rb);
        }
    }

    void Step() {
        // Turn around at the strip's edges (a few comparisons, next to the step's cost).
        for (Rigidbody2D* rb : movers) {
            if (!rb) continue;
            const Vector2 p = rb->position();
            if ((p.x < 0 && rb->velocity.x < 0) || (p.x > width && rb->velocity.x > 0)) rb->velocity.x = -rb->velocity.x;
            if ((p.y < 0 && rb->velocity.y < 0) || (p.y > height && rb->velocity.y > 0)) rb->velocity.y = -rb->velocity.y;
        }
        rt->System<Physics2D>().Step(0.02f);
    }

    long long Events() const {
        long long s = 0;
        for (const EnterExitCounter* c : counters) s += c->enters + c->exits;
        return s;
    }
};

void StepBench(benchmark::State& state, float w, float h) {
    Strip s(static_cast<int>(state.range(0)), w, h);
    for (int i = 0; i < 10; ++i) s.Step();
    const long long before = s.Events();
    for (auto _ : state) s.Step();
    state.counters["contacts"] = s.rt->System<Physics2D>().contactCount();
    state.counters["events_per_step"] =
        static_cast<double>(s.Events() - before) / static_cast<double>(state.iterations());
}

void BM_Step(benchmark::State& state) { StepBench(state, 100, 20); }
// Constant density: 200 bodies per 100 x 20. The steps between 200 and 6400 show where the
// world stops fitting the caches.
void BM_StepGrowX(benchmark::State& state) { StepBench(state, 100.0f * static_cast<float>(state.range(0)) / 200.0f, 20); }
void BM_StepGrowY(benchmark::State& state) { StepBench(state, 100, 20.0f * static_cast<float>(state.range(0)) / 200.0f); }

// Times only the removals (10 % of the movers or zones) of a world that has stepped a while;
// the figure is per removal.
// range(1) = 1: the strip grown along x (constant density), so each removal has as many
// contacts at every N.
template <class Remove>
void RemovalBench(benchmark::State& state, Remove remove) {
    const int n = static_cast<int>(state.range(0));
    const float width = state.range(1) == 1 ? 100.0f * static_cast<float>(n) / 200.0f : 100.0f;
    for (auto _ : state) {
        Strip s(n, width, 20);
        for (int i = 0; i < 10; ++i) s.Step();
        const auto t0 = std::chrono::steady_clock::now();
        const int count = remove(s);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / count);
        s.Step();  // the owed exits
    }
}

void BM_DestroyMover(benchmark::State& state) {
    RemovalBench(state, [](Strip& s) {
        int count = 0;
        for (size_t i = 0; i < s.movers.size(); i += 10, ++count) {
            GameObject& g = s.movers[i]->gameObject();
            s.movers[i] = nullptr;
            Hierarchy::DestroyNow(g);
        }
        return count;
    });
}

void BM_DisableZone(benchmark::State& state) {
    RemovalBench(state, [](Strip& s) {
        int count = 0;
        for (size_t i = 0; i < s.zones.size(); i += 10, ++count) s.zones[i]->SetEnabled(false);
        return count;
    });
}

BENCHMARK(BM_Step)->Arg(200)->Arg(800)->Arg(3200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepGrowX)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Arg(3200)->Arg(6400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepGrowY)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Arg(3200)->Arg(6400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DestroyMover)
    ->ArgsProduct({{200, 800, 3200}, {0, 1}})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DisableZone)
    ->ArgsProduct({{200, 800, 3200}, {0, 1}})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
