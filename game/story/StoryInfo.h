#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace game {

// A hint line per story step; past the last listed step it reads "Main Story".
class StoryInfo : public eng::Behaviour {
public:
    eng::Ref<eng::Text> StoryInfoText;
    std::vector<std::string> StoryInfoList;        // English, index = story step
    std::vector<std::string> StoryInfoBahasaList;  // Indonesian, same indexing

    static constexpr const char* kMainStory = "Main Story";

    void OnEnable() override;
    void OnDisable() override;

    void CheckStory();

    static void Reflect(eng::TypeBuilder<StoryInfo>& b);
};

}  // namespace game
