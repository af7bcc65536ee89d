#include "engine/render/ParticleSimulation.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace eng {

void ParticleSimulation::Add(ParticleSystem& system) {
    for (const Ref<ParticleSystem>& s : systems_) {
        if (s.get() == &system) return;
    }
    systems_.emplace_back(&system);
}

void ParticleSimulation::Remove(ParticleSystem& system) {
    std::erase_if(systems_, [&](const Ref<ParticleSystem>& s) { return !s || s.get() == &system; });
}

void ParticleSimulation::OnAfterLateUpdate() {
    std::vector<Ref<ParticleSystem>> systems = systems_;
    std::vector<Ref<ParticleSystem>> stopped;
    for (const Ref<ParticleSystem>& s : systems) {
        if (!s || !s->isActiveAndEnabled()) continue;
        const float base = s->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        const float dt = base * Mathf::Max(s->main.simulationSpeed, 0.0f);
        if (s->Simulate(dt)) stopped.push_back(s);
    }
    // Stop actions may deactivate or destroy objects: run them once every system has stepped.
    for (const Ref<ParticleSystem>& s : stopped) {
        if (s) s->RunStopAction();
    }
}

}  // namespace eng
