/*
 * Registers both probe components with their base type, eng::Behaviour.
 */
#include "tests/engine/scene/SceneProbe.h"

namespace scenetest {
ENG_REGISTER(ScnProbe, eng::Behaviour)
ENG_REGISTER(ScnLinked, eng::Behaviour)
}  // namespace scenetest
