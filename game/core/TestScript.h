#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

// A developer's test component: the J key spawns its template from the pool, and every
// contact of its object is written to the log. Nothing in the game places it.
class TestScript : public eng::Behaviour {
public:
    // The object template spawned by the J key.
    eng::Ref<eng::GameObject> TestObject;
    // The particle system on the same object, taken at creation.
    eng::Ref<eng::ParticleSystem> ps;
    // The particles that entered a trigger at the last particle trigger report.
    std::vector<eng::ParticleSystem::Particle> enter;
    std::vector<eng::ParticleSystem::Particle> exit;

    void Awake() override;
    void Update() override;

    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    void OnCollisionStay2D(eng::Collision2D& collision) override;
    void OnCollisionExit2D(eng::Collision2D& collision) override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerStay2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    // Particle contacts. The engine's particles have no trigger or collision module yet,
    // so these are called by whoever detects the contact: the particles entering a
    // trigger this step, and the object a particle hit.
    void OnParticleTrigger(const std::vector<eng::ParticleSystem::Particle>& entering);
    void OnParticleCollision(eng::GameObject& other);

    static void Reflect(eng::TypeBuilder<TestScript>& b);

private:
    void SpawnTestObject();
};

}  // namespace game
