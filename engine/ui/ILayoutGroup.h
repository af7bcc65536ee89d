#pragma once
#include "engine/ui/ILayoutController.h"

namespace eng {

// A controller of its children's rectangles. A chain of objects carrying groups is laid
// out from its top.
class ILayoutGroup : public ILayoutController {};

}  // namespace eng
