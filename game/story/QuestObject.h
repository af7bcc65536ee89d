#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace game {

// Carried by enemies and wild Radoro Vud: what defeating (or taming) them counts toward
// the free missions.
class QuestObject : public eng::Behaviour {
public:
    std::string ObjectiveId;
    int Amount = 1;

    // Reports the objective to the free missions; nothing for an empty id.
    void SubmitQuestObject();

    static void Reflect(eng::TypeBuilder<QuestObject>& b);
};

}  // namespace game
