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
        default:
            task->filedIn = kEveryFrame;
            everyFrame_.push_back(std::move(task));
            break;
    }
}

void RoutineScheduler::Push(std::vector<Timed>& heap, std::shared_ptr<RoutineTask> task) {
    task->filedIn = &heap == &scaled_ ? kScaled : kUnscaled;
    const double until = task->until;
    const long long seq = task->seq;
    heap.push_back(Timed{until, seq, std::move(task)});
    std::push_heap(heap.begin(), heap.end(), Later{});
}

void RoutineScheduler::PopDue(std::vector<Timed>& heap, double now) {
    std::size_t& stale = &heap == &scaled_ ? staleScaled_ : staleUnscaled_;
    while (!heap.empty() && TimerDue(now, heap.front().until)) {
        std::pop_heap(heap.begin(), heap.end(), Later{});
        std::shared_ptr<RoutineTask> task = std::move(heap.back().task);
        heap.pop_back();
        if (task->done || task->stopped) {
            if (stale > 0) --stale;
            continue;
        }
        task->filedIn = kNone;
        due_.push_back(std::move(task));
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

void RoutineScheduler::DropStale(std::vector<Timed>& heap, std::size_t& stale) {
    std::erase_if(heap, [](const Timed& t) { return t.task->done || t.task->stopped; });
    std::make_heap(heap.begin(), heap.end(), Later{});
    stale = 0;
}

std::vector<std::shared_ptr<RoutineTask>> RoutineScheduler::TakeAll() {
    std::vector<std::shared_ptr<RoutineTask>> all;
    all.reserve(filedCount() + due_.size());
    for (auto& t : everyFrame_) all.push_back(std::move(t));
    for (auto& t : scaled_) all.push_back(std::move(t.task));
    for (auto& t : unscaled_) all.push_back(std::move(t.task));
    for (auto& t : fixed_) all.push_back(std::move(t));
    everyFrame_.clear();
    scaled_.clear();
    unscaled_.clear();
    fixed_.clear();
    due_.clear();
    staleScaled_ = staleUnscaled_ = staleFixed_ = 0;
    for (auto& t : all) t->filedIn = kNone;
    SortByStart(all);
    return all;
}

}  // namespace eng
