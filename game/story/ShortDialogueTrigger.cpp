/*
 * Sends a fixed set of lines to the shared speech bubble at most once per object, started by a
 * player-tagged collider or by becoming visible, depending on TriggerOnVisible. Both paths end in
 * SendDialogue, which asks SeenOrSent first and afterwards sets the flag and, if wanted, the saved
 * id. The lines come from the serialized lists or, with ReadFromCSV, from the asset read in Awake.
 */
#include "game/story/ShortDialogueTrigger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/core/DataManager.h"
#include "game/story/ShortDialogue.h"
#include "game/story/ShortLineCsv.h"
#include "game/story/StoryProgress.h"

namespace game {

void ShortDialogueTrigger::Awake() {
    if (ReadFromCSV) LoadCSV();
}

void ShortDialogueTrigger::LoadCSV() {
    // Without an asset an empty text is read, which yields no rows, so all three lists end up
    // empty.
    ShortLineCsv csv = ShortLineCsv::Read(ShortDialogueAsset ? std::string_view(ShortDialogueAsset->text) : "");
    CharacterNameEachState = std::move(csv.Speakers);
    DialogueStates = std::move(csv.English);
    DialogueBahasaStates = std::move(csv.Bahasa);
}

// A hit in the saved list is copied into _hasTriggered, so HasTriggered can be true though this
// object sent nothing itself. With a negative id only the flag counts.
bool ShortDialogueTrigger::SeenOrSent() {
    if (TutorialId >= 0) {
        const DataManager* data = DataManager::TryGetInstance();
        if (data) {
            const std::vector<int>& seen = data->ActivePlayerData.TutorialIdList;
            if (std::find(seen.begin(), seen.end(), TutorialId) != seen.end()) _hasTriggered = true;
        }
    }
    return _hasTriggered;
}

void ShortDialogueTrigger::SendDialogue() {
    if (SeenOrSent()) return;
    ShortDialogue* bubble = ShortDialogue::TryGetInstance();
    // Returns before the flag is set, so a silenced bubble does not use up the trigger.
    if (!bubble || !bubble->CanActive) return;
    const bool bahasa = StoryProgress::Indonesian();
    for (size_t i = 0; i < DialogueStates.size(); ++i) {
        // DialogueStates sets the number of lines. With 3 of them and 2 translations, the third is
        // sent untranslated, and surplus translations are ignored.
        const std::string& text = bahasa && i < DialogueBahasaStates.size() ? DialogueBahasaStates[i] : DialogueStates[i];
        const std::string speaker = i < CharacterNameEachState.size() ? CharacterNameEachState[i] : std::string();
        bubble->ShowMessage(text, speaker, TutorialDialogPosition::Bottom);
    }
    _hasTriggered = true;
    if (TutorialId >= 0 && SaveSeenState) {
        // Recorded on sending, while the lines may still be waiting in the bubble's queue.
        if (DataManager* data = DataManager::TryGetInstance()) data->ActivePlayerData.TutorialIdList.push_back(TutorialId);
    }
}

void ShortDialogueTrigger::OnBecameVisible() {
    if (!TriggerOnVisible) return;
    if (SeenOrSent()) return;
    // A different step leaves the trigger unsent, so coming into view again at the right step
    // still works.
    if (SpecificStory >= 0 && StoryProgress::Current() != SpecificStory) return;
    SendDialogue();
}

void ShortDialogueTrigger::OnTriggerEnter2D(eng::Collider2D& other) {
    if (TriggerOnVisible) return;
    if (other.gameObject().CompareTag(kPlayerTag)) SendDialogue();
}

void ShortDialogueTrigger::OnTriggerExit2D(eng::Collider2D& other) {
    // Leaving is enough; whether the lines were sent is not checked.
    if (DeactivateAfterDialogue && other.gameObject().CompareTag(kPlayerTag)) gameObject().SetActive(false);
}

void ShortDialogueTrigger::Reflect(eng::TypeBuilder<ShortDialogueTrigger>& b) {
    b.Field("TutorialId", &ShortDialogueTrigger::TutorialId)
        .Field("SpecificStory", &ShortDialogueTrigger::SpecificStory)
        .Field("TriggerOnVisible", &ShortDialogueTrigger::TriggerOnVisible)
        .Field("DeactivateAfterDialogue", &ShortDialogueTrigger::DeactivateAfterDialogue)
        .Field("SaveSeenState", &ShortDialogueTrigger::SaveSeenState)
        .Field("ShortDialogueAsset", &ShortDialogueTrigger::ShortDialogueAsset)
        .Field("ReadFromCSV", &ShortDialogueTrigger::ReadFromCSV)
        .Field("DialogueStates", &ShortDialogueTrigger::DialogueStates)
        .Field("DialogueBahasaStates", &ShortDialogueTrigger::DialogueBahasaStates)
        .Field("CharacterNameEachState", &ShortDialogueTrigger::CharacterNameEachState)
        .Method("LoadCSV", &ShortDialogueTrigger::LoadCSV);
}

ENG_REGISTER(ShortDialogueTrigger, eng::Behaviour)

}  // namespace game
