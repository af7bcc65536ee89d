#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// A small window asking for feedback at chosen story steps, with a link to the survey.
class FeedbackHandler : public eng::Behaviour {
public:
    // Taken from the setting kSurveyURLKey when the window is made, when that is set.
    std::string SurveyURL;
    std::vector<int> StoryList;  // story values at which the window opens
    eng::Ref<eng::Text> DescriptionText;
    eng::Ref<eng::GameObject> FeedbackParent;
    eng::Ref<eng::RectTransform> FeedbackWindow;

    static constexpr float kAnimationDuration = 0.2f;
    static constexpr const char* kSurveyURLKey = "FeedbackSurveyURL";

    void Awake() override;

    // Called by the story tracker at every new story step.
    virtual void CheckFeedback(int story);
    void HideFeedback();
    // Only http and https links are opened.
    void OpenSurvey();

    static void Reflect(eng::TypeBuilder<FeedbackHandler>& t);
};

}  // namespace game
