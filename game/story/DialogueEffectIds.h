#pragma once

namespace game::DialogueEngine {

// Ids of the dialogue effects that are not tweens (shakes, portrait fades and colour
// changes). Tween ids are positive, so these count down from -1 and never meet them or
// each other; deriving them from instance ids let a fade of one slot share the id of
// another slot's colour change.
class DialogueEffectIds {
public:
    DialogueEffectIds() = delete;
    static int Next() { return --_last; }

private:
    inline static int _last = 0;
};

}  // namespace game::DialogueEngine
