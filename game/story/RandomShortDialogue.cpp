/*
 * Answers a player-tagged collider entering the area by handing one randomly indexed remark,
 * without a portrait, to the shared speech bubble.
 */
#include "game/story/RandomShortDialogue.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "game/story/ShortDialogue.h"
#include "game/story/ShortDialogueTrigger.h"
#include "game/story/StoryProgress.h"

namespace game {

void RandomShortDialogue::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.gameObject().CompareTag(ShortDialogueTrigger::kPlayerTag) || RandomDialogueList.empty()) return;
    ShortDialogue* bubble = ShortDialogue::TryGetInstance();
    if (!bubble || !bubble->CanActive) return;
    // The index is used unchecked below, so it relies on Range leaving out its upper bound: 3
    // remarks must give 0 to 2.
    const size_t i = static_cast<size_t>(eng::Random::Range(0, static_cast<int>(RandomDialogueList.size())));
    // The translations may be fewer than the remarks: with 3 remarks and 2 translations, index 2
    // falls back to RandomDialogueList.
    const bool bahasa = StoryProgress::Indonesian() && i < RandomBahasaDialogueList.size();
    bubble->ShowMessage(bahasa ? RandomBahasaDialogueList[i] : RandomDialogueList[i], eng::Ref<eng::Sprite>(),
                        TutorialDialogPosition::Bottom);
}

void RandomShortDialogue::OnTriggerExit2D(eng::Collider2D& other) {
    // Whether a remark was shown is not asked; a one-time area entered while the bubble was
    // silenced goes as well.
    if (OneTime && other.gameObject().CompareTag(ShortDialogueTrigger::kPlayerTag)) gameObject().SetActive(false);
}

void RandomShortDialogue::Reflect(eng::TypeBuilder<RandomShortDialogue>& b) {
    b.Field("OneTime", &RandomShortDialogue::OneTime)
        .Field("RandomDialogueList", &RandomShortDialogue::RandomDialogueList)
        .Field("RandomBahasaDialogueList", &RandomShortDialogue::RandomBahasaDialogueList);
}

ENG_REGISTER(RandomShortDialogue, eng::Behaviour)

}  // namespace game
