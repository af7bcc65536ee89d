/*
 * Sorts suspended routines into lists by the kind of wait, and hands the due ones back in start
 * order. File picks the list and notes it in filedIn, which also keeps a task from being filed
 * twice. Timed waits go through Push, and PopDue and TakeDue move them to due_ when their time has
 * come. A stopped task stays where it is as a stale entry; NoteStopped counts these and rebuilds a
 * queue once too many have gathered.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/TimerSlack.h"

namespace eng {

namespace {
// A queue holding more dead entries than this share of itself is rebuilt.
constexpr std::size_t kStaleFloor = 64;
}  // namespace

void RoutineScheduler::File(std::shared_ptr<RoutineTask> task) {
    if (!task || task->done || task->stopped || task->filedIn != kNone) return;
    switch (task->wait) {
        case RoutineWait::Seconds: Push(scaled_, std::move(task)); break;
        case RoutineWait::Realtime: Push(unscaled_, std::move(task)); break;
        case RoutineWait::FixedUpdate:
            task->filedIn = kFixed;
            fixed_.push_back(std::move(task));
            break;
        // NextFrame, Until and While land here, and so does None, from a suspension that recorded
        // no wait.
        default:
            task->filedIn = kEveryFrame;
            everyFrame_.push_back(std::move(task));
            break;
    }
}

void RoutineScheduler::Push(TimedQueue& q, std::shared_ptr<RoutineTask> task) {
    task->filedIn = &q == &scaled_ ? kScaled : kUnscaled;
    // Copied out first because the calls below move the task away. With 5 and 7 in the run, a wake
    // time of 7 or more is appended to it, while 6 goes to the heap.
    const double until = task->until;
    const long long seq = task->seq;
    // Which of the two holds an entry does not matter: a walk takes every due entry of both
    // and sorts them by start order.
    if (q.run.empty() || q.run.back().until <= until) {
        q.run.push_back(Timed{until, seq, std::move(task)});
        return;
    }
    q.heap.push_back(Timed{until, seq, std::move(task)});
    std::push_heap(q.heap.begin(), q.heap.end(), Later{});
}

void RoutineScheduler::TakeDue(std::shared_ptr<RoutineTask> task, std::size_t& stale) {
    // A stopped task reaches its wake time like the others; dropping it here takes it off the
    // stale count as well.
    if (task->done || task->stopped) {
        if (stale > 0) --stale;
        return;
    }
    task->filedIn = kNone;
    due_.push_back(std::move(task));
}

void RoutineScheduler::PopDue(TimedQueue& q, double now) {
    std::size_t& stale = &q == &scaled_ ? staleScaled_ : staleUnscaled_;
    while (!q.run.empty() && TimerDue(now, q.run.front().until)) {
        std::shared_ptr<RoutineTask> task = std::move(q.run.front().task);
        q.run.pop_front();
        TakeDue(std::move(task), stale);
    }
    while (!q.heap.empty() && TimerDue(now, q.heap.front().until)) {
        // pop_heap moves the earliest entry to the back, where its task can be moved out without
        // disturbing the heap's order.
        std::pop_heap(q.heap.begin(), q.heap.end(), Later{});
        std::shared_ptr<RoutineTask> task = std::move(q.heap.back().task);
        q.heap.pop_back();
        TakeDue(std::move(task), stale);
    }
}

void RoutineScheduler::SortByStart(std::vector<std::shared_ptr<RoutineTask>>& tasks) {
    auto byStart = [](const std::shared_ptr<RoutineTask>& a, const std::shared_ptr<RoutineTask>& b) {
        return a->seq < b->seq;
    };
    if (!std::is_sorted(tasks.begin(), tasks.end(), byStart)) std::sort(tasks.begin(), tasks.end(), byStart);
}

void RoutineScheduler::NoteStopped(const RoutineTask& task) {
    switch (task.filedIn) {
        case kScaled:
            // A rebuild passes over the whole queue, so it waits for more than 64 stale entries
            // that also make up over half of it: the 65th among 129 triggers it (130 > 129), among
            // 130 it does not.
            if (++staleScaled_ > kStaleFloor && staleScaled_ * 2 > scaled_.size()) DropStale(scaled_, staleScaled_);
            break;
        case kUnscaled:
            if (++staleUnscaled_ > kStaleFloor && staleUnscaled_ * 2 > unscaled_.size())
                DropStale(unscaled_, staleUnscaled_);
            break;
        case kFixed:
            if (++staleFixed_ > kStaleFloor && staleFixed_ * 2 > fixed_.size()) {
                std::erase_if(fixed_, [](const std::shared_ptr<RoutineTask>& t) { return t->done || t->stopped; });
                staleFixed_ = 0;
            }
            break;
        default: break;  // the every-frame list is walked whole each frame anyway
    }
}

void RoutineScheduler::DropStale(TimedQueue& q, std::size_t& stale) {
    auto dead = [](const Timed& t) { return t.task->done || t.task->stopped; };
    std::erase_if(q.run, dead);  // what stays keeps its order
    std::erase_if(q.heap, dead);
    // Erasing from the middle breaks the heap order, so it is built anew.
    std::make_heap(q.heap.begin(), q.heap.end(), Later{});
    stale = 0;
}

std::vector<std::shared_ptr<RoutineTask>> RoutineScheduler::TakeAll() {
    std::vector<std::shared_ptr<RoutineTask>> all;
    all.reserve(filedCount() + due_.size());
    for (auto& t : everyFrame_) all.push_back(std::move(t));
    for (TimedQueue* q : {&scaled_, &unscaled_}) {
        for (auto& t : q->run) all.push_back(std::move(t.task));
        for (auto& t : q->heap) all.push_back(std::move(t.task));
        q->run.clear();
        q->heap.clear();
    }
    for (auto& t : fixed_) all.push_back(std::move(t));
    everyFrame_.clear();
    fixed_.clear();
    due_.clear();
    staleScaled_ = staleUnscaled_ = staleFixed_ = 0;
    for (auto& t : all) t->filedIn = kNone;
    SortByStart(all);
    return all;
}

}  // namespace eng
