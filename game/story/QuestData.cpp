#include "game/story/QuestData.h"

#include "engine/reflect/TypeBuilder.h"

namespace game {

void QuestData::Reflect(eng::TypeBuilder<QuestData>& t) { t.Field("QuestId", &QuestData::QuestId); }

ENG_REGISTER(QuestData, eng::DataAsset)

}  // namespace game
