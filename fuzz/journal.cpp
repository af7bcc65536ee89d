// The adventure journal's JSON text, read and paged through as the journal window does.
#include <memory>

#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "fuzz/FuzzSupport.h"
#include "game/story/AdventureJournal.h"

// Parses the input directly, then gives the same text to a journal component on a live object and
// pages through two chapters in both directions.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    const std::string_view text = fuzz::Text(data, size);
    game::AdventureJournal::ParseJournal(text, "fuzz");
    auto asset = std::make_unique<eng::TextAsset>("Journal", std::string(text));
    eng::GameObject* holder = eng::GameObject::Create("Journal");
    // Inactive while the fields are filled, so activation finds the text and the chapter list
    // already set.
    holder->SetActive(false);
    auto* journal = holder->AddComponent<game::AdventureJournal>();
    journal->JournalTextAsset = asset.get();
    journal->ChapterStoryList = {0, 3, -1};
    holder->SetActive(true);
    for (int chapter : {0, 1}) {
        journal->SelectChapter(chapter);
        for (int n = 0; n < 4; ++n) journal->ShowNextJournalInfo();
        for (int n = 0; n < 4; ++n) journal->ShowPrevJournalInfo();
    }
    eng::Destroy(holder);
    // Stepped before returning, while asset, which the journal was pointed at, still exists.
    eng::Runtime::Current().Step(0.0f);
    return 0;
}
