#pragma once
#include <string>
#include <utility>

namespace game::DialogueEngine {

// One look of a dialogue character: a row of the character lookup CSV.
// Rotation and scale are kept with the record; nothing draws with them.
class DialogueCharacterPattern {
public:
    DialogueCharacterPattern(std::string patternName, int rotation, float scale, std::string fileName, float xPivot,
                             float yPivot)
        : PatternName(std::move(patternName)),
          PatternRotation(rotation),
          PatternScale(scale),
          FileName(std::move(fileName)),
          XPivot(xPivot),
          YPivot(yPivot) {}

    std::string PatternName;
    int PatternRotation;
    float PatternScale;
    std::string FileName;  // the sprite's name inside the character's atlas
    float XPivot;          // fractions of the portrait's width and height
    float YPivot;
};

}  // namespace game::DialogueEngine
