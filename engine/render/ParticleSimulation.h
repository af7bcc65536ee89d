#pragma once
#include <vector>

#include "engine/core/RefList.h"
#include "engine/core/RuntimeSystem.h"

namespace eng {

class ParticleSystem;

// Steps every enabled particle system after LateUpdate (before cameras), then runs the stop
// actions of the systems that stopped in this step.
class ParticleSimulation : public RuntimeSystem {
public:
    int Order() const override { return -200; }
    void OnAfterLateUpdate() override;

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);

private:
    RefList<ParticleSystem> systems_;
};

}  // namespace eng
