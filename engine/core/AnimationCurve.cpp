/*
 * Builds and evaluates a keyed float curve. Both constructors and the three factories put their
 * keys through SetKeys, which leaves keys_ sorted by time and free of NaN times. AddKey and
 * MoveKey insert at the position a binary search finds, so that order holds after each edit.
 * Evaluate depends on it: it handles the ends first, then finds the segment by binary search and
 * blends its two keys.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
bool EarlierTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}  // namespace

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // A key without a time has no place in the order (and would break the sort).
    std::erase_if(keys, [](const Keyframe& k) { return std::isnan(k.time); });
    // Keys with equal times keep the order they were given in; unlike AddKey, this does not reject
    // them.
    std::stable_sort(keys.begin(), keys.end(), EarlierTime);
    keys_ = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    if (std::isnan(time) || time <= first.time) return first.value;
    if (time >= last.time) return last.value;

    // First key after `time`; the one before it starts the segment, so dt > 0.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    // The end checks above leave only times strictly between the first and last key, so next is
    // neither begin nor end and both keys exist.
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    if (time == k0.time) return k0.value;  // a key's own time gives its value exactly
    // A non-finite tangent on either side makes the segment a step: it holds the left value until
    // the next key's time.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    // A flat segment is its value exactly: the Hermite weights do not sum to exactly 1 in float.
    if (k0.value == k1.value && k0.outTangent == 0.0f && k1.inTangent == 0.0f) return k0.value;

    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the 0..1 range of s. With zero
    // tangents, keys (0, 0) and (2, 10) at time 0.5 give s = 0.25, h01 = 0.15625 and a result of
    // 1.5625.
    return h00 * k0.value + h10 * (k0.outTangent * dt) + h01 * k1.value + h11 * (k1.inTangent * dt);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (std::isnan(key.time)) return -1;
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierTime);
    // lower_bound stops at the first key that is not earlier, so a key with the same time can only
    // be here.
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();  // before insert, which may reallocate
    keys_.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    Keyframe moved = key;
    if (std::isnan(moved.time)) moved.time = keys_[static_cast<std::size_t>(index)].time;
    // Read before the erase, after which this index names another key or none.
    const float oldTime = keys_[static_cast<std::size_t>(index)].time;
    keys_.erase(keys_.begin() + index);
    // Searched with the key already taken out, so keeping its own time does not count as a clash.
    const bool taken = std::any_of(keys_.begin(), keys_.end(), [&](const Keyframe& k) { return k.time == moved.time; });
    if (taken) moved.time = oldTime;
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), moved, EarlierTime);
    const auto newIndex = at - keys_.begin();
    keys_.insert(at, moved);
    return static_cast<int>(newIndex);
}

bool AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) return false;
    keys_.erase(keys_.begin() + index);
    return true;
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    // Rise per unit of time: from (0, 0) to (2, 10) it is 5. Equal times have returned above, so
    // the divisor is not zero.
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, value)};
    return AnimationCurve{Keyframe(timeStart, value), Keyframe(timeEnd, value)};
}

}  // namespace eng
