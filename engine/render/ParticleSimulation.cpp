/*
 * Holds the particle systems that register themselves and advances them once per frame, each by
 * its own time step. Simulate reports the systems that have just stopped, and these wait as Refs
 * so that one destroyed by an earlier stop action is skipped.
 */
#include "engine/render/ParticleSimulation.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace eng {

void ParticleSimulation::Add(ParticleSystem& system) { systems_.Add(system); }

void ParticleSimulation::Remove(ParticleSystem& system) { systems_.Remove(system); }

void ParticleSimulation::OnAfterLateUpdate() {
    std::vector<Ref<ParticleSystem>> stopped;
    systems_.ForEach([&](ParticleSystem& s) {
        if (!s.isActiveAndEnabled()) return;
        const float base = s.main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        // A negative speed counts as 0, so particles cannot age backwards: a 0.02 s frame gives
        // 0.04 at speed 2 and 0 at speed -1.
        const float dt = base * Mathf::Max(s.main.simulationSpeed, 0.0f);
        if (s.Simulate(dt)) stopped.emplace_back(&s);
    });
    // Stop actions may deactivate or destroy objects: run them once every system has stepped.
    for (const Ref<ParticleSystem>& s : stopped) {
        if (s) s->RunStopAction();
    }
}

}  // namespace eng
