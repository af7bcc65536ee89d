/*
 * Steps the tweens once a frame and ends them, either at their natural end or through a kill. A
 * step goes from Advance through Begin on the first run to Apply, or to Finish when the loops are
 * over. Callbacks may create, kill or destroy things at any of these points, so liveness is
 * checked again after them. Ending a tween only marks it; Compact frees the marked ones after the
 * walk, which keeps raw pointers valid until then.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/TimerSlack.h"

namespace eng {

namespace {
// Process-wide so ids stay unique across runtimes too.
int gNextTweenId = 1;
}  // namespace

TweenSystem::~TweenSystem() = default;

Tween& TweenSystem::Add(std::unique_ptr<Tween> tween) {
    Tween& t = *tween;
    t.id_ = gNextTweenId++;
    const TimeState& ts = Runtime::Current().time();
    // Both clocks are stamped, since SetUpdate is chained after this call and may still choose the
    // other one.
    t.lastScaled_ = ts.time;
    t.lastUnscaled_ = ts.unscaledTime;
    byId_[t.id_] = &t;
    tweens_.push_back(std::move(tween));
    return t;
}

bool TweenSystem::Live(const Tween& t) const { return !t.killed_ && !t.TargetLost(); }

void TweenSystem::OnAfterUpdate() {
    if (shutDown_) return;
    const TimeState& ts = Runtime::Current().time();
    // Tweens made during this pass wait for the next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // The pointer is taken out of the vector because a callback may add a tween and reallocate
        // the vector; the tween itself does not move.
        Tween* t = tweens_[i].get();
        if (t->killed_) continue;
        Advance(*t, ts.time, ts.unscaledTime);
    }
    Compact();
}

void TweenSystem::Advance(Tween& t, double now, double nowUnscaled) {
    if (t.TargetLost()) {
        Retire(t, false);
        return;
    }
    // Counted from the clock readings, so a tween made earlier in this frame starts
    // with no time run, the same as a timer made at that moment.
    double delta = t.unscaled_ ? nowUnscaled - t.lastUnscaled_ : now - t.lastScaled_;
    // Stamped before the pause check, so paused time is skipped rather than added in one lump on
    // resuming.
    t.lastScaled_ = now;
    t.lastUnscaled_ = nowUnscaled;
    if (t.paused_) return;
    if (delta > 0) t.elapsed_ += delta;
    if (!t.started_) {
        if (!TimerDue(t.elapsed_, t.delay_)) return;
        if (!Begin(t)) return;
    }
    // Time beyond the delay counts at once: with a delay of 1 and 1.03 seconds elapsed, the first
    // step already runs 0.03 seconds in.
    double run = t.elapsed_ - t.delay_;
    if (run < 0) run = 0;
    const double d = t.duration_;
    if (t.loops_ != -1 && TimerDue(run, d * t.loops_)) {
        Finish(t);
        return;
    }
    float progress = 1.0f;  // a zero-length tween looping forever sits at its end
    if (d > 0) {
        // With a duration of 2 and a run of 2.5, one loop is done and progress is 0.25; a yoyo
        // tween is on its way back then and uses 0.75.
        double done = std::floor(run / d);
        progress = static_cast<float>((run - done * d) / d);
        if (t.loopType_ == LoopType::Yoyo && std::fmod(done, 2.0) == 1.0) progress = 1.0f - progress;
    }
    Apply(t, progress);
}

bool TweenSystem::Begin(Tween& t) {
    // Set before the callbacks, so a completing kill from inside OnStart goes straight to Finish
    // instead of beginning again.
    t.started_ = true;
    t.CaptureStart();
    if (t.onStart_) t.onStart_();
    return Live(t);
}

void TweenSystem::Apply(Tween& t, float progress) {
    t.ApplyEased(t.EaseAt(progress));
    // Writing the value can run code that kills the tween or destroys its target; OnUpdate is
    // skipped then.
    if (!Live(t)) return;
    if (t.onUpdate_) t.onUpdate_();
}

void TweenSystem::Finish(Tween& t) {
    // Set first, so a completing kill from one of the callbacks below becomes a plain kill instead
    // of entering Finish again.
    t.completed_ = true;
    // An even number of yoyo loops ends back at the start.
    bool backAtStart = t.loopType_ == LoopType::Yoyo && t.loops_ != -1 && t.loops_ % 2 == 0;
    Apply(t, backAtStart ? 0.0f : 1.0f);
    // A kill without completion from inside OnUpdate wins; a lost target ends silently.
    if (!Live(t)) {
        Retire(t, false);
        return;
    }
    t.OnFinished();
    // The finishing action may itself kill the tween or destroy its target, and then OnComplete
    // does not run.
    if (!Live(t)) {
        Retire(t, false);
        return;
    }
    if (t.onComplete_) t.onComplete_();
    // OnComplete may already have killed the tween. If it destroyed the target instead, the tween
    // is removed without OnKill.
    if (!t.killed_) Retire(t, !t.TargetLost());
}

void TweenSystem::Retire(Tween& t, bool callOnKill) {
    if (t.killed_) return;
    // Marked before OnKill runs, so a kill from inside that callback does nothing and OnKill
    // cannot run twice.
    t.killed_ = true;
    ++retired_;
    if (callOnKill && t.onKill_) t.onKill_();
}

void TweenSystem::KillOne(Tween& t, bool complete) {
    if (!Live(t)) {
        Retire(t, false);
        return;
    }
    if (complete && !t.completed_) {
        // Completing during the delay still captures the start value and calls OnStart first. If
        // that ends the tween, there is nothing left to finish.
        if (!t.started_ && !Begin(t)) return;
        Finish(t);
        return;
    }
    Retire(t, true);
}

template <class Pred>
int TweenSystem::KillWhere(Pred pred, bool complete) {
    // Snapshot first: completion callbacks may make or kill tweens.
    std::vector<Tween*> hits;
    for (const auto& p : tweens_) {
        if (Live(*p) && pred(*p)) hits.push_back(p.get());
    }
    int count = 0;
    for (Tween* t : hits) {
        // A callback of an earlier hit may have ended this one already; it is skipped and not
        // counted. Its pointer is still good, because kills free nothing.
        if (!Live(*t)) continue;
        KillOne(*t, complete);
        ++count;
    }
    return count;
}

bool TweenSystem::Kill(int id, bool complete) {
    if (id <= 0) {
        // Automatic ids are positive: anything else can only be a group id.
        return KillWhere([id](const Tween& t) { return t.hasGroupInt_ && t.groupInt_ == id; }, complete) > 0;
    }
    return KillWhere([id](const Tween& t) { return t.id_ == id || (t.hasGroupInt_ && t.groupInt_ == id); },
                     complete) > 0;
}

int TweenSystem::Kill(const std::string& groupId, bool complete) {
    if (groupId.empty()) return 0;
    return KillWhere([&groupId](const Tween& t) { return t.groupString_ == groupId; }, complete);
}

int TweenSystem::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const Tween& t) { return t.Matches(target); }, complete);
}

int TweenSystem::KillAll(bool complete) {
    return KillWhere([](const Tween&) { return true; }, complete);
}

bool TweenSystem::IsTweening(int id) const {
    // An automatic id is looked up first, and a live match decides the answer; int group ids are
    // searched only without one.
    if (Tween* t = Find(id)) return !t->completed_;
    for (const auto& p : tweens_) {
        if (p->hasGroupInt_ && p->groupInt_ == id && Live(*p) && !p->completed_) return true;
    }
    return false;
}

bool TweenSystem::IsTweening(const std::string& groupId) const {
    if (groupId.empty()) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& p) {
        return p->groupString_ == groupId && Live(*p) && !p->completed_;
    });
}

bool TweenSystem::IsTweening(const Object* target) const {
    if (!target) return false;
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& p) { return p->Matches(target) && Live(*p) && !p->completed_; });
}

bool TweenSystem::Pause(int id) {
    Tween* t = Find(id);
    if (!t) return false;
    t->paused_ = true;
    return true;
}

bool TweenSystem::Play(int id) {
    Tween* t = Find(id);
    if (!t) return false;
    t->paused_ = false;
    return true;
}

Tween* TweenSystem::Find(int id) const {
    auto it = byId_.find(id);
    // A killed tween stays in the map until the next compaction, so being found is not enough.
    if (it == byId_.end() || !Live(*it->second)) return nullptr;
    return it->second;
}

int TweenSystem::activeCount() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& p) { return Live(*p) && !p->completed_; }));
}

void TweenSystem::Compact() {
    if (retired_ == 0) return;  // nothing died: the list stays as it is
    // Reset before anything is freed, so kills made by destructors below are counted for the next
    // compaction.
    retired_ = 0;
    std::vector<std::unique_ptr<Tween>> dead;
    size_t w = 0;
    for (size_t r = 0; r < tweens_.size(); ++r) {
        if (tweens_[r]->killed_) {
            byId_.erase(tweens_[r]->id_);
            dead.push_back(std::move(tweens_[r]));
        } else {
            // Survivors slide down in order: from A, a killed B and C, C moves to slot 1 and the
            // list shrinks to two.
            if (w != r) tweens_[w] = std::move(tweens_[r]);
            ++w;
        }
    }
    tweens_.resize(w);
    // Freed last: a callback's captures may do anything in their destructors.
    dead.clear();
}

void TweenSystem::OnShutdown() {
    shutDown_ = true;
    // No OnKill or OnComplete runs at shutdown. The marks and the emptied map and list come first,
    // so destructors that call back in find no live tween.
    for (auto& p : tweens_) p->killed_ = true;
    byId_.clear();
    std::vector<std::unique_ptr<Tween>> all;
    all.swap(tweens_);
}

}  // namespace eng
