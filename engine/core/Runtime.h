#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Time.h"

namespace eng {

class Behaviour;
class GameObject;
class Scene;
struct MethodInfo;

// The one engine instance: owns the scenes, steps the frame, keeps the queues.
class Runtime {
public:
    // A frame never runs more fixed steps than this, whatever fixedDeltaTime says.
    static constexpr int kMaxFixedStepsPerFrame = 1000;

    struct Options {
        float fixedDeltaTime = 0.02f;
        float maximumDeltaTime = 1.0f / 3.0f;
        Clock* clock = nullptr;  // not owned; a system clock when null
    };

    Runtime();
    explicit Runtime(Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    // One frame: time, fixed steps, Start/Update/routines/invokes, LateUpdate, end of frame.
    void Step(float realDeltaSeconds);
    // Steps with the clock's real delta since the last call.
    void StepRealTime();

    // Requests a quit at the end of the frame.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool hasShutDown() const { return shutDown_; }
    // OnApplicationQuit to every component, then every object is disabled and destroyed.
    void Shutdown();

    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Clock& clock() { return *clock_; }
    void SetClock(Clock* clock);

    // Scenes.
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    Scene& CreateScene(std::string name, std::string path = "");
    void SetActiveScene(Scene& scene);
    // Loaded scenes in load order, the persistent set last.
    std::vector<Scene*> worldScenes() const;
    Scene* FindScene(std::string_view name) const;
    // Destroys the scene's objects at once and forgets it: call at a safe point only.
    void UnloadSceneNow(Scene& scene);

    // Engine systems, created on first use and stepped in their phase.
    template <class T>
    T& System() {
        auto it = systems_.find(std::type_index(typeid(T)));
        if (it != systems_.end()) return static_cast<T&>(*it->second);
        auto sys = std::make_unique<T>();
        T& ref = *sys;
        AddSystem(std::type_index(typeid(T)), std::move(sys));
        return ref;
    }
    template <class T>
    T* TrySystem() const {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Runs fn at the end of this frame, after deferred destroys.
    void AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

    // --- used by the object model ---
    void RegisterBehaviour(Behaviour& b);
    void UnregisterBehaviour(Behaviour& b);
    void QueueStart(Behaviour& b);
    void QueueDestroy(Object& obj, float delay);
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopRoutinesOf(Behaviour& owner);
    void AddInvoke(Behaviour& owner, const MethodInfo& method, std::string name, float delay, float repeat);
    void CancelInvokes(Behaviour& owner, std::string_view name);  // empty name: all
    bool IsInvoking(const Behaviour& owner, std::string_view name) const;
    void ResumeFixedRoutines();
    int nextSceneHandle() { return nextSceneHandle_++; }

    // Number of awoken, live behaviours (for tests and diagnostics).
    int behaviourCount() const;

private:
    struct PendingDestroy {
        Ref<Object> target;
        double due;
    };
    struct PendingInvoke {
        Ref<Behaviour> owner;
        const MethodInfo* method;
        std::string name;
        double firstDue = 0;
        double due = 0;
        float repeat = 0;
        long long calls = 0;  // of a repeating invoke, so far
        bool cancelled = false;
    };
    static constexpr int kMaxStartPasses = 64;
    static constexpr int kMaxDestroyPasses = 64;
    static constexpr int kMaxEndOfFramePasses = 16;

    void AddSystem(std::type_index type, std::unique_ptr<RuntimeSystem> sys);
    void RunSystems(void (RuntimeSystem::*phase)());
    void RunFixedSteps();
    void RunPendingStarts();
    void ResumeRoutines();
    void RunInvokes();
    void RunEndOfFrame();
    void ResumeTask(const std::shared_ptr<RoutineTask>& task);
    void CompactBehaviours();
    // Awoken, live behaviours, oldest first.
    std::vector<Ref<Behaviour>> AwokenInCreationOrder() const;
    // The started, enabled behaviours whose type has that frame call, in registration order.
    template <class F>
    void ForEachBehaviour(int walk, F&& fn);
    void DropFromWalks(Behaviour& b);
    void ResumeDue(const std::shared_ptr<RoutineTask>& task);
    // Stops the task: its owner's count, its frame; the caller has checked it is live.
    void EndTask(RoutineTask& task);

    Options options_;
    TimeState time_;
    std::unique_ptr<SystemClock> systemClock_;
    Clock* clock_ = nullptr;
    double lastClockSeconds_ = -1;
    bool quitRequested_ = false;
    bool warnedFixedSteps_ = false;  // the step cap is said once per run
    bool shutDown_ = false;
    Runtime* previous_ = nullptr;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    std::unique_ptr<Scene> persistentOwner_;
    int nextSceneHandle_ = 1;

    std::vector<Behaviour*> behaviours_;
    enum Walk { kWalkUpdate = 0, kWalkLateUpdate, kWalkFixedUpdate, kWalkCount };
    std::vector<Behaviour*> walks_[kWalkCount];  // behaviours_ again, each without the types lacking that call
    bool behavioursDirty_ = false;
    std::vector<Ref<Behaviour>> pendingStarts_;
    int startPasses_ = 0;  // Start passes run this frame
    std::vector<PendingDestroy> pendingDestroys_;
    RoutineScheduler routines_;
    long long nextRoutineSeq_ = 0;
    std::vector<PendingInvoke> invokes_;
    std::vector<std::function<void()>> endOfFrame_;

    std::unordered_map<std::type_index, std::unique_ptr<RuntimeSystem>> systems_;
    std::vector<RuntimeSystem*> systemOrder_;
};

}  // namespace eng
