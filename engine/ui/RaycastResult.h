#pragma once
#include "engine/core/Vector2.h"

namespace eng {

class Canvas;
class GameObject;
class Graphic;

// One graphic under a screen point. Pointers are valid until the tree changes.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas whose sort order placed it
    Vector2 screenPosition{};
    int sortingOrder = 0;
    int index = 0;  // position in the sorted list, 0 = topmost

    bool isValid() const { return gameObject != nullptr; }
};

}  // namespace eng
