#include "game/story/DialogueManager.h"

namespace game {

void DialogueManager::Reflect(eng::TypeBuilder<DialogueManager>& b) {
    b.Method("ActivateChapterInfo", &DialogueManager::ActivateChapterInfo);
}

ENG_REGISTER(DialogueManager, eng::Behaviour)

}  // namespace game
