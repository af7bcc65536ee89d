#include "game/story/DialogueManager.h"

namespace game {

bool DialogueManager::HasDialogue(const std::string& dialogueName, bool assignIfExist) {
    if (dialogueName.empty()) return false;
    if (assignIfExist) _loadedDialogue = dialogueName;
    return true;
}

void DialogueManager::Interact() {
    _opened.push_back(_loadedDialogue);
    _isActive = true;
}

void DialogueManager::Reflect(eng::TypeBuilder<DialogueManager>& b) {
    b.Method("ActivateChapterInfo", &DialogueManager::ActivateChapterInfo);
}

ENG_REGISTER(DialogueManager, eng::Behaviour)

}  // namespace game
