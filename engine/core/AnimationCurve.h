#pragma once
#include <initializer_list>
#include <vector>

#include "engine/core/Keyframe.h"

namespace eng {

// Keyed float curve. Between two keys it is a cubic Hermite spline using the
// left key's outTangent and the right key's inTangent; outside the keys it
// holds the first or last value. Keys are kept sorted by time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // No keys gives 0, one key its value; a NaN time gives the first value.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);  // sorted by time (stable); NaN times dropped
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const { return keys_.at(static_cast<std::size_t>(index)); }

    // Inserts in time order and returns the index, or -1 when a key already has
    // that time (or the time is NaN).
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces the key at index and re-sorts; when another key holds the new
    // time, the moved key keeps its old time. Returns the new index, -1 if out of range.
    int MoveKey(int index, const Keyframe& key);
    bool RemoveKey(int index);  // false when out of range

    // One key when the two times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    friend bool operator==(const AnimationCurve&, const AnimationCurve&) = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace eng
