#pragma once
#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "game/core/PersistentSingleton.h"

namespace game {

// The persistent cutscene-dialogue manager. So far the two flags that other screens read to
// hold their input while a dialogue or a chapter card is up, and the calls that load and
// open a dialogue; reading and playing the scripts come with the dialogue screen, which
// then owns IsActive.
class DialogueManager : public PersistentSingleton<DialogueManager> {
public:
    // False for an empty name; otherwise true, and with assignIfExist the dialogue is
    // loaded. The bundle is not looked into.
    bool HasDialogue(const std::string& dialogueName, bool assignIfExist);
    // Opens the loaded dialogue.
    virtual void Interact();

    // A dialogue is running.
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool active) { _isActive = active; }
    // The chapter title card is up; set only through ActivateChapterInfo (bound in scenes).
    bool ChapterInfoActive() const { return _chapterInfoActive; }
    void ActivateChapterInfo(bool active) { _chapterInfoActive = active; }

    const std::string& LoadedDialogue() const { return _loadedDialogue; }
    // The dialogues opened, in order.
    const std::vector<std::string>& OpenedDialogues() const { return _opened; }

    static void Reflect(eng::TypeBuilder<DialogueManager>& b);

private:
    bool _isActive = false;
    bool _chapterInfoActive = false;
    std::string _loadedDialogue;
    std::vector<std::string> _opened;
};

}  // namespace game
