/*
 * Runs the game frame by frame: Step advances the clocks, then runs pending Starts, fixed steps,
 * Update, routines, invokes, LateUpdate and the end-of-frame work, with system phases in between.
 * Behaviours sit in lists that they know their index in; removal leaves a null hole that
 * CompactBehaviours closes later, so a list can change while it is walked. Queues that callbacks
 * add to are swapped out or walked up to a size taken beforehand, and several have a pass limit. A
 * routine is a shared task that ResumeTask resumes and files with the scheduler again. After
 * Shutdown, Step does nothing.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TimerSlack.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {
// The runtime made last. Each one remembers its predecessor in previous_ and puts it back when
// destroyed, so nested runtimes must be destroyed in reverse order of creation.
Runtime* gCurrent = nullptr;
}

Runtime::Runtime() : Runtime(Options{}) {}

Runtime::Runtime(Options options) : options_(options) {
    previous_ = gCurrent;
    gCurrent = this;
    time_.fixedDeltaTime = options.fixedDeltaTime;
    time_.maximumDeltaTime = options.maximumDeltaTime;
    SetClock(options.clock);
    persistentOwner_ = std::make_unique<Scene>("DontDestroyOnLoad", "", 0);
    persistentOwner_->persistent_ = true;
    // Kept outside scenes_, so FindScene does not return it and UnloadSceneNow refuses it;
    // worldScenes adds it at the end.
    persistentScene_ = persistentOwner_.get();
    activeScene_ = &CreateScene("Untitled");
}

Runtime::~Runtime() {
    // Objects go first, while the systems they may use still exist; then the systems, the
    // remaining tasks and the scenes. The current pointer is put back last, so destructors run
    // from here still find this runtime.
    if (!shutDown_) Shutdown();
    RunSystems(&RuntimeSystem::OnShutdown);
    systemOrder_.clear();
    systems_.clear();
    routines_.TakeAll();
    scenes_.clear();
    persistentOwner_.reset();
    gCurrent = previous_;
}

Runtime& Runtime::Current() {
    assert(gCurrent && "no engine runtime");
    return *gCurrent;
}

Runtime* Runtime::TryCurrent() { return gCurrent; }

void Runtime::SetClock(Clock* clock) {
    if (clock) {
        clock_ = clock;
    } else {
        if (!systemClock_) systemClock_ = std::make_unique<SystemClock>();
        clock_ = systemClock_.get();
    }
    // A negative value means no reading yet: the next StepRealTime measures 0 seconds instead of
    // the gap between two unrelated clocks.
    lastClockSeconds_ = -1;
}


void Runtime::AddSystem(std::type_index type, std::unique_ptr<RuntimeSystem> sys) {
    RuntimeSystem* raw = sys.get();
    systems_[type] = std::move(sys);
    systemOrder_.push_back(raw);
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](RuntimeSystem* a, RuntimeSystem* b) { return a->Order() < b->Order(); });
}

void Runtime::RunSystems(void (RuntimeSystem::*phase)()) {
    // A system made during a phase (first use from inside another system) must not
    // invalidate the walk; it joins from the next phase on.
    std::vector<RuntimeSystem*> order = systemOrder_;
    for (RuntimeSystem* s : order) (s->*phase)();
}

// ---- scenes ----

Scene& Runtime::CreateScene(std::string name, std::string path) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name), std::move(path), nextSceneHandle_++));
    return *scenes_.back();
}

void Runtime::SetActiveScene(Scene& scene) { activeScene_ = &scene; }

std::vector<Scene*> Runtime::worldScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_) out.push_back(s.get());
    out.push_back(persistentScene_);
    return out;
}

Scene* Runtime::FindScene(std::string_view name) const {
    for (const auto& s : scenes_) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

void Runtime::UnloadSceneNow(Scene& scene) {
    if (&scene == persistentScene_) return;
    for (GameObject* root : scene.GetRootGameObjects()) Hierarchy::DestroyNow(*root);
    scene.loaded_ = false;
    auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == &scene; });
    // Worked out before the erase, which frees the scene behind the reference.
    bool wasActive = activeScene_ == &scene;
    if (it != scenes_.end()) scenes_.erase(it);
    // Keeps activeScene_ pointing at a live scene: the oldest one left, or a new empty one if none
    // is.
    if (wasActive) activeScene_ = scenes_.empty() ? &CreateScene("Untitled") : scenes_.front().get();
}

// ---- behaviours ----

void Runtime::RegisterBehaviour(Behaviour& b) {
    if (b.runtimeIndex_ >= 0) return;
    b.runtimeIndex_ = static_cast<int>(behaviours_.size());
    behaviours_.push_back(&b);
    // Positions in this table are the walk numbers, so its order must agree with kWalkUpdate,
    // kWalkLateUpdate and kWalkFixedUpdate. A behaviour that lacks a call's bit stays out of that
    // walk.
    const unsigned calls[kWalkCount] = {Behaviour::kCallsUpdate, Behaviour::kCallsLateUpdate, Behaviour::kCallsFixedUpdate};
    for (int w = 0; w < kWalkCount; ++w) {
        if ((b.frameCalls_ & calls[w]) == 0) continue;
        b.walkIndex_[w] = static_cast<int>(walks_[w].size());
        walks_[w].push_back(&b);
    }
}

void Runtime::UnregisterBehaviour(Behaviour& b) {
    if (b.runtimeIndex_ < 0) return;
    size_t i = static_cast<size_t>(b.runtimeIndex_);
    // The slot is emptied, not erased, because a walk may be in progress and the other behaviours'
    // stored indices must stay valid.
    if (i < behaviours_.size() && behaviours_[i] == &b) behaviours_[i] = nullptr;
    b.runtimeIndex_ = -1;
    DropFromWalks(b);
    behavioursDirty_ = true;
}

void Runtime::DropFromWalks(Behaviour& b) {
    for (int w = 0; w < kWalkCount; ++w) {
        const int i = b.walkIndex_[w];
        if (i >= 0 && static_cast<size_t>(i) < walks_[w].size() && walks_[w][static_cast<size_t>(i)] == &b) {
            walks_[w][static_cast<size_t>(i)] = nullptr;
        }
        b.walkIndex_[w] = -1;
    }
}

namespace {
// Drops the holes, keeping the order; index(b) is told each one's new place.
template <class Index>
void CompactList(std::vector<Behaviour*>& list, Index index) {
    // The write index w trails the read index r: from A, null, C, A keeps 0, C moves to 1 and the
    // list shrinks to 2.
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (Behaviour* b = list[r]) {
            index(*b) = static_cast<int>(w);
            list[w++] = b;
        }
    }
    list.resize(w);
}
}  // namespace

void Runtime::CompactBehaviours() {
    if (!behavioursDirty_) return;
    behavioursDirty_ = false;
    CompactList(behaviours_, [](Behaviour& b) -> int& { return b.runtimeIndex_; });
    for (int w = 0; w < kWalkCount; ++w) {
        CompactList(walks_[w], [w](Behaviour& b) -> int& { return b.walkIndex_[w]; });
    }
}

int Runtime::behaviourCount() const {
    return static_cast<int>(std::count_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return b; }));
}

void Runtime::QueueStart(Behaviour& b) {
    if (b.startQueued_ || b.started_) return;
    b.startQueued_ = true;
    pendingStarts_.emplace_back(&b);
}

template <class F>
void Runtime::ForEachBehaviour(int walk, F&& fn) {
    std::vector<Behaviour*>& list = walks_[walk];
    // The size is taken once, so behaviours registered by fn wait for the next walk. Indexing,
    // unlike an iterator, survives the list growing under it.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = list[i];
        if (!b || !b->started_ || !b->onEnabled_) continue;
        fn(*b);
    }
}

void Runtime::RunPendingStarts() {
    // Objects made inside a Start get theirs in the same pass, up to a limit per frame against
    // a Start that makes a component with such a Start for ever.
    while (!pendingStarts_.empty()) {
        // startPasses_ runs on across the calls made in one frame and is reset by Step. Reaching
        // the limit warns and moves it one beyond, which silences a later call in that frame; the
        // queue itself is kept for the next.
        if (startPasses_ >= kMaxStartPasses) {
            if (startPasses_ > kMaxStartPasses) return;  // already said this frame
            ++startPasses_;
            Behaviour* first = pendingStarts_.front().get();
            Log::Warning("Start: components made inside Start kept making more for " +
                         std::to_string(kMaxStartPasses) + " passes; " + std::to_string(pendingStarts_.size()) +
                         " (the first on '" + (first ? first->gameObject().name : std::string("?")) +
                         "') start next frame. Make objects in Awake or Update, not a chain of Starts.");
            return;
        }
        ++startPasses_;
        std::vector<Ref<Behaviour>> batch;
        batch.swap(pendingStarts_);
        for (auto& r : batch) {
            Behaviour* b = r.get();
            if (!b) continue;
            b->startQueued_ = false;
            // A disabled behaviour leaves the queue unstarted and has to be queued again to get
            // its Start.
            if (b->started_ || !b->onEnabled_) continue;
            // Set before the call, so a QueueStart for it from inside Start does nothing.
            b->started_ = true;
            b->Start();
        }
    }
}

// ---- frame ----

void Runtime::StepRealTime() {
    double now = clock_->MonotonicSeconds();
    float dt = lastClockSeconds_ < 0 ? 0.0f : static_cast<float>(now - lastClockSeconds_);
    lastClockSeconds_ = now;
    Step(dt);
}

void Runtime::Step(float realDeltaSeconds) {
    if (shutDown_) return;
    TimeState& t = time_;
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    t.frameCount++;
    startPasses_ = 0;
    // With a cap of 0.1 and a time scale of 2, a hitch of 0.5 s gives an unscaled delta of 0.1 and
    // a scaled one of 0.2; realtime below still gains the full 0.5.
    t.unscaledDeltaTime = realDeltaSeconds < t.maximumDeltaTime ? realDeltaSeconds : t.maximumDeltaTime;
    t.deltaTime = t.unscaledDeltaTime * t.timeScale;
    t.time += t.deltaTime;
    t.unscaledTime += t.unscaledDeltaTime;
    t.realtime += realDeltaSeconds;
    RunSystems(&RuntimeSystem::OnFrameBegin);

    // Pending Starts see the frame's own time, never a fixed step's.
    RunPendingStarts();
    RunFixedSteps();
    RunPendingStarts();  // components made during the fixed steps
    ForEachBehaviour(kWalkUpdate, [](Behaviour& b) { b.Update(); });
    ResumeRoutines();
    RunInvokes();
    RunSystems(&RuntimeSystem::OnAfterUpdate);

    ForEachBehaviour(kWalkLateUpdate, [](Behaviour& b) { b.LateUpdate(); });
    RunSystems(&RuntimeSystem::OnAfterLateUpdate);

    RunEndOfFrame();
}

void Runtime::RunFixedSteps() {
    TimeState& t = time_;
    if (t.timeScale <= 0.0f) return;
    // Scaled time is saved up and spent in whole steps: at a step of 0.02, a frame of 0.05 runs
    // two and leaves 0.01 for the next.
    t.accumulator += t.deltaTime;
    // Tolerance so that a frame of exactly one fixed step runs it despite rounding.
    constexpr double kTolerance = 1e-6;
    // However small the step, one frame runs a bounded number of them; the rest is dropped.
    int steps = 0;
    while (t.accumulator + kTolerance >= t.fixedDeltaTime) {
        if (++steps > kMaxFixedStepsPerFrame) {
            if (!warnedFixedSteps_) Log::Warning("Runtime: more than " + std::to_string(kMaxFixedStepsPerFrame) +
                         " fixed steps fell due in one frame; the rest of the frame's time is dropped. "
                         "Use a larger fixedDeltaTime.");
            warnedFixedSteps_ = true;
            t.accumulator = 0;
            break;
        }
        t.accumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        ForEachBehaviour(kWalkFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
        RunSystems(&RuntimeSystem::OnFixedStep);
        ResumeFixedRoutines();
        t.inFixedStep = false;
        if (shutDown_) return;
    }
    // The tolerance can let a step run slightly early and take the accumulator just below zero.
    if (t.accumulator < 0) t.accumulator = 0;
}

void Runtime::RunEndOfFrame() {
    // Destroys that fall due, including those queued by OnDestroy itself, up to a limit
    // against an OnDestroy that keeps making and destroying objects.
    auto isWaiting = [&](const PendingDestroy& d) { return d.target && !TimerDue(time_.time, d.due); };
    for (int pass = 0;; ++pass) {
        // Entries still waiting move to the front in their old order; behind them lie the due ones
        // and those whose target is gone.
        auto it = std::stable_partition(pendingDestroys_.begin(), pendingDestroys_.end(), isWaiting);
        if (it == pendingDestroys_.end()) break;
        if (pass == kMaxDestroyPasses) {
            Object* first = it->target.get();
            Log::Warning("Destroy: OnDestroy kept destroying more for " + std::to_string(kMaxDestroyPasses) +
                         " passes; '" + (first ? first->name : std::string("?")) +
                         "' and the rest are destroyed next frame. Do not destroy new objects from OnDestroy.");
            break;
        }
        std::vector<Ref<Object>> due;
        // Copied out and erased before destroying, because OnDestroy may append to
        // pendingDestroys_ and invalidate the iterators.
        for (auto j = it; j != pendingDestroys_.end(); ++j) due.push_back(j->target);
        pendingDestroys_.erase(it, pendingDestroys_.end());
        for (auto& r : due) {
            if (Object* o = r.get()) DestroyImmediate(o);
        }
    }
    RunSystems(&RuntimeSystem::OnEndOfFrame);
    for (int pass = 0; !endOfFrame_.empty(); ++pass) {
        if (pass == kMaxEndOfFramePasses) {
            Log::Warning("AtEndOfFrame: actions kept adding actions for " + std::to_string(kMaxEndOfFramePasses) +
                         " passes; " + std::to_string(endOfFrame_.size()) +
                         " run at the end of the next frame. Do not queue an action from its own run.");
            break;
        }
        std::vector<std::function<void()>> actions;
        // Swapped out so that an action can queue another without touching the list being run; the
        // new ones form the next pass.
        actions.swap(endOfFrame_);
        for (auto& a : actions) a();
    }
    CompactBehaviours();
    // A requested quit waits until here, so the frame that asked for it runs to its end.
    if (quitRequested_) Shutdown();
}

void Runtime::QueueDestroy(Object& obj, float delay) {
    // Scaled time, so a delayed destroy waits while the time scale is 0. Without a delay the
    // object falls due at the next end-of-frame pass.
    double due = time_.time + (delay > 0 ? delay : 0);
    pendingDestroys_.push_back(PendingDestroy{Ref<Object>(&obj), due});
}

// ---- routines ----

RoutineHandle Runtime::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine.valid()) return {};
    auto task = std::make_shared<RoutineTask>();
    task->root = std::move(routine);
    task->owner = &owner;
    task->ownerLife = owner.lifeBlock();
    task->seq = nextRoutineSeq_++;
    task->root.handle().promise().task = task.get();
    task->leaf = task->root.handle();
    owner.routineCount_++;
    // The owner's list forgets finished routines once they outnumber the running ones.
    std::vector<std::shared_ptr<RoutineTask>>& own = owner.routines_;
    // At 8 listed and 4 counted, the new one included, the finished ones are dropped, so the list
    // stays in proportion to what runs.
    if (own.size() >= 8 && own.size() >= 2 * static_cast<size_t>(owner.routineCount_)) {
        std::erase_if(own, [](const std::shared_ptr<RoutineTask>& t) { return t->done || t->stopped; });
    }
    own.push_back(task);
    // Runs the routine at once up to its first wait. It is listed beforehand so StopRoutinesOf can
    // find it from inside that run.
    ResumeTask(task);
    return RoutineHandle(task);
}

void Runtime::ResumeTask(const std::shared_ptr<RoutineTask>& task) {
    if (task->done || task->stopped) return;
    task->running = true;
    // The old wait is wiped before resuming; whatever SuspendOn records during the resume decides
    // where the task is filed.
    task->wait = RoutineWait::None;
    task->predicate = nullptr;
    task->leaf.resume();
    task->running = false;
    // The frames are suspended again here, so a stop requested while running can now be carried
    // out: destroying the root frame also destroys the child routines it holds.
    if (task->done || task->stopped) {
        if (task->ownerLife && task->ownerLife->alive && task->owner->routineCount_ > 0) task->owner->routineCount_--;
        task->done = true;
        task->root = Routine{};
        return;
    }
    routines_.File(task);
}

void Runtime::EndTask(RoutineTask& task) {
    task.stopped = true;
    if (task.running) return;  // finished when it next suspends
    if (task.ownerLife && task.ownerLife->alive && task.owner->routineCount_ > 0) task.owner->routineCount_--;
    // Marked done before the frame goes, so destructors in it that try to stop this routine find
    // nothing to do.
    task.done = true;
    task.root = Routine{};
    routines_.NoteStopped(task);
}

void Runtime::StopRoutine(const RoutineHandle& handle) {
    auto task = handle.lock();
    if (!task || task->done || task->stopped) return;
    EndTask(*task);
}

void Runtime::StopRoutinesOf(Behaviour& owner) {
    if (owner.routineCount_ <= 0) return;
    // Taken first: ending a frame may stop or start other routines, this owner's included.
    std::vector<std::shared_ptr<RoutineTask>> mine;
    mine.swap(owner.routines_);
    for (auto& t : mine) {
        if (!t->done && !t->stopped) EndTask(*t);
    }
    // One still running (the caller itself) stays listed until it finishes.
    for (auto& t : mine) {
        if (!t->done) owner.routines_.push_back(std::move(t));
    }
}

void Runtime::ResumeDue(const std::shared_ptr<RoutineTask>& task) {
    if (task->done || task->stopped) return;
    if (task->running) {
        // Already on the call stack, and a coroutine must not be resumed while it runs, so it
        // waits for a later walk.
        routines_.File(task);
        return;
    }
    // An inactive owner ends the routine for good rather than pausing it.
    if (!task->ownerLife || !task->ownerLife->alive || !task->owner->gameObject().activeInHierarchy()) {
        EndTask(*task);
        return;
    }
    bool ready = false;
    // These waits last at least until the next frame: one begun in Update of frame 10 is passed
    // over in that frame's walk even if its time is up, and looked at again in frame 11.
    if (time_.frameCount > task->waitFrame) {
        switch (task->wait) {
            case RoutineWait::None:
            case RoutineWait::NextFrame: ready = true; break;
            case RoutineWait::Seconds: ready = TimerDue(time_.time, task->until); break;
            case RoutineWait::Realtime: ready = TimerDue(time_.unscaledTime, task->until); break;
            case RoutineWait::Until: ready = !task->predicate || task->predicate(); break;
            case RoutineWait::While: ready = !task->predicate || !task->predicate(); break;
            case RoutineWait::FixedUpdate: ready = false; break;
        }
    }
    if (task->done || task->stopped) return;  // a condition may have stopped it
    if (ready) {
        ResumeTask(task);
    } else {
        routines_.File(task);
    }
}

void Runtime::ResumeRoutines() {
    routines_.ResumeFrame(time_.time, time_.unscaledTime, [this](const std::shared_ptr<RoutineTask>& task) { ResumeDue(task); });
}

void Runtime::ResumeFixedRoutines() {
    // Counted up first, so the walk resumes routines that waited under a lower number. One that
    // waits again during walk 5 records 5 and is resumed in walk 6.
    const long long generation = ++time_.fixedGeneration;
    routines_.ResumeFixed(generation, [this](const std::shared_ptr<RoutineTask>& task) {
        if (!task->ownerLife || !task->ownerLife->alive) {
            EndTask(*task);
            return;
        }
        ResumeTask(task);
    });
}

// ---- invokes ----

void Runtime::AddInvoke(Behaviour& owner, const MethodInfo& method, std::string name, float delay, float repeat) {
    PendingInvoke inv;
    inv.owner = Ref<Behaviour>(&owner);
    inv.method = &method;
    inv.name = std::move(name);
    inv.firstDue = time_.time + (delay > 0 ? delay : 0);
    inv.due = inv.firstDue;
    inv.repeat = repeat;
    invokes_.push_back(std::move(inv));
}

void Runtime::CancelInvokes(Behaviour& owner, std::string_view name) {
    for (auto& inv : invokes_) {
        // Marked, not erased, because this may be called from an invoke while RunInvokes is
        // indexing the list. An empty name matches every invoke of the owner.
        if (inv.owner.get() == &owner && (name.empty() || inv.name == name)) inv.cancelled = true;
    }
}

bool Runtime::IsInvoking(const Behaviour& owner, std::string_view name) const {
    for (const auto& inv : invokes_) {
        // A one-shot is marked cancelled before its call, so from inside that call it no longer
        // counts as pending.
        if (!inv.cancelled && inv.owner.get() == &owner && (name.empty() || inv.name == name)) return true;
    }
    return false;
}

void Runtime::RunInvokes() {
    // Invokes added by a call lie beyond n and wait for the next frame. Entries are reached by
    // index each time, since an append may move them.
    const size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        if (invokes_[i].cancelled) continue;
        if (!TimerDue(time_.time, invokes_[i].due)) continue;
        Behaviour* b = invokes_[i].owner.get();
        if (!b || !b->gameObject().activeInHierarchy()) {
            invokes_[i].cancelled = true;
            continue;
        }
        std::string name = invokes_[i].name;
        if (invokes_[i].repeat > 0) {
            // The k-th call falls due at first + k x repeat: no drift from adding floats.
            ++invokes_[i].calls;
            // With a first call at 2.0 and a repeat of 0.5, the third is due at 3.0. An entry runs
            // at most once per frame, so repeats missed in a long frame are made up in the frames
            // after.
            invokes_[i].due = invokes_[i].firstDue + static_cast<double>(invokes_[i].calls) * invokes_[i].repeat;
        } else {
            invokes_[i].cancelled = true;
        }
        TypeRegistry::Get().CallMethod(*b, name);  // may add or cancel invokes
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const PendingInvoke& p) { return p.cancelled; }),
                   invokes_.end());
}

// ---- application ----

std::vector<Ref<Behaviour>> Runtime::AwokenInCreationOrder() const {
    std::vector<Behaviour*> live;
    for (Behaviour* b : behaviours_) {
        if (b && b->IsAlive()) live.push_back(b);
    }
    // Instance ids grow with every object made, so they give the creation order.
    std::sort(live.begin(), live.end(),
              [](const Behaviour* a, const Behaviour* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    // Refs, not raw pointers, because a callback sent to one behaviour may destroy another before
    // its turn.
    return std::vector<Ref<Behaviour>>(live.begin(), live.end());
}

void Runtime::SendApplicationFocus(bool focused) {
    for (auto& r : AwokenInCreationOrder()) {
        Behaviour* b = r.get();
        if (b && b->gameObject().activeInHierarchy()) b->OnApplicationFocus(focused);
    }
}

void Runtime::SendApplicationPause(bool paused) {
    for (auto& r : AwokenInCreationOrder()) {
        Behaviour* b = r.get();
        if (b && b->gameObject().activeInHierarchy()) b->OnApplicationPause(paused);
    }
}

void Runtime::Shutdown() {
    if (shutDown_) return;
    // Set first, so a Shutdown called from a callback below returns at once.
    shutDown_ = true;
    for (auto& r : AwokenInCreationOrder()) {
        // The quit calls come before the destroys below, so handlers still find the scenes'
        // objects in place. Behaviours on inactive objects get the call too, unlike focus and
        // pause.
        if (Behaviour* b = r.get()) b->OnApplicationQuit();
    }
    for (Scene* s : worldScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) Hierarchy::DestroyNow(*root);
    }
    pendingDestroys_.clear();
    pendingStarts_.clear();
    invokes_.clear();
    for (auto& t : routines_.TakeAll()) {
        // Flagged like a normal end, so handles still held elsewhere report that the routine no
        // longer runs.
        t->stopped = true;
        t->done = true;
        t->root = Routine{};
    }
    CompactBehaviours();
}

}  // namespace eng
