/*
 * Shows a feedback window after chosen stories and opens a survey link from it. CheckFeedback
 * unfolds the window vertically, HideFeedback folds it again and then switches off the parent
 * object, and OpenSurvey hands SurveyURL to the platform. The texts and objects are optional: each
 * is tested before use.
 */
#include "game/core/FeedbackHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/platform/Application.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Settings.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Tweening.h"
#include "game/audio_ui/AudioManager.h"

namespace game {

void FeedbackHandler::Awake() {
    // A link from the settings replaces the authored one; without a setting the authored link
    // stays.
    const std::string configured = eng::Settings::ConfigString(kSurveyURLKey);
    if (!configured.empty()) SurveyURL = configured;
}

void FeedbackHandler::CheckFeedback(int story) {
    // Stories not in StoryList leave everything as it is, and an empty list never shows the
    // window.
    if (std::find(StoryList.begin(), StoryList.end(), story) == StoryList.end()) return;
    if (DescriptionText) {
        DescriptionText->SetText(eng::Localization::CurrentLanguage() == "Indonesian"
                                     ? "Menikmati game kami? Mohon dukungannya dengan memberikan kami feedback!"
                                     : "Enjoying our game? Please support us by give us feedback!");
    }
    if (FeedbackParent) FeedbackParent->SetActive(true);
    // Without a window the parent simply appears, with no animation.
    if (!FeedbackWindow) return;
    eng::Transform& body = FeedbackWindow->transform();
    // A closing still running would hide the window just opened.
    eng::tween::KillTarget(&body);
    // Starts flat, with height 0. A window left at full height would otherwise have nothing to
    // unfold.
    body.SetLocalScale(eng::Vector3(1.0f, 0.0f, 1.0f));
    eng::tween::Scale(body, eng::Vector3(1.0f, 1.0f, 1.0f), kAnimationDuration)
        .SetEase(eng::Ease::InExpo)
        .SetUpdate(true);
}

void FeedbackHandler::HideFeedback() {
    AudioManager::PlayIfPresent("Window Close");
    if (!FeedbackWindow) {
        // There is no animation to wait for, so the parent is hidden at once.
        if (FeedbackParent) FeedbackParent->SetActive(false);
        return;
    }
    // The callback holds this copy instead of the handler, so it does not depend on the handler
    // still existing when the animation ends. Hiding the parent any earlier would cut the closing
    // short.
    eng::Ref<eng::GameObject> parent = FeedbackParent;
    eng::tween::Scale(FeedbackWindow->transform(), eng::Vector3(1.0f, 0.0f, 1.0f), kAnimationDuration)
        .SetUpdate(true)
        .OnComplete([parent] {
            if (parent) parent->SetActive(false);
        });
}

void FeedbackHandler::OpenSurvey() {
    if (SurveyURL.empty()) {
        eng::Log::Warning("FeedbackHandler on '" + gameObject().name + "' has no survey link; set the setting " +
                          kSurveyURLKey);
        return;
    }
    eng::Application::OpenURL(SurveyURL);  // refuses, with a warning, anything but http(s)
}

void FeedbackHandler::Reflect(eng::TypeBuilder<FeedbackHandler>& t) {
    t.Field("SurveyURL", &FeedbackHandler::SurveyURL)
        .Field("StoryList", &FeedbackHandler::StoryList)
        .Field("DescriptionText", &FeedbackHandler::DescriptionText)
        .Field("FeedbackParent", &FeedbackHandler::FeedbackParent)
        .Field("FeedbackWindow", &FeedbackHandler::FeedbackWindow)
        .Method("CheckFeedback", &FeedbackHandler::CheckFeedback)
        .Method("HideFeedback", &FeedbackHandler::HideFeedback)
        .Method("OpenSurvey", &FeedbackHandler::OpenSurvey);
}

ENG_REGISTER(FeedbackHandler, eng::Behaviour)

}  // namespace game
