#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace eng {

template <class T>
class TypeBuilder;

// A 2D image: a plain coloured rectangle, or a region of an image file.
class Sprite : public Object {
public:
    Vector2 size{1.0f, 1.0f};      // world units
    Vector2 pivot{0.5f, 0.5f};     // normalised
    Color color = Color::white();  // the rectangle's colour when there is no image
    std::string imagePath;         // empty for a plain rectangle
    Rect textureRect;              // pixels within the image
    float pixelsPerUnit = 100.0f;

    Rect bounds() const { return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y); }

    // The fields a bundle's sprites.json sets ("size", "pivot", "color", "rect", "pixelsPerUnit").
    static void Reflect(TypeBuilder<Sprite>& t);
};

}  // namespace eng
