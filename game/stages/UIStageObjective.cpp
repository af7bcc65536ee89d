/*
 * Fills one objective row and, for a met objective, switches it to the completed look after a
 * delay. PrintObjective first writes the unmet look in either case, then schedules ShowComplete.
 * OnDisable cancels both the pending call and the symbol's running animation.
 */
#include "game/stages/UIStageObjective.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Tweening.h"

namespace game {

namespace {
// Changes only the alpha, so a tint set elsewhere survives.
void SetAlpha(eng::Graphic& graphic, float alpha) {
    eng::Color c = graphic.color();
    c.a = alpha;
    graphic.SetColor(c);
}
}  // namespace

void UIStageObjective::PrintObjective(const std::string& objective, bool complete, float delayChangeColor) {
    eng::Text* text = ObjectiveText.get();
    if (!text) return;
    text->SetText(objective);
    SetAlpha(*text, TextUncompleteAlpha);
    if (Symbol) Symbol->SetSprite(SymbolNormalSprite.get());
    if (complete && Symbol) {
        // The callback holds a bare this, so it is tagged with this object; OnDisable uses the tag
        // to cancel it before it can outlive the row.
        eng::tween::DelayedCall(delayChangeColor, [this] { ShowComplete(); }).SetTarget(this);
    }
}

void UIStageObjective::ShowComplete() {
    if (ObjectiveText) SetAlpha(*ObjectiveText, 1.0f);
    eng::Image* symbol = Symbol.get();
    if (!symbol) return;
    symbol->SetSprite(SymbolCompleteSprite.get());
    // Starts at double size and shrinks to normal, which gives the stamping effect.
    symbol->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    eng::tween::Scale(symbol->transform(), eng::Vector3(1.0f, 1.0f, 1.0f), 0.2f);
}

void UIStageObjective::OnDisable() {
    // Two kills are needed: the delayed call is tagged with this row, while the scale tween runs
    // on the symbol's transform.
    eng::tween::KillTarget(this);
    if (Symbol) eng::tween::KillTarget(&Symbol->transform());
}

void UIStageObjective::Reflect(eng::TypeBuilder<UIStageObjective>& t) {
    t.Field("ObjectiveText", &UIStageObjective::ObjectiveText)
        .Field("Symbol", &UIStageObjective::Symbol)
        .Field("TextUncompleteAlpha", &UIStageObjective::TextUncompleteAlpha)
        .Field("SymbolNormalColor", &UIStageObjective::SymbolNormalColor)
        .Field("SymbolCompleteColor", &UIStageObjective::SymbolCompleteColor)
        .Field("SymbolNormalSprite", &UIStageObjective::SymbolNormalSprite)
        .Field("SymbolCompleteSprite", &UIStageObjective::SymbolCompleteSprite);
}

ENG_REGISTER(UIStageObjective, eng::Behaviour)

}  // namespace game
