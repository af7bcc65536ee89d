#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "engine/tween/Tween.h"

namespace eng {

class Object;

// Owns and steps the tweens of a runtime, after Update, routines, invokes and the
// animators. One per runtime: Runtime::Current().System<TweenSystem>().
class TweenSystem final : public RuntimeSystem {
public:
    static constexpr int kOrder = 200;

    TweenSystem() = default;
    ~TweenSystem() override;

    int Order() const override { return kOrder; }
    void OnAfterUpdate() override;
    void OnShutdown() override;

    // Takes a new tween: gives it an id and stamps its creation time.
    Tween& Add(std::unique_ptr<Tween> tween);

    // By automatic id (or an int group id): true when something was killed.
    bool Kill(int id, bool complete = false);
    // By string group id: the number killed.
    int Kill(const std::string& groupId, bool complete = false);
    // Tweens and delayed calls whose target is this object; for a game object also
    // those whose target is one of its components. The number killed.
    int KillTarget(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    bool Complete(int id) { return Kill(id, true); }

    bool IsTweening(int id) const;
    bool IsTweening(const std::string& groupId) const;
    bool IsTweening(const Object* target) const;
    bool Pause(int id);
    bool Play(int id);

    // The live tween with this automatic id, or null.
    Tween* Find(int id) const;
    int activeCount() const;

private:
    void Advance(Tween& t, double now, double nowUnscaled);
    bool Begin(Tween& t);
    void Apply(Tween& t, float progress);
    void Finish(Tween& t);
    void Retire(Tween& t, bool callOnKill);
    void KillOne(Tween& t, bool complete);
    bool Live(const Tween& t) const;
    template <class Pred>
    int KillWhere(Pred pred, bool complete);
    void Compact();

    std::vector<std::unique_ptr<Tween>> tweens_;  // in creation order
    std::unordered_map<int, Tween*> byId_;
    size_t retired_ = 0;  // killed since the last compaction
    bool shutDown_ = false;
};

}  // namespace eng
