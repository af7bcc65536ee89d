#pragma once

namespace eng {

class RectTransform;

// One layout pass over a tree: the horizontal axis (element sizes bottom-up, then
// controllers top-down, each object's self controllers before its groups), then the
// vertical axis the same way. The UI system runs it once per frame from the top of
// every chain of layout groups.
class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // The top of the chain of layout groups rect belongs to (rect itself when its
    // parent has none).
    static RectTransform& LayoutRoot(RectTransform& rect);
};

}  // namespace eng
