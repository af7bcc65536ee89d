#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// One clip of a sequence track: a stretch of time with ease-in and ease-out ramps and
// the authored fields its clip behaviour is made from.
struct SequenceClip {
    std::string name;
    double start = 0.0;
    double duration = 0.0;
    double easeIn = 0.0;
    double easeOut = 0.0;
    nlohmann::json fields = nlohmann::json::object();

    double end() const { return start + duration; }

    // Linear ramps: 0 at the start rising to 1 over the ease-in, falling back to 0 at the
    // end over the ease-out, 1 between. The ramps are cut to fit the clip. The answer
    // does not say whether the clip is active: 0 also before and after it.
    float WeightAt(double sequenceTime) const {
        if (!(duration > 0.0)) return 0.0f;
        const double local = sequenceTime - start;
        if (local < 0.0 || local > duration) return 0.0f;
        const double in = easeIn > 0.0 ? (easeIn < duration ? easeIn : duration) : 0.0;
        const double room = duration - in;
        const double out = easeOut > 0.0 ? (easeOut < room ? easeOut : room) : 0.0;
        double w = 1.0;
        if (in > 0.0 && local < in) w = local / in;
        if (out > 0.0 && local > duration - out) {
            const double down = (duration - local) / out;
            if (down < w) w = down;
        }
        if (w < 0.0) w = 0.0;
        if (w > 1.0) w = 1.0;
        return static_cast<float>(w);
    }
};

}  // namespace eng
