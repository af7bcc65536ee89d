#include "game/story/ChapterInformation.h"

namespace game::DialogueEngine {

void ChapterInformation::ShowChapterInfo(const std::string& chapter, const std::string& chapterName, bool finish) {
    (void)chapter;
    (void)chapterName;
    (void)finish;
}

void ChapterInformation::HideInfo() {}

void ChapterInformation::Reflect(eng::TypeBuilder<ChapterInformation>& b) {
    b.Method("HideInfo", &ChapterInformation::HideInfo);
}

ENG_REGISTER(ChapterInformation, eng::Behaviour)

}  // namespace game::DialogueEngine
