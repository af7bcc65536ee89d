/*
 * Runs a two-step placement on enable: the highlight is first matched to its target inside the
 * target's own parent, then both are moved onto the tutorial canvas, with a frame's wait before
 * each step.
 */
#include "game/story/TutorialManager.h"

namespace game {

void TutorialManager::OnEnable() {
    Singleton<TutorialManager>::OnEnable();
    StartRoutine(Place());
}

eng::Routine TutorialManager::Place() {
    co_await eng::NextFrame{};
    if (!Highlighter || !TargetRectTransform) co_return;
    // Anchors and offsets are relative to the parent, so the highlight must share the target's
    // parent before they are copied; under another parent the same numbers would describe a
    // different rectangle.
    Highlighter->SetParent(TargetRectTransform->transform().parent(), false);
    Highlighter->transform().SetLocalScale(eng::Vector3::one());
    Highlighter->SetAnchorMin(TargetRectTransform->anchorMin());
    Highlighter->SetAnchorMax(TargetRectTransform->anchorMax());
    Highlighter->SetAnchoredPosition(TargetRectTransform->anchoredPosition());
    Highlighter->SetSizeDelta(TargetRectTransform->sizeDelta() + HighlightAddedSize);
    co_await eng::NextFrame{};
    // References are tested again because objects can be destroyed during the wait.
    if (!Highlighter || !TargetRectTransform || !TutorialCanvas) co_return;
    eng::Transform& canvas = TutorialCanvas->transform();
    Highlighter->SetParent(&canvas, true);
    Highlighter->transform().SetLocalScale(eng::Vector3::one());
    Highlighter->transform().SetSiblingIndex(0);
    // Drawn last, so the target shows through the darkened overlay.
    TargetRectTransform->SetParent(&canvas, true);
    // Read after the target has joined, the child count includes it: with four children it gets
    // index 3, the last.
    TargetRectTransform->transform().SetSiblingIndex(canvas.childCount() - 1);
    if (Pointer) Pointer->transform().SetPosition(Highlighter->transform().position() + PointerRelativePos);
}

void TutorialManager::Reflect(eng::TypeBuilder<TutorialManager>& b) {
    b.Field("TutorialCanvas", &TutorialManager::TutorialCanvas)
        .Field("Pointer", &TutorialManager::Pointer)
        .Field("PointerRelativePos", &TutorialManager::PointerRelativePos)
        .Field("HighlightAddedSize", &TutorialManager::HighlightAddedSize)
        .Field("Highlighter", &TutorialManager::Highlighter)
        .Field("TargetTransform", &TutorialManager::TargetTransform)
        .Field("TargetRectTransform", &TutorialManager::TargetRectTransform);
}

ENG_REGISTER(TutorialManager, eng::Behaviour)

}  // namespace game
