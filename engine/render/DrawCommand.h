#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

// One corner of a drawn triangle, in logical screen pixels from the top left (y down, as a
// window draws). uv is in the image's pixels, also from its top left.
struct DrawVertex {
    Vector2 position;
    Color color = Color::white();
    Vector2 uv;
};

// One thing a window backend draws, already placed and in draw order: a triangle mesh
// (sprites, particles, lines, UI graphics), or a text laid out by the backend's font.
struct DrawCommand {
    enum class Kind { Mesh = 0, Text = 1 };
    enum class Source { Sprite, Particle, Line, Graphic, Label };

    Kind kind = Kind::Mesh;
    Source source = Source::Sprite;
    std::string objectName;  // what it was made from, for tests and messages

    std::vector<DrawVertex> vertices;
    std::vector<int> indices;  // triangles as index triples
    std::string imagePath;     // empty: untextured

    bool clipped = false;  // draw only inside clip (masks)
    Rect clip;             // logical pixels from the top left

    // Text: the rectangle (logical pixels from the top left), the text as written, its
    // size in logical pixels and its colour.
    Rect rect;
    std::string text;
    bool richText = true;
    int fontSize = 14;
    float textScale = 1.0f;  // canvas units to logical pixels, for sizes the markup gives
    Text::FontStyle fontStyle = Text::FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    Color color = Color::white();

    // Where it sorted: world items by sorting layer and order, UI by canvas order.
    int sortingLayer = 0;
    int sortingOrder = 0;
};

}  // namespace eng
