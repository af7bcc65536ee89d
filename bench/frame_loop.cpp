// The frame loop with N live objects, each with an Update, a routine looping on a 0.1 s wait
// and one looping tween: a frame, destroying or deactivating 10 % of them, and shutdown; and
// deactivating objects that systems list (a sprite and an animator each).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/SpriteRenderer.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"

namespace {

using namespace eng;

class Ticker : public Behaviour {
public:
    int updates = 0, wakes = 0;
    float value = 0;
    // The routine and the tween exist only once Start has run, so a world must step before its
    // load is complete.
    void Start() override {
        StartRoutine(Loop());
        // The callback writes through a plain this, so the tween must not run once the component
        // is gone.
        tween::Value(0, 1, 0.5f, [this](float v) { value = v; }).SetTarget(this).SetLoops(-1);
    }
    void Update() override { ++updates; }

private:
    // The endless loop gives control back at each co_await. At 1/60 s a frame, a wait of 0.1 s
    // lasts about six frames, so most frames resume only some of the routines or none.
    Routine Loop() {
        for (;;) {
            co_await WaitForSeconds{0.1f};
            ++wakes;
        }
    }
};

constexpr float kFrame = 1.0f / 60.0f;

struct World {
    // Declared before rt: members are destroyed in reverse order, so the clock the runtime points
    // to outlives it.
    ManualClock clock;
    std::unique_ptr<Runtime> rt;
    std::vector<GameObject*> objects;

    explicit World(int n) {
        Runtime::Options o;
        o.clock = &clock;
        rt = std::make_unique<Runtime>(o);
        objects.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            GameObject* g = GameObject::Create("Ticker");
            g->AddComponent<Ticker>();
            objects.push_back(g);
        }
        for (int i = 0; i < 3; ++i) Frame();  // Starts run, routines and tweens settle
    }
    // The manual clock moves by the same amount as the step, so time does not depend on how fast
    // the benchmark runs.
    void Frame() {
        clock.Advance(kFrame);
        rt->Step(kFrame);
    }
};

void BM_Frame(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    for (auto _ : state) w.Frame();
    // The flags multiply the object count by the iterations, divide by the elapsed time and invert
    // the result, which leaves seconds per object. With 1000 objects and a 50 us frame that is 50
    // ns.
    state.counters["ns_per_object"] = benchmark::Counter(
        static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Per removal: each 10th object destroyed (the end-of-frame work, done at once) or deactivated.
template <class Remove>
void RemovalBench(benchmark::State& state, Remove remove) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Removal uses a world up, so each iteration builds a new one. Its construction lies
        // before t0 and is not part of the figure.
        World w(n);
        int count = 0;
        const auto t0 = std::chrono::steady_clock::now();
        // With 1000 objects this visits indexes 0, 10, up to 990, so count ends at 100. Index 0 is
        // visited whenever there is an object, which keeps the division below from dividing by
        // zero.
        for (size_t i = 0; i < w.objects.size(); i += 10, ++count) remove(*w.objects[i]);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / count);
        // Outside the timed span, so whatever the removals leave for the next frame is not
        // counted.
        w.Frame();
    }
}

void BM_DestroyObject(benchmark::State& state) {
    // The pointer in objects dangles after this call. That holds up because each index is visited
    // once and Frame does not read the list.
    RemovalBench(state, [](GameObject& g) { Hierarchy::DestroyNow(g); });
}
void BM_DeactivateObject(benchmark::State& state) {
    RemovalBench(state, [](GameObject& g) { g.SetActive(false); });
}

// Per deactivation of an object with a sprite and an animator, among N such: what the
// systems listing them pay to let one go.
void BM_DeactivateAnimated(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ManualClock clock;
        Runtime::Options o;
        o.clock = &clock;
        auto rt = std::make_unique<Runtime>(o);
        std::vector<GameObject*> objects;
        for (int i = 0; i < n; ++i) {
            GameObject* g = GameObject::Create("Sprite");
            g->AddComponent<SpriteRenderer>();
            g->AddComponent<Animator>();
            objects.push_back(g);
        }
        // Runs the objects' first frame before the clock starts, so that its cost stays out of the
        // figure.
        rt->Step(kFrame);
        int count = 0;
        const auto t0 = std::chrono::steady_clock::now();
        for (size_t i = 0; i < objects.size(); i += 10, ++count) objects[i]->SetActive(false);
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count() / count);
        rt->Step(kFrame);
    }
}

void BM_Shutdown(benchmark::State& state) {
    for (auto _ : state) {
        World w(static_cast<int>(state.range(0)));
        const auto t0 = std::chrono::steady_clock::now();
        // Only this call is timed; building the world and destroying it at the end of the
        // iteration are not.
        w.rt->Shutdown();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}

BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
// The iteration count is fixed because manual time leaves out the building of the world: a count
// chosen from the timed part alone could repeat that slow setup very many times.
BENCHMARK(BM_DestroyObject)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeactivateObject)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeactivateAnimated)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Shutdown)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
