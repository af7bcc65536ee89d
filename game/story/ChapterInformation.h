#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace game::DialogueEngine {

// The chapter title card of the dialogue screen. So far only the two calls the dialogue
// script makes; showing and hiding the card come with the card itself.
class ChapterInformation : public eng::Behaviour {
public:
    // finish selects the end-of-chapter variant.
    void ShowChapterInfo(const std::string& chapter, const std::string& chapterName, bool finish);
    void HideInfo();

    static void Reflect(eng::TypeBuilder<ChapterInformation>& b);
};

}  // namespace game::DialogueEngine
