#pragma once

namespace game {

// Integer draws with both ends included, as the drop rules want them (money, levels,
// variant ids, amounts). The span is taken in 64 bits so a range up to INT_MAX works.
class InclusiveDraw {
public:
    // from when to < from, else uniform over from .. to.
    static int Range(int from, int to);
};

}  // namespace game
