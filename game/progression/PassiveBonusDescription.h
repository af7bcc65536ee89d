#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace game {

// One row of the passive-bonus panel: title, description and a badge per required affinity.
class PassiveBonusDescription : public eng::Behaviour {
public:
    eng::Ref<eng::Text> BonusTitleText;
    eng::Ref<eng::Text> BonusDescText;
    eng::Ref<eng::GameObject> LifeReq;
    eng::Ref<eng::GameObject> CourageReq;
    eng::Ref<eng::GameObject> EnduranceReq;
    eng::Ref<eng::GameObject> KnowledgeReq;
    eng::Ref<eng::GameObject> ControlReq;
    eng::Ref<eng::Text> LifeAmountText;
    eng::Ref<eng::Text> CourageAmountText;
    eng::Ref<eng::Text> EnduranceAmountText;
    eng::Ref<eng::Text> KnowledgeAmountText;
    eng::Ref<eng::Text> ControlAmountText;

    // A requirement below 1 hides its badge.
    void ShowInfo(const std::string& passiveName, const std::string& desc, int life, int courage, int endurance,
                  int knowledge, int control);

    static void Reflect(eng::TypeBuilder<PassiveBonusDescription>& t);
};

}  // namespace game
