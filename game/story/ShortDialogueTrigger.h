#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TextAsset.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/core/Behaviour.h"

namespace game {

// Sends its speech lines to the bubble once: when the knight walks into its area, or, with
// TriggerOnVisible, when the object comes into view. A seen id keeps it quiet for good.
class ShortDialogueTrigger : public eng::Behaviour {
public:
    int TutorialId = -1;     // seen-list id; negative: not remembered
    int SpecificStory = -1;  // only at this story step; tested for on-visible triggers only
    bool TriggerOnVisible = false;
    bool DeactivateAfterDialogue = true;
    bool SaveSeenState = true;
    eng::AssetRef<eng::TextAsset> ShortDialogueAsset;
    bool ReadFromCSV = false;
    std::vector<std::string> DialogueStates;
    std::vector<std::string> DialogueBahasaStates;
    std::vector<std::string> CharacterNameEachState;

    static constexpr const char* kPlayerTag = "Player";

    void Awake() override;
    void OnBecameVisible() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

    // Replaces the three lists with the asset's speakers, English and Indonesian lines.
    void LoadCSV();
    bool HasTriggered() const { return _hasTriggered; }

    static void Reflect(eng::TypeBuilder<ShortDialogueTrigger>& b);

private:
    bool SeenOrSent();
    void SendDialogue();

    bool _hasTriggered = false;
};

}  // namespace game
