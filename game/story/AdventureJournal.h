#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

// The window that re-reads the story so far. One journal entry per story step, readable
// once the story has reached it, grouped into chapters; the page buttons step through the
// readable entries of the selected chapter.
class AdventureJournal : public eng::Behaviour {
public:
    // Members keyed by story step ("0", "1", ...), each {"Title", "Title Bahasa", "Desc", "Desc Bahasa"}.
    eng::AssetRef<eng::TextAsset> JournalTextAsset;
    std::string JournalFileName;  // kept with the asset; not read
    std::string JournalBundleName;  // loaded while the journal lives
    std::vector<eng::Ref<eng::GameObject>> ChapterButtonList;  // each with a Button and a child label
    // First story step of each chapter, ascending; a chapter followed by none or a negative
    // value is the last one.
    std::vector<int> ChapterStoryList;
    eng::Ref<eng::Canvas> JournalBoardCanvas;
    eng::Ref<eng::Image> BackgroundPanel;
    eng::Ref<eng::RectTransform> JournalPanel;
    eng::Ref<eng::Text> TitleText;
    eng::Ref<eng::Text> DescriptionText;
    eng::Ref<eng::Button> NextButton;
    eng::Ref<eng::Button> PrevButton;

    void Awake() override;
    void OnDisable() override;

    void ShowJournalBoard(bool show);
    void SelectChapter(int chapter);
    void HighlightChapter(eng::RectTransform* button);
    void ShowNextJournalInfo();
    void ShowPrevJournalInfo();

    std::optional<std::string> GetJournalTitle(int index) const;
    std::optional<std::string> GetJournalDescription(int index) const;
    void ShowJournalInfo(int index);

    int SelectedChapter() const { return _selectedChapter; }
    int CurrentShowJournalIndex() const { return _currentShowJournalIndex; }

    // The journal's entries; an empty object (with a warning naming where) when the text is
    // not a JSON object. Members that are not entries are kept but never read as pages.
    static nlohmann::ordered_json ParseJournal(std::string_view text, std::string_view where);

    static void Reflect(eng::TypeBuilder<AdventureJournal>& b);

private:
    bool Has(int step) const;
    // The step the next or previous page would show, if any.
    std::optional<int> NextStep() const;
    std::optional<int> PrevStep() const;
    // The first step of the next chapter, when the selected chapter has one.
    std::optional<int> ChapterEnd() const;
    int ChapterStart() const;
    void UpdatePageButtons();
    void FocusChapter(int chapter);

    nlohmann::ordered_json _journalData = nlohmann::ordered_json::object();
    int _selectedChapter = -1;
    int _currentShowJournalIndex = -1;
    eng::Ref<eng::RectTransform> _highlighted;
};

}  // namespace game
