#pragma once
#include "engine/ui/ILayoutController.h"

namespace eng {

// A controller of its own rectangle (a size fitter); runs before the object's groups.
class ILayoutSelfController : public ILayoutController {};

}  // namespace eng
