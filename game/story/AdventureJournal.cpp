/*
 * Parses a JSON object of entries keyed by step number and pages through it one chapter at a time.
 * Awake has to fill the journal data before pages have text. SelectChapter sets the chapter and
 * moves the current index to its first step, and the page buttons then move that index through
 * NextStep and PrevStep. Page changes end in ShowJournalInfo, which writes the texts and works out
 * again which page buttons lead anywhere. The story progression is read afresh on each search, so
 * the reachable pages follow the story.
 */
#include "game/story/AdventureJournal.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/audio_ui/AudioManager.h"
#include "game/core/AssetBundleHandler.h"
#include "game/core/DataManager.h"
#include "game/story/BoardAnimation.h"
#include "game/story/StoryProgress.h"

namespace game {
namespace {

// Without a data manager the story counts as being at step 0, so Awake shows only chapters that
// start at 0 or below.
int Progression() {
    const DataManager* data = DataManager::TryGetInstance();
    return data ? data->ActivePlayerData.StoryProgression : 0;
}

void PlaySound(const char* name) {
    if (AudioManager* audio = AudioManager::TryGetInstance()) audio->PlaySound(name);
}

// Gives nothing for an entry that is not an object, an absent key or a value that is not a string,
// so malformed entries end as blank text instead of a JSON type exception.
std::optional<std::string> StringMember(const nlohmann::ordered_json& entry, const char* key) {
    if (!entry.is_object()) return std::nullopt;
    auto found = entry.find(key);
    if (found == entry.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

nlohmann::ordered_json AdventureJournal::ParseJournal(std::string_view text, std::string_view where) {
    // The last argument turns parse exceptions off; broken text comes back as a discarded value,
    // which the next test catches.
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        eng::Log::Warning("AdventureJournal: the journal '" + std::string(where) +
                          "' is not a JSON object; the journal stays empty. Check the journal text asset.");
        return nlohmann::ordered_json::object();
    }
    return parsed;
}

void AdventureJournal::Awake() {
    if (!JournalBundleName.empty()) {
        if (AssetBundleHandler* handler = AssetBundleHandler::Instance()) handler->LoadBundle(JournalBundleName);
    }
    if (JournalTextAsset) {
        _journalData = ParseJournal(JournalTextAsset->text, JournalTextAsset->name);
    } else {
        eng::Log::Warning("AdventureJournal: '" + gameObject().name +
                          "' has no journal text asset; every page is empty. Set JournalTextAsset.");
    }
    const int p = Progression();
    for (size_t k = 0; k < ChapterButtonList.size(); ++k) {
        if (!ChapterButtonList[k]) continue;
        // With chapter starts 0, 10 and 25 and a progression of 12, the first two buttons show and
        // the third is hidden. A button with no matching start is hidden too.
        ChapterButtonList[k]->SetActive(k < ChapterStoryList.size() && p >= ChapterStoryList[k]);
    }
}

void AdventureJournal::OnDisable() {
    if (JournalBundleName.empty()) return;
    if (AssetBundleHandler* handler = AssetBundleHandler::TryGetInstance()) handler->UnloadBundle(JournalBundleName, true);
}

// Keys are plain decimal numbers without padding, so step 7 is looked up as "7". A negative step
// stands for no page.
bool AdventureJournal::Has(int step) const { return step >= 0 && _journalData.contains(std::to_string(step)); }

std::optional<std::string> AdventureJournal::GetJournalTitle(int index) const {
    if (!Has(index)) return std::nullopt;
    // On a const JSON object, operator[] requires the key to exist, so the Has test must stay
    // ahead of this lookup.
    const nlohmann::ordered_json& entry = _journalData[std::to_string(index)];
    // The plain title gates both languages: an entry holding only "Title Bahasa" has no title.
    // Descriptions have no such gate.
    if (!StringMember(entry, "Title")) return std::nullopt;
    return StoryProgress::Indonesian() ? StringMember(entry, "Title Bahasa") : StringMember(entry, "Title");
}

std::optional<std::string> AdventureJournal::GetJournalDescription(int index) const {
    if (!Has(index)) return std::nullopt;
    const nlohmann::ordered_json& entry = _journalData[std::to_string(index)];
    return StringMember(entry, StoryProgress::Indonesian() ? "Desc Bahasa" : "Desc");
}

// A negative index or an absent entry blanks the texts. The index is stored first because
// UpdatePageButtons searches outward from it.
void AdventureJournal::ShowJournalInfo(int index) {
    _currentShowJournalIndex = index;
    const std::string title = index < 0 ? std::string() : GetJournalTitle(index).value_or("");
    const std::string description = index < 0 ? std::string() : GetJournalDescription(index).value_or("");
    if (TitleText) TitleText->SetText(title);
    if (DescriptionText) DescriptionText->SetText(description);
    UpdatePageButtons();
}

int AdventureJournal::ChapterStart() const {
    if (_selectedChapter < 0 || static_cast<size_t>(_selectedChapter) >= ChapterStoryList.size()) return 0;
    return ChapterStoryList[static_cast<size_t>(_selectedChapter)];
}

// With chapter starts 0, 10 and 25, chapter 1 ends at 25 and chapter 2 has no end. A selection of
// -1 would wrap to next = 0 and look like a valid chapter, hence the sign test.
std::optional<int> AdventureJournal::ChapterEnd() const {
    const size_t next = static_cast<size_t>(_selectedChapter) + 1;
    if (_selectedChapter < 0 || next >= ChapterStoryList.size() || ChapterStoryList[next] < 0) return std::nullopt;
    return ChapterStoryList[next];
}

// In a chapter with a successor the search stays below the successor's first step; in the
// last chapter it runs up to the story progression (the page count would stop it short of
// entries past a gap).
std::optional<int> AdventureJournal::NextStep() const {
    const int p = Progression();
    const int c = ChapterStart();
    const std::optional<int> b = ChapterEnd();
    // A bounded chapter allows at most its length minus one moves: starts 10 and 15 give 4, enough
    // to get from 10 to 14.
    const int tries = b ? *b - c - 1 : p - _currentShowJournalIndex;
    for (int n = 1; n <= tries; ++n) {
        const int s = _currentShowJournalIndex + n;
        // The step equal to the progression is still readable. From index 10 with 11 and 12
        // absent, the third try returns 13, provided the progression is at least 13 and the
        // chapter reaches that far.
        if (s > p || (b && s >= *b)) break;
        if (Has(s)) return s;
    }
    return std::nullopt;
}

// Never below the chapter's first step, nor at or past the progression.
std::optional<int> AdventureJournal::PrevStep() const {
    const int p = Progression();
    const int c = ChapterStart();
    const std::optional<int> b = ChapterEnd();
    const int tries = b ? *b - c - 1 : _currentShowJournalIndex - c;
    for (int n = 1; n <= tries; ++n) {
        const int s = _currentShowJournalIndex - n;
        if (s < c || s < 0) break;
        // A step that fails these tests is skipped and does not end the search, so an index ahead
        // of the progression can still walk down to a readable entry while tries remain.
        if (s < p && (!b || s < *b) && Has(s)) return s;
    }
    return std::nullopt;
}

void AdventureJournal::UpdatePageButtons() {
    const std::optional<int> b = ChapterEnd();
    // A chapter of a single step, such as one starting at 10 with the next at 11, has nowhere to
    // page to, so both buttons go.
    const bool tooShort = b && *b - ChapterStart() < 2;
    if (NextButton) NextButton->gameObject().SetActive(!tooShort && NextStep().has_value());
    if (PrevButton) PrevButton->gameObject().SetActive(!tooShort && PrevStep().has_value());
}

void AdventureJournal::ShowNextJournalInfo() {
    const std::optional<int> s = NextStep();
    // Leaving here keeps the current page and plays no page sound.
    if (!s) return;
    _currentShowJournalIndex = *s;
    PlaySound("Change Page");
    ShowJournalInfo(*s);
}

void AdventureJournal::ShowPrevJournalInfo() {
    const std::optional<int> s = PrevStep();
    if (!s) return;
    _currentShowJournalIndex = *s;
    PlaySound("Change Page");
    ShowJournalInfo(*s);
}

// The previous button is re-enabled before _selectedChapter is overwritten, since that field is
// the only record of which one it was. Disabling comes last, so selecting the same chapter again
// still leaves its button disabled. A chapter without a start sets the index to -1, which blanks
// the page.
void AdventureJournal::SelectChapter(int chapter) {
    auto button = [this](int k) -> eng::Button* {
        if (k < 0 || static_cast<size_t>(k) >= ChapterButtonList.size() || !ChapterButtonList[static_cast<size_t>(k)])
            return nullptr;
        return ChapterButtonList[static_cast<size_t>(k)]->GetComponent<eng::Button>();
    };
    if (eng::Button* previous = button(_selectedChapter)) previous->SetInteractable(true);
    _selectedChapter = chapter;
    const bool known = chapter >= 0 && static_cast<size_t>(chapter) < ChapterStoryList.size();
    _currentShowJournalIndex = known ? ChapterStoryList[static_cast<size_t>(chapter)] : -1;
    if (eng::Button* now = button(chapter)) now->SetInteractable(false);
    ShowJournalInfo(_currentShowJournalIndex);
}

// Restores the earlier highlighted button to its narrow size and bare number, then widens the new
// one: the second button goes from "2" to "Chapter 2". Passing null only restores the earlier one.
// A button is numbered by comparing transform addresses with the list, and one outside the list
// gets 0.
void AdventureJournal::HighlightChapter(eng::RectTransform* button) {
    auto number = [this](const eng::RectTransform* rect) {
        for (size_t k = 0; k < ChapterButtonList.size(); ++k) {
            if (ChapterButtonList[k] && rect && &ChapterButtonList[k]->transform() == &rect->transform())
                return static_cast<int>(k) + 1;
        }
        return 0;
    };
    auto label = [](eng::RectTransform& rect, const std::string& text) {
        if (eng::Text* t = rect.gameObject().GetComponentInChildren<eng::Text>(true)) t->SetText(text);
    };
    if (_highlighted && _highlighted.get() != button) {
        _highlighted->SetSizeDelta({150.0f, 108.0f});
        label(*_highlighted, std::to_string(number(_highlighted.get())));
    }
    _highlighted = button;
    if (!button) return;
    button->SetSizeDelta({250.0f, 108.0f});
    label(*button, "Chapter " + std::to_string(number(button)));
}

// The chapter must be a valid index into ChapterButtonList; ShowJournalBoard checks this before
// each call. An empty slot is tolerated.
void AdventureJournal::FocusChapter(int chapter) {
    eng::GameObject* obj = ChapterButtonList[static_cast<size_t>(chapter)].get();
    if (!obj) return;
    if (eng::Button* b = obj->GetComponent<eng::Button>()) {
        b->Select();
        b->SetInteractable(false);
    }
    HighlightChapter(eng::RectTransform::Of(*obj));
}

void AdventureJournal::ShowJournalBoard(bool show) {
    // Close holds this reference until its fade ends and then checks whether the journal still
    // exists.
    eng::Ref<AdventureJournal> self = this;
    if (show) {
        PlaySound("Button Press");
        BoardAnimation::Open(JournalBoardCanvas.get(), BackgroundPanel.get(), JournalPanel.get());
        if (_selectedChapter < 0) {
            // The first opening selects chapter 0 only if its button is active, that is, if Awake
            // found the chapter reached. Otherwise the board opens with no chapter selected.
            if (ChapterButtonList.empty() || !ChapterButtonList[0] || !ChapterButtonList[0]->activeSelf()) return;
            SelectChapter(0);
            FocusChapter(0);
            return;
        }
        if (static_cast<size_t>(_selectedChapter) < ChapterButtonList.size()) FocusChapter(_selectedChapter);
        // Showing the same page again also refreshes the page buttons, as the story may have moved
        // on while the board was closed.
        if (_currentShowJournalIndex >= 0) ShowJournalInfo(_currentShowJournalIndex);
        return;
    }
    BoardAnimation::Close(self, JournalBoardCanvas, BackgroundPanel, JournalPanel.get());
}

void AdventureJournal::Reflect(eng::TypeBuilder<AdventureJournal>& b) {
    b.Field("JournalTextAsset", &AdventureJournal::JournalTextAsset)
        .Field("JournalFileName", &AdventureJournal::JournalFileName)
        .Field("JournalBundleName", &AdventureJournal::JournalBundleName)
        .Field("ChapterButtonList", &AdventureJournal::ChapterButtonList)
        .Field("ChapterStoryList", &AdventureJournal::ChapterStoryList)
        .Field("JournalBoardCanvas", &AdventureJournal::JournalBoardCanvas)
        .Field("BackgroundPanel", &AdventureJournal::BackgroundPanel)
        .Field("JournalPanel", &AdventureJournal::JournalPanel)
        .Field("TitleText", &AdventureJournal::TitleText)
        .Field("DescriptionText", &AdventureJournal::DescriptionText)
        .Field("NextButton", &AdventureJournal::NextButton)
        .Field("PrevButton", &AdventureJournal::PrevButton)
        .Method("ShowJournalBoard", &AdventureJournal::ShowJournalBoard)
        .Method("SelectChapter", &AdventureJournal::SelectChapter)
        .Method("ShowNextJournalInfo", &AdventureJournal::ShowNextJournalInfo)
        .Method("ShowPrevJournalInfo", &AdventureJournal::ShowPrevJournalInfo)
        .Method("ShowJournalInfo", &AdventureJournal::ShowJournalInfo)
        .Method("HighlightChapter", &AdventureJournal::HighlightChapter);
}

ENG_REGISTER(AdventureJournal, eng::Behaviour)

}  // namespace game
