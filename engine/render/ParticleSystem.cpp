/*
 * Emits, ages and removes particles, and tracks when a system has come to its end. Play, Stop and
 * Pause change the state of this system and, if asked, of its children, while time advances in
 * Simulate: it moves the existing particles, lets EmitDuring add new ones, erases the dead and
 * reports a stop. With playing_ and emitting_ both set a cycle is running; playing_ without
 * emitting_ means the last particles are dying out; stopPending_ holds a finished stop until
 * Simulate reports it. ParticleSimulation then calls RunStopAction as a separate step.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSimulation.h"

namespace eng {

namespace {

// A positive minimum lets EmitDuring finish: with a duration of 0, a looping system would use up
// no time per cycle and never leave its loop.
constexpr double kMinDuration = 0.05;
// Float frame times add up a little off; a particle this close to its lifetime is dead,
// and an emission this close to its moment is due.
constexpr double kTimeTolerance = 1e-6;
constexpr float kGravity = 9.81f;

}  // namespace

// Negative and NaN durations fail the comparison too and get the minimum; 0.01 becomes 0.05.
double ParticleSystem::Duration() const {
    return main.duration > kMinDuration ? static_cast<double>(main.duration) : kMinDuration;
}

std::vector<ParticleSystem*> ParticleSystem::Targets(bool withChildren) {
    if (!withChildren) return {this};
    return GetComponentsInChildren<ParticleSystem>();
}

// Particles count even on a stopped system, since Emit can add them without playing. A destroyed
// object is never alive, whatever its children show.
bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!Object::IsAlive()) return false;
    auto showing = [](const ParticleSystem& p) { return !p.isStopped() || !p.particles_.empty(); };
    if (!withChildren) return showing(*this);
    for (const ParticleSystem* p : GetComponentsInChildren<ParticleSystem>()) {
        if (showing(*p)) return true;
    }
    // Asks this system as well, whatever the search through the children returned.
    return showing(*this);
}

// Runs on enable and again from PlaySelf and Emit, so a system enabled while no Runtime was
// current can still join the simulation later.
void ParticleSystem::Register() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->System<ParticleSimulation>().Add(*this);
}

// Leaves particles_ alone, so particles of the previous cycle live on into the new one. The burst
// flags are sized afresh to match the current burst list.
void ParticleSystem::RestartCycle() {
    time_ = 0.0;
    rateEmitted_ = 0;
    burstFired_.assign(emission.bursts.size(), false);
}

void ParticleSystem::Play(bool withChildren) {
    std::vector<Ref<ParticleSystem>> targets;
    for (ParticleSystem* p : Targets(withChildren)) targets.emplace_back(p);
    for (const Ref<ParticleSystem>& p : targets) {
        if (p) p->PlaySelf();
    }
}

void ParticleSystem::PlaySelf() {
    if (!isActiveAndEnabled()) return;
    Register();
    // Resuming keeps time_, the burst flags and the emission count, so the cycle goes on where it
    // was paused.
    if (paused_) {
        paused_ = false;
        if (playing_) return;
    }
    // A system that has ceased emitting but still has live particles passes this test and begins a
    // new cycle beside them.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    // Playing again before the next step cancels a stop that has not been reported yet, and with
    // it the stop action.
    stopPending_ = false;
    RestartCycle();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* p : Targets(withChildren)) p->StopSelf(behavior);
}

// With StopEmitting the system stays in playing_ until Simulate finds no particles left. Clearing
// works on a system that is not playing too, but then no stop is reported.
void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    paused_ = false;
    const bool clear = behavior == ParticleSystemStopBehavior::StopEmittingAndClear;
    if (clear) particles_.clear();
    if (!playing_) return;
    emitting_ = false;
    if (clear) {
        // Stopped now; the stop action runs at the next simulation step, as for a natural end.
        playing_ = false;
        stopPending_ = true;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) {
        if (p->playing_) p->paused_ = true;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Targets(withChildren)) p->particles_.clear();
}

// Leaves the playing state unchanged. Each Spawn checks the particle limit, so whatever exceeds it
// is dropped; a count of 0 or less adds nothing.
void ParticleSystem::Emit(int count) {
    if (!isActiveAndEnabled()) return;
    Register();
    for (int i = 0; i < count; ++i) Spawn(0.0);
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    if (!colorOverLifetime.enabled) return p.startColor;
    // The gradient is read at the fraction of life used: age 1 of lifetime 4 gives 0.25. A
    // lifetime of 0 or less reads its end instead of dividing by zero.
    const float t = p.lifetime > 0.0f ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
    return p.startColor * colorOverLifetime.color.Evaluate(t);
}

float ParticleSystem::SizeOf(const Particle& p) const {
    if (!sizeOverLifetime.enabled) return p.startSize;
    const float t = p.lifetime > 0.0f ? Mathf::Clamp01(p.age / p.lifetime) : 1.0f;
    return p.startSize * sizeOverLifetime.size.Evaluate(t);
}

// Adds a particle that is already age seconds old, so births within one long frame are spread
// along their path instead of piling up at the emitter. At speed 5 straight up, gravityModifier 1
// and age 0.1, it starts 0.5 above the emitter with an upward speed of 5 - 0.981 = 4.019. At
// maxParticles the birth is dropped.
void ParticleSystem::Spawn(double age) {
    if (particleCount() >= main.maxParticles) return;
    const float a = static_cast<float>(age > 0.0 ? age : 0.0);
    Particle p;
    p.velocity = (transform().rotation() * shape.direction).normalized() * main.startSpeed;
    p.position = transform().position() + p.velocity * a;
    p.velocity.y -= kGravity * main.gravityModifier * a;
    p.startSize = main.startSize;
    p.startColor = main.startColor;
    p.age = a;
    p.lifetime = main.startLifetime;
    particles_.push_back(p);
}

// Walks dt through the cycle in pieces cut at the cycle's end. With duration 1, time_ 0.9 and dt
// 0.3, a looping system runs 0.9 to 1.0, restarts, then runs 0 to 0.2. A dt of 0 still makes one
// pass, so a burst at time 0 fires.
void ParticleSystem::EmitDuring(double dt) {
    const double duration = Duration();
    const double rate = emission.rateOverTime;
    // The burst list may change size during a cycle; entries added at the end begin as not yet
    // fired.
    if (burstFired_.size() != emission.bursts.size()) burstFired_.resize(emission.bursts.size(), false);
    double consumed = 0.0;
    while (emitting_) {
        const double t0 = time_;
        const double t1 = std::min(t0 + (dt - consumed), duration);
        // The age of something born at cycle time t, at the end of this step.
        auto ageAt = [&](double t) { return dt - (consumed + std::max(t - t0, 0.0)); };
        for (size_t i = 0; i < emission.bursts.size(); ++i) {
            const Burst& b = emission.bursts[i];
            if (burstFired_[i] || b.time > t1 + kTimeTolerance) continue;
            // Marked even with emission off, so switching it on later in the cycle does not
            // release bursts already passed.
            burstFired_[i] = true;
            if (emission.enabled) {
                for (int n = 0; n < b.count; ++n) Spawn(ageAt(b.time));
            }
        }
        if (rate > 0.0) {
            // Counts births from the cycle's start rather than adding up fractions per frame, so
            // rounding does not build up. At rate 10, a first step of 0.25 gives floor(2.5) = 2
            // births, at 0.1 and 0.2, with ages 0.15 and 0.05.
            const long long due = static_cast<long long>(std::floor(t1 * rate + kTimeTolerance));
            while (rateEmitted_ < due) {
                // Counted before the emission check and the limit in Spawn, so births skipped now
                // are not made up later.
                ++rateEmitted_;
                if (emission.enabled) Spawn(ageAt(static_cast<double>(rateEmitted_) / rate));
            }
        }
        consumed += t1 - t0;
        time_ = t1;
        if (time_ >= duration - 1e-9) {
            if (main.loop) {
                // Comes after the bursts and births due at the very end of the duration, since it
                // resets their records.
                RestartCycle();
            } else {
                emitting_ = false;
            }
        }
        if (consumed >= dt - 1e-12) break;
    }
}

// Existing particles move before emission because Spawn has already advanced the new ones to the
// end of this step; the other order would move those twice.
bool ParticleSystem::Simulate(double dt) {
    if (paused_) return false;
    if (!playing_ && particles_.empty() && !stopPending_) return false;
    const float fdt = static_cast<float>(dt);
    const float fall = kGravity * main.gravityModifier * fdt;
    for (Particle& p : particles_) {
        p.age += fdt;
        p.velocity.y -= fall;
        p.position += p.velocity * fdt;
    }
    if (playing_ && emitting_) EmitDuring(dt);
    // This covers newborns as well: after a long step a particle can arrive already past its
    // lifetime.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime - kTimeTolerance; });
    // Needs playing_, so particles from Emit on a stopped system die without triggering a stop
    // action.
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
        stopPending_ = true;
    }
    if (!stopPending_) return false;
    // Cleared on reporting, so each stop leads to one stop action.
    stopPending_ = false;
    return true;
}

void ParticleSystem::RunStopAction() {
    // A listener of onStopped may destroy this system, so it is checked before main is read. A
    // listener that plays the system again does not cancel the stop action.
    Ref<ParticleSystem> self(this);
    onStopped.Raise(*this);
    if (!self) return;
    switch (main.stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            gameObject().SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Destroy(&gameObject());
            break;
        case ParticleSystemStopAction::Callback: {
            if (!gameObject().activeInHierarchy()) break;
            // Collected as Refs first, since a receiver may destroy other behaviours while the
            // calls run.
            std::vector<Ref<Behaviour>> receivers;
            for (Behaviour* b : GetComponents<Behaviour>()) receivers.emplace_back(b);
            for (const Ref<Behaviour>& b : receivers) {
                if (b) b->OnParticleSystemStopped();
            }
            break;
        }
    }
}

// Plays this system alone; child systems rely on their own OnEnable.
void ParticleSystem::OnEnable() {
    Register();
    if (main.playOnAwake) PlaySelf();
}

// Dropping stopPending_ here is what keeps a deactivated system from running its stop action.
// time_ can stay as it is, because the next PlaySelf restarts the cycle.
void ParticleSystem::OnDisable() {
    particles_.clear();
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    stopPending_ = false;
    if (Runtime* rt = Runtime::TryCurrent()) {
        if (ParticleSimulation* sim = rt->TrySystem<ParticleSimulation>()) sim->Remove(*this);
    }
}

void ParticleSystem::MainModule::Reflect(TypeBuilder<MainModule>& t) {
    t.Field("duration", &MainModule::duration)
        .Field("loop", &MainModule::loop)
        .Field("startLifetime", &MainModule::startLifetime)
        .Field("startSpeed", &MainModule::startSpeed)
        .Field("startSize", &MainModule::startSize)
        .Field("startColor", &MainModule::startColor)
        .Field("gravityModifier", &MainModule::gravityModifier)
        .Field("simulationSpeed", &MainModule::simulationSpeed)
        .Field("useUnscaledTime", &MainModule::useUnscaledTime)
        .Field("playOnAwake", &MainModule::playOnAwake)
        .Field("maxParticles", &MainModule::maxParticles)
        .Field("stopAction", &MainModule::stopAction);
}

void ParticleSystem::Burst::Reflect(TypeBuilder<Burst>& t) {
    t.Field("time", &Burst::time).Field("count", &Burst::count);
}

void ParticleSystem::EmissionModule::Reflect(TypeBuilder<EmissionModule>& t) {
    t.Field("enabled", &EmissionModule::enabled)
        .Field("rateOverTime", &EmissionModule::rateOverTime)
        .Field("bursts", &EmissionModule::bursts);
}

void ParticleSystem::ShapeModule::Reflect(TypeBuilder<ShapeModule>& t) { t.Field("direction", &ShapeModule::direction); }

void ParticleSystem::ColorOverLifetimeModule::Reflect(TypeBuilder<ColorOverLifetimeModule>& t) {
    t.Field("enabled", &ColorOverLifetimeModule::enabled).Field("color", &ColorOverLifetimeModule::color);
}

void ParticleSystem::SizeOverLifetimeModule::Reflect(TypeBuilder<SizeOverLifetimeModule>& t) {
    t.Field("enabled", &SizeOverLifetimeModule::enabled).Field("size", &SizeOverLifetimeModule::size);
}

// The methods are bound to wrappers without parameters, so a call by name includes the children,
// and Stop lets living particles die out.
void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Field("main", &ParticleSystem::main)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Method("Play", &ParticleSystem::PlayAll)
        .Method("Stop", &ParticleSystem::StopAll)
        .Method("Clear", &ParticleSystem::ClearAll);
}

// Nested module structs register under dotted names (the macro takes plain names only).
[[maybe_unused]] static const bool engRegisteredParticleMain =
    RegisterType<ParticleSystem::MainModule, void>("ParticleSystem.MainModule");
[[maybe_unused]] static const bool engRegisteredParticleBurst =
    RegisterType<ParticleSystem::Burst, void>("ParticleSystem.Burst");
[[maybe_unused]] static const bool engRegisteredParticleEmission =
    RegisterType<ParticleSystem::EmissionModule, void>("ParticleSystem.EmissionModule");
[[maybe_unused]] static const bool engRegisteredParticleShape =
    RegisterType<ParticleSystem::ShapeModule, void>("ParticleSystem.ShapeModule");
[[maybe_unused]] static const bool engRegisteredParticleColor =
    RegisterType<ParticleSystem::ColorOverLifetimeModule, void>("ParticleSystem.ColorOverLifetimeModule");
[[maybe_unused]] static const bool engRegisteredParticleSize =
    RegisterType<ParticleSystem::SizeOverLifetimeModule, void>("ParticleSystem.SizeOverLifetimeModule");
ENG_REGISTER(ParticleSystem, Behaviour)

}  // namespace eng
