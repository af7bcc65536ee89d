/*
 * Fills one row of the bonus panel from values its caller has already worked out. ShowInfo writes
 * the title and description, then hands each affinity to ShowRequirement, which shows or hides the
 * badge and sets its number.
 */
#include "game/progression/PassiveBonusDescription.h"

namespace game {
namespace {

void ShowRequirement(eng::GameObject* badge, eng::Text* amount, int requirement) {
    // Set in both directions, because PassiveBonusManager takes rows from a pool and a reused row
    // may still show badges of another bonus.
    if (badge) badge->SetActive(requirement >= 1);
    if (requirement >= 1 && amount) amount->SetText(std::to_string(requirement));
}

}  // namespace

// Knowledge comes fourth here but second in PassiveBonus's methods. All five are ints, so the
// compiler does not notice a swapped pair.
void PassiveBonusDescription::ShowInfo(const std::string& passiveName, const std::string& desc, int life,
                                       int courage, int endurance, int knowledge, int control) {
    if (BonusTitleText) BonusTitleText->SetText(passiveName);
    if (BonusDescText) BonusDescText->SetText(desc);
    ShowRequirement(LifeReq.get(), LifeAmountText.get(), life);
    ShowRequirement(CourageReq.get(), CourageAmountText.get(), courage);
    ShowRequirement(EnduranceReq.get(), EnduranceAmountText.get(), endurance);
    ShowRequirement(KnowledgeReq.get(), KnowledgeAmountText.get(), knowledge);
    ShowRequirement(ControlReq.get(), ControlAmountText.get(), control);
}

void PassiveBonusDescription::Reflect(eng::TypeBuilder<PassiveBonusDescription>& t) {
    using D = PassiveBonusDescription;
    t.Field("BonusTitleText", &D::BonusTitleText)
        .Field("BonusDescText", &D::BonusDescText)
        .Field("LifeReq", &D::LifeReq)
        .Field("CourageReq", &D::CourageReq)
        .Field("EnduranceReq", &D::EnduranceReq)
        .Field("KnowledgeReq", &D::KnowledgeReq)
        .Field("ControlReq", &D::ControlReq)
        .Field("LifeAmountText", &D::LifeAmountText)
        .Field("CourageAmountText", &D::CourageAmountText)
        .Field("EnduranceAmountText", &D::EnduranceAmountText)
        .Field("KnowledgeAmountText", &D::KnowledgeAmountText)
        .Field("ControlAmountText", &D::ControlAmountText);
}

ENG_REGISTER(PassiveBonusDescription, eng::Behaviour)

}  // namespace game
