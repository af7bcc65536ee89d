// The portrait commands of DialogueManager.
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Localization.h"
#include "engine/tween/Tweening.h"
#include "game/core/AssetBundleHandler.h"
#include "game/story/DialogueCell.h"
#include "game/story/DialogueManager.h"

namespace game::DialogueEngine {

// Listed left, middle, right. Unset slots are left out, so callers can use each pointer without a
// null test.
std::vector<DialogueCharacter*> DialogueManager::Slots() const {
    std::vector<DialogueCharacter*> slots;
    for (const auto* slot : {&LeftCharacter, &MidCharacter, &RightCharacter}) {
        if (*slot) slots.push_back(slot->get());
    }
    return slots;
}

// The match is exact and case-sensitive: "left" gives null just as an unknown word does, and
// BringIn then does nothing.
DialogueCharacter* DialogueManager::SlotByWord(std::string_view word) const {
    if (word == "Left") return LeftCharacter.get();
    if (word == "Mid") return MidCharacter.get();
    if (word == "Right") return RightCharacter.get();
    return nullptr;
}

// Looks up the name a character is shown under, which BringIn may have set apart from its id. Null
// covers both an absent name and an entry whose reference is empty.
DialogueCharacter* DialogueManager::OnStage(const std::string& displayName) const {
    const auto it = _activeCharacterDictionary.find(displayName);
    return it == _activeCharacterDictionary.end() ? nullptr : it->second.get();
}

// Leaves _activeCharacterDictionary alone. Each caller settles the entry itself: PutOnStage
// overwrites it, the out commands erase or clear it.
void DialogueManager::EmptySlot(DialogueCharacter& slot) {
    ReturnToInitialPosition(slot.transform(), MovementEaseType, 0.0f, 0.0f);
    slot.WithdrawCharacter();
}

void DialogueManager::PutOnStage(const std::string& displayName, DialogueCharacter& slot) {
    // A name shows once: coming in elsewhere takes it off the slot it had.
    DialogueCharacter* previous = OnStage(displayName);
    // The second test matters when a character comes in again on its own slot: BringIn has already
    // assigned it there, and emptying the slot now would withdraw it at once.
    if (previous && previous != &slot) EmptySlot(*previous);
    _activeCharacterDictionary[displayName] = &slot;
}

void DialogueManager::DoRegisterCommand() {
    if (!CharacterLookupCSV) return;
    // The loop below leaves out row 0 and the grid's final row: of 5 rows it reads 1, 2 and 3.
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid(CharacterLookupCSV->text);
    AssetBundleHandler* handler = AssetBundleHandler::Instance();
    // Every text line after the header, the last one included.
    for (size_t row = 1; row + 1 < grid.size(); ++row) {
        const std::vector<std::string>& cells = grid[row];
        if (cells.empty() || cells[0].empty()) continue;
        const std::string& id = cells[0];
        // Cells 1 to 6 of the command name the ids wanted, so a lookup row that none of them names
        // loads no atlas. The count test makes the first row of a duplicated id win and keeps a
        // repeated command from loading again.
        for (int column = 1; column <= 6; ++column) {
            if (Cell(column) != id || _dialogueCharacterSpriteAtlasDict.count(id)) continue;
            const std::string atlasName = cells.size() > 1 ? cells[1] : std::string();
            eng::SpriteAtlas* atlas =
                handler ? handler->LoadFromBundle<eng::SpriteAtlas>(CharacterAtlasBundleName, atlasName) : nullptr;
            if (!atlas) {
                eng::Log::Warning("DialogueManager: character \"" + id + "\" names atlas \"" + atlasName +
                                  "\", which bundle \"" + CharacterAtlasBundleName +
                                  "\" does not hold; its portraits show no sprite. Add the atlas or fix the "
                                  "character lookup.");
            }
            // Stored even when null: BringIn needs the entry to accept the id at all, so a
            // character without an atlas can still take a slot.
            _dialogueCharacterSpriteAtlasDict[id] = atlas;
        }
    }
}

// Cells: 1 id, 2 slot word, 3 pattern, 4 colour, 5 local x, 6 shown name. An empty pattern becomes
// "Normal" and an empty name becomes the id. DoRegisterCommand must have run for the id first, or
// nothing happens.
void DialogueManager::BringIn(bool switching) {
    const std::string id(Cell(1));
    const auto registered = _dialogueCharacterSpriteAtlasDict.find(id);
    if (registered == _dialogueCharacterSpriteAtlasDict.end()) return;
    DialogueCharacter* slot = SlotByWord(Cell(2));
    if (!slot) return;
    const eng::Color colour = DialogueCell::Colour(Cell(4), eng::Color::white());
    const std::string pattern = Cell(3).empty() ? std::string("Normal") : std::string(Cell(3));
    const std::string displayName = Cell(6).empty() ? id : std::string(Cell(6));
    std::optional<float> x;
    // A switch ignores cell 5 and leaves x empty, so the slot is not moved at the end.
    if (!switching) x = DialogueCell::TryDecimal(Cell(5));

    // The old occupant's entry has to go here, because PutOnStage only writes the new name.
    // WithdrawCharacter is called directly instead of EmptySlot, so a switch asks for no return to
    // the initial position.
    if (switching && slot->HasActiveCharacter()) {
        const auto old = _activeCharacterDictionary.find(slot->CharacterName);
        if (old != _activeCharacterDictionary.end()) _activeCharacterDictionary.erase(old);
        slot->WithdrawCharacter();
    }
    eng::Image* image = slot->CharacterImage();
    // Turned transparent at once, before the new portrait is assigned, so that the 0.2 fade
    // further down brings it in from nothing.
    if (image) image->CrossFadeAlpha(0.0f, 0.0f, true);
    const auto patterns = _dialogueCharacterPatternDict.find(id);
    slot->AssignCharacter(displayName, colour, registered->second.get(),
                          patterns == _dialogueCharacterPatternDict.end() ? nullptr : &patterns->second, pattern);
    PutOnStage(displayName, *slot);
    if (image) image->CrossFadeAlpha(1.0f, 0.2f, true);
    if (x) {
        // Only x is replaced; the slot keeps its own height and depth.
        const eng::Vector3 p = slot->transform().localPosition();
        slot->transform().SetLocalPosition(eng::Vector3(*x, p.y, p.z));
    }
}

void DialogueManager::DoCharacterInCommand() { BringIn(false); }

void DialogueManager::DoSwitchCharacterCommand() { BringIn(true); }

void DialogueManager::DoCharacterOutCommand() {
    const auto it = _activeCharacterDictionary.find(std::string(Cell(1)));
    if (it == _activeCharacterDictionary.end()) return;
    // An entry whose reference is empty has no slot to clear, but is still erased below.
    if (DialogueCharacter* slot = it->second.get()) EmptySlot(*slot);
    _activeCharacterDictionary.erase(it);
}

// Walks the slots and not the dictionary, so a character whose name has no entry is sent off too.
void DialogueManager::DoAllCharacterOutCommand() {
    for (DialogueCharacter* slot : Slots()) {
        if (slot->HasActiveCharacter()) EmptySlot(*slot);
    }
    _activeCharacterDictionary.clear();
}

void DialogueManager::DoChangeCharacterStateCommand() {
    DialogueCharacter* slot = OnStage(std::string(Cell(1)));
    if (!slot || Cell(2).empty()) return;
    const std::string pattern(Cell(2));
    const float delay = GetDelay(_currentNode);
    if (delay > 0.0f) {
        // The delayed call runs after this method has returned, so it holds a Ref it can test and
        // its own copy of the pattern.
        eng::Ref<DialogueCharacter> ref(slot);
        eng::Tween& call = eng::tween::DelayedCall(delay, [ref, pattern] {
            if (ref) ref->SetCharacterState(pattern);
        });
        Track(call.SetTarget(slot));
    } else {
        slot->SetCharacterState(pattern);
    }
}

void DialogueManager::DoChangeCharacterName() {
    const std::string from(Cell(1));
    const std::string to(Cell(2));
    DialogueCharacter* slot = OnStage(from);
    // Equal names must stop here: PutOnStage would rewrite the entry and the erase below would
    // then remove it, leaving the character on stage without a name. If another slot holds the new
    // name, PutOnStage empties that slot.
    if (!slot || from == to) return;
    PutOnStage(to, *slot);
    _activeCharacterDictionary.erase(from);
}

void DialogueManager::DoHighlightCommand() {
    // Starts from no highlight, so a name left out of this command loses the one it had.
    for (DialogueCharacter* slot : Slots()) slot->UnHighlightCharacter();
    for (int column = 1; column <= 3; ++column) {
        if (column > 1 && Cell(column).empty()) continue;
        DialogueCharacter* slot = OnStage(std::string(Cell(column)));
        if (!slot) continue;
        slot->HighlightCharacter();
        // The parent is what moves to the end of its siblings. Under a common parent, the name in
        // the latest column ends up last.
        if (eng::Transform* parent = slot->transform().parent()) parent->SetAsLastSibling();
    }
    // Cell 4 overrides the label. The text is set even if no slot was found, so a speaker without
    // a portrait still gets a name.
    const std::string_view label = Cell(4).empty() ? Cell(1) : Cell(4);
    if (CharacterNameText) CharacterNameText->SetText(eng::Localization::Get(label));
}

void DialogueManager::DoMaskCommand() {
    eng::GameObject* target = ResolveTarget(Cell(1));
    DialogueCharacter* slot = target ? target->GetComponent<DialogueCharacter>() : nullptr;
    if (!slot) return;
    // An empty cell counts as "Hide"; any other word passes false.
    slot->MaskCharacter(Cell(2).empty() || Cell(2) == "Hide");
}

void DialogueManager::DoFlipCommand() {
    eng::GameObject* target = ResolveTarget(Cell(1));
    DialogueCharacter* slot = target ? target->GetComponent<DialogueCharacter>() : nullptr;
    if (slot) slot->FlipCharacter();
}

void DialogueManager::SkipCharacterEffect(DialogueCharacter& character) {
    character.SkipFade();
    character.SkipChangeColor();
}

void DialogueManager::CharacterOut(DialogueCharacter& charaDialogue) { charaDialogue.WithdrawCharacter(); }

// Toggles between two facings: y near 0 becomes 180, and any other angle, 180 or 90 alike, becomes
// 0.
void DialogueManager::FlipCharacter(eng::Transform& rect) {
    const eng::Vector3 e = rect.localEulerAngles();
    const float y = eng::Mathf::Approximately(e.y, 0.0f) ? 180.0f : 0.0f;
    rect.SetLocalEulerAngles(eng::Vector3(e.x, y, e.z));
}

}  // namespace game::DialogueEngine
