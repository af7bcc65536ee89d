#pragma once
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Gradient.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystemStopAction.h"
#include "engine/render/ParticleSystemStopBehavior.h"

namespace eng {

template <class T>
class TypeBuilder;
class ParticleSimulation;

// A particle emitter with a headless lifetime model, stepped after LateUpdate in scaled
// time (or unscaled with main.useUnscaledTime) times main.simulationSpeed.
//
// While emitting, particle k of a cycle (k = 1, 2, ...) is born at cycle time
// k / rateOverTime, up to and including the end of the duration, and each burst fires once
// per cycle when the cycle reaches its time. Every particle lives main.startLifetime. A
// looping system starts a new cycle at the end of each duration; a non-looping one stops
// emitting there. A system that is not emitting stops when its last particle dies, then
// runs its stop action. Deactivating the object clears and stops it without a stop action;
// activating it plays it again when main.playOnAwake is set.
class ParticleSystem : public Behaviour {
public:
    struct MainModule {
        float duration = 5.0f;  // seconds of one emission cycle (at least 0.05)
        bool loop = true;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::white();
        float gravityModifier = 0.0f;  // times 9.81 units/s^2 downwards
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;
        int maxParticles = 1000;
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
        static void Reflect(TypeBuilder<MainModule>& t);
    };
    struct Burst {
        float time = 0.0f;  // cycle time
        int count = 30;
        static void Reflect(TypeBuilder<Burst>& t);
    };
    struct EmissionModule {
        bool enabled = true;  // off: nothing new is born, the cycle runs on
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts;
        static void Reflect(TypeBuilder<EmissionModule>& t);
    };
    struct ShapeModule {
        Vector3 direction{0.0f, 1.0f, 0.0f};  // of the start velocity, local to the transform
        static void Reflect(TypeBuilder<ShapeModule>& t);
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;  // multiplies the start colour over the life (0..1)
        static void Reflect(TypeBuilder<ColorOverLifetimeModule>& t);
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        AnimationCurve size = AnimationCurve::Constant(0.0f, 1.0f, 1.0f);  // multiplies the start size
        static void Reflect(TypeBuilder<SizeOverLifetimeModule>& t);
    };
    struct Particle {
        Vector3 position;  // world space
        Vector3 velocity;
        float startSize = 1.0f;
        Color startColor;
        float age = 0.0f;
        float lifetime = 1.0f;
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;

    // Raised when the system has fully stopped, before its stop action.
    Event<ParticleSystem&> onStopped;

    // Starts a new cycle (keeping particles still alive); resumes a paused system; nothing
    // on a system already emitting or on an inactive object. withChildren: the particle
    // systems on active descendants too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes the particles; the system keeps playing.
    void Clear(bool withChildren = true);
    // count particles at once, playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    // Still showing something: not stopped, or particles left; withChildren: any system on
    // its active descendants too. IsAlive() without an argument is the object's own life.
    using Object::IsAlive;
    bool IsAlive(bool withChildren) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Time within the current cycle.
    float time() const { return static_cast<float>(time_); }
    const std::vector<Particle>& particles() const { return particles_; }
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    static void Reflect(TypeBuilder<ParticleSystem>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ParticleSimulation;
    std::vector<ParticleSystem*> Targets(bool withChildren);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void RestartCycle();
    void Spawn(double age);
    void EmitDuring(double dt);
    // Advances dt seconds; true when the system stopped in this step.
    bool Simulate(double dt);
    void RunStopAction();
    void Register();
    double Duration() const;
    // For calls by name (animation events, authored events).
    void PlayAll() { Play(true); }
    void StopAll() { Stop(true); }
    void ClearAll() { Clear(true); }

    std::vector<Particle> particles_;
    std::vector<bool> burstFired_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    bool stopPending_ = false;
    double time_ = 0.0;
    long long rateEmitted_ = 0;
};

}  // namespace eng
