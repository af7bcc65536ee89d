#pragma once
#include "engine/reflect/TypeBuilder.h"
#include "game/core/PersistentSingleton.h"

namespace game {

// The persistent cutscene-dialogue manager. So far only the two flags that other screens
// read to hold their input while a dialogue or a chapter card is up; loading and playing
// the dialogue scripts come with the dialogue screen, which then owns IsActive.
class DialogueManager : public PersistentSingleton<DialogueManager> {
public:
    // A dialogue is running.
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool active) { _isActive = active; }
    // The chapter title card is up; set only through ActivateChapterInfo (bound in scenes).
    bool ChapterInfoActive() const { return _chapterInfoActive; }
    void ActivateChapterInfo(bool active) { _chapterInfoActive = active; }

    static void Reflect(eng::TypeBuilder<DialogueManager>& b);

private:
    bool _isActive = false;
    bool _chapterInfoActive = false;
};

}  // namespace game
