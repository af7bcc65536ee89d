#pragma once
#include <string>

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::DialogueEngine {

// The chapter title card of the dialogue screen: a chapter label and name in a start or an
// end variant, revealed behind a loading panel. Scripts drive it with "Show Chapter" and
// "Hide Chapter"; the dialogue holds until the player taps the shown card.
class ChapterInformation : public eng::Behaviour {
public:
    eng::Ref<eng::Image> Background;  // accepts taps only once the card is fully shown
    eng::Ref<eng::Text> ChapterNumberStartText;
    eng::Ref<eng::Text> ChapterNameStartText;
    eng::Ref<eng::Text> ChapterNumberEndText;
    eng::Ref<eng::Text> ChapterNameEndText;
    eng::Ref<eng::Text> EndText;  // authored text of the end variant
    eng::Ref<eng::Image> LoadingPanel;
    eng::EventList<> OnChapterInfoActivate;    // authored; nothing here raises it
    eng::EventList<> OnChapterInfoDeactivate;  // raised when the card is asked to hide

    void OnEnable() override;

    // finish selects the end-of-chapter variant. Restarts from the panel's fade-in.
    void ShowChapterInfo(const std::string& chapter, const std::string& chapterName, bool finish);
    // Cancels a show under way; the texts go 0.6 s later, and the panel with them.
    void HideInfo();

    eng::Routine Show(std::string chapter, std::string chapterName, bool finish);
    eng::Routine Hide();
    // An alternative card read from the story tracker; nothing starts it.
    eng::Routine ShowHide(bool setActive, bool finish);

    // A routine of the card is running.
    bool IsRunning() const { return static_cast<bool>(_routine); }

    static void Reflect(eng::TypeBuilder<ChapterInformation>& b);

private:
    void StopRunning();
    void HideLabels();
    void ShowVariant(const std::string& chapter, const std::string& chapterName, bool finish);
    void FadePanelIn();

    eng::RoutineHandle _routine;
};

}  // namespace game::DialogueEngine
