#pragma once
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace eng {

// Where waiting routines wait, so a frame touches only those that may run: timed waits in
// two wake-time queues (scaled and unscaled), fixed-step waits in their own list, the rest
// (next frame, conditions) looked at every frame. Whatever runs in a walk runs in start
// order, as if every routine were looked at in turn.
class RoutineScheduler {
public:
    // Files a routine that suspended by the wait it recorded; a finished one is let go.
    void File(std::shared_ptr<RoutineTask> task);
    // The frame's walk, after Update, at the frame's scaled and unscaled time: resume(task) for
    // each routine that may go on (the every-frame ones and the timed ones now due).
    template <class Resume>
    void ResumeFrame(double now, double unscaledNow, Resume&& resume);
    // One fixed step's walk: the routines that waited for a fixed step before this one.
    template <class Resume>
    void ResumeFixed(long long generation, Resume&& resume);
    // A filed routine was stopped: its entry goes when met, or in the next compaction.
    void NoteStopped(const RoutineTask& task);
    // Every filed routine, in start order, and nothing filed afterwards.
    std::vector<std::shared_ptr<RoutineTask>> TakeAll();
    std::size_t filedCount() const {
        return everyFrame_.size() + scaled_.size() + unscaled_.size() + fixed_.size();
    }

    enum Queue : int { kNone = 0, kEveryFrame, kScaled, kUnscaled, kFixed };

private:
    struct Timed {
        double until;
        long long seq;
        std::shared_ptr<RoutineTask> task;
    };
    struct Later {  // a type, not a function pointer, so the heap's comparisons inline
        bool operator()(const Timed& a, const Timed& b) const {
            return a.until != b.until ? a.until > b.until : a.seq > b.seq;
        }
    };
    // A wake-time queue. Most waits are filed in the order they fall due (the same wait from
    // routines resumed in one frame), so those go to a plain first-in-first-out run and only
    // the others pay for the heap.
    struct TimedQueue {
        std::deque<Timed> run;    // wake times never decreasing
        std::vector<Timed> heap;  // min-heap by wake time: what came out of order
        std::size_t size() const { return run.size() + heap.size(); }
    };
    void Push(TimedQueue& q, std::shared_ptr<RoutineTask> task);
    void PopDue(TimedQueue& q, double now);
    void DropStale(TimedQueue& q, std::size_t& stale);
    // Moves the entry to due_ unless it was stopped (then it only counts off a stale one).
    void TakeDue(std::shared_ptr<RoutineTask> task, std::size_t& stale);
    static void SortByStart(std::vector<std::shared_ptr<RoutineTask>>& tasks);

    std::vector<std::shared_ptr<RoutineTask>> everyFrame_;
    TimedQueue scaled_, unscaled_;
    std::vector<std::shared_ptr<RoutineTask>> fixed_;
    std::size_t staleScaled_ = 0, staleUnscaled_ = 0, staleFixed_ = 0;
    std::vector<std::shared_ptr<RoutineTask>> due_;  // the walk's candidates, kept for its buffer
};

template <class Resume>
void RoutineScheduler::ResumeFrame(double now, double unscaledNow, Resume&& resume) {
    due_.clear();
    due_.swap(everyFrame_);
    PopDue(scaled_, now);
    PopDue(unscaled_, unscaledNow);
    SortByStart(due_);
    // Local: a resume may file routines into everyFrame_ (a new frame's list) meanwhile.
    std::vector<std::shared_ptr<RoutineTask>> walk;
    walk.swap(due_);
    for (std::shared_ptr<RoutineTask>& task : walk) {
        task->filedIn = kNone;
        resume(task);  // resumes, refiles or lets go
    }
    walk.clear();
    if (due_.empty()) due_.swap(walk);  // keep the buffer's capacity
}

template <class Resume>
void RoutineScheduler::ResumeFixed(long long generation, Resume&& resume) {
    if (fixed_.empty()) return;
    std::vector<std::shared_ptr<RoutineTask>> walk;
    walk.swap(fixed_);
    staleFixed_ = 0;
    SortByStart(walk);
    for (std::shared_ptr<RoutineTask>& task : walk) {
        task->filedIn = kNone;
        if (task->done || task->stopped) continue;
        if (task->running || task->wait != RoutineWait::FixedUpdate || task->until >= static_cast<double>(generation)) {
            File(std::move(task));
            continue;
        }
        resume(task);
    }
}

}  // namespace eng
