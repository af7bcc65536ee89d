/*
 * Samples a time-sorted key list, holding the end values outside its range and giving 0 without
 * keys.
 */
#include "engine/anim/AnimatedField.h"

namespace eng {

double AnimatedField::Evaluate(float time) const {
    if (keys.empty()) return 0.0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time; of several keys at the same time, the last one counts.
    size_t i = 1;
    while (i < keys.size() && keys[i].time <= time) ++i;
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (kind != Kind::Float) return a.value;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    // Between 10 at 0 s and 20 at 2 s, time 0.5 gives t = 0.25 and the value 12.5.
    const float t = (time - a.time) / span;
    const float va = static_cast<float>(a.value);
    const float vb = static_cast<float>(b.value);
    return static_cast<double>(va + (vb - va) * t);
}

}  // namespace eng
