#include "game/stages/StageData.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void StageData::Reflect(eng::TypeBuilder<StageData>&) {}

ENG_REGISTER(StageData, eng::DataAsset)

}  // namespace game
