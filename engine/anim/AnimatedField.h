#pragma once
#include <string>
#include <vector>

namespace eng {

// A bool, int or float field of a component, driven by keys while a state plays.
// Bools and ints hold each key's value until the next key; floats move linearly.
struct AnimatedField {
    enum class Kind { Bool, Int, Float };
    struct Key {
        float time = 0.0f;
        double value = 0.0;  // double so int keys keep every 32-bit value
    };

    std::string path;           // child path from the animator's object; "" is the object itself
    std::string componentType;  // registered type name
    std::string fieldName;      // registered field or property name
    Kind kind = Kind::Float;
    std::vector<Key> keys;      // sorted by time

    // The value at a clip time: before the first key the first value, after the last the last.
    double Evaluate(float time) const;
};

}  // namespace eng
