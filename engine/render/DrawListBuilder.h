#pragma once
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/DrawCommand.h"

namespace eng {

class Camera;
class Canvas;

// Turns what the loaded scenes hold into the frame's draw commands for a screen of a fixed
// logical size: first each on-screen camera's world (sprites, particles, lines and
// world-space canvases, by sorting layer, then order, then farther first, then creation),
// then the screen-space UI canvases in canvas order, each tree depth first. No window
// needed: tests read the result.
class DrawListBuilder {
public:
    // Where a point of a canvas (its world position) lands, in logical pixels.
    using Projection = std::function<Vector2(const Vector3&)>;

    struct Frame {
        Color background = Color::black();  // the first camera's, opaque
        std::vector<DrawCommand> commands;
    };

    explicit DrawListBuilder(Vector2 logicalSize) : size_(logicalSize) {}

    // Every camera at once, as the scenes stand now.
    Frame Build() const;
    // One camera's turn (the render step calls it in order): its world, and the background
    // when it is the first (first is then cleared). A camera with a target texture adds nothing.
    void AddCamera(const Camera& camera, Frame& frame, bool& first) const;
    // One camera's world.
    void AddWorld(const Camera& camera, std::vector<DrawCommand>& out) const;
    // Every drawn canvas, in order.
    void AddInterface(std::vector<DrawCommand>& out) const;

    // A world point as the camera shows it, in logical pixels from the top left.
    Vector2 WorldToLogical(const Camera& camera, const Vector3& world) const;
    // A screen point of the UI (pixels from the bottom left of Canvas::screenSize()).
    Vector2 ScreenToLogical(const Vector3& screen) const;

private:
    // One canvas's tree, depth first; pixelsPerUnit turns text sizes into logical pixels.
    void AddCanvasTree(const Canvas& canvas, const Projection& toLogical, float pixelsPerUnit,
                       std::vector<DrawCommand>& out) const;

    Vector2 size_;
};

}  // namespace eng
