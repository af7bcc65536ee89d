/*
 * Shows battle messages one at a time and queues those that arrive meanwhile. A shown line or
 * banner sets _isShowingInfo and schedules HideInfo, which clears the flag, starts the fades and
 * leaves a delayed call to ShowNextOrClose; that call shows the next entry or turns the canvas
 * off. Quest updates enter through QuestReport and take the same path. The end caption stands
 * apart: it neither waits in the queue nor sets the flag. The three queue vectors are parallel, so
 * an index must mean the same message in all of them.
 */
#include "game/stages/GameplayInfoManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/Localization.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/FadeShortcuts.h"
#include "engine/tween/Tweening.h"
#include "game/story/Quest.h"
#include "game/story/QuestManager.h"
#include "game/story/ShortDialogue.h"

namespace game {
namespace {

constexpr float kLineOpen = 0.1f;
constexpr float kBannerOpen = 0.25f;
constexpr float kLineFade = 0.2f;
constexpr float kBannerFade = 0.5f;
// Flat in height but full in width, so panels scaled up from here open vertically.
const eng::Vector3 kShut(1.0f, 0.0f, 1.0f);

void SetAlpha(eng::Graphic& g, float alpha) {
    eng::Color c = g.color();
    c.a = alpha;
    g.SetColor(c);
}

bool Indonesian() { return eng::Localization::CurrentLanguage() == "Indonesian"; }

}  // namespace

void GameplayInfoManager::Awake() {
    Singleton<GameplayInfoManager>::Awake();
    _infoCanvas = GetComponent<eng::Canvas>();
    // Goes through the normal hide path, so with nothing queued the canvas is turned off by the
    // delayed call and not at once.
    HideInfo();
}

void GameplayInfoManager::OnEnable() {
    Singleton<GameplayInfoManager>::OnEnable();
    // The flag records whether the subscription was really made, so OnDisable does not remove a
    // handler that was never added.
    if (QuestManager* quests = QuestManager::TryGetInstance()) {
        quests->OnQuestUpdate.Add(this, &GameplayInfoManager::QuestReport);
        _questSubscribed = true;
    }
}

void GameplayInfoManager::OnDisable() {
    Singleton<GameplayInfoManager>::OnDisable();
    if (!_questSubscribed) return;
    _questSubscribed = false;
    if (QuestManager* quests = QuestManager::TryGetInstance()) {
        quests->OnQuestUpdate.Remove(this, &GameplayInfoManager::QuestReport);
    }
}

// The delayed call captures this, so it has to be cancelled before the object goes; the tweens on
// the text and panels are stopped with it.
void GameplayInfoManager::OnDestroy() {
    if (EndInfoPanel) eng::tween::KillTarget(EndInfoPanel.get());
    if (EndInfoText) eng::tween::KillTarget(EndInfoText.get());
    if (InfoPanel) eng::tween::KillTarget(&InfoPanel->gameObject());
    if (BigInfoDescText) eng::tween::KillTarget(BigInfoDescText.get());
    CancelPendingHide();
    Singleton<GameplayInfoManager>::OnDestroy();
}

void GameplayInfoManager::Update() {
    // The text is the same on each call, so repeats while a line is up refresh one waiting entry
    // and do not lengthen the queue.
    if (eng::Input::GetDeveloperKey(eng::KeyCode::Y)) ShowInfo("Hi I'm testing this", eng::Random::Range(0, 10), 10, false);
}

void GameplayInfoManager::ShowInfo(const std::string& desc, int amount, int maxAmount, bool special) {
    if (_isShowingInfo) {
        // The search covers waiting entries, not the message on screen. If "Wolves" is showing 2
        // and reports of 4 and 6 arrive, the first is queued and the second overwrites its amount,
        // so a single line with 6 follows.
        const auto it = std::find(_descStackList.begin(), _descStackList.end(), desc);
        if (it != _descStackList.end()) {
            _amountStackList[static_cast<size_t>(it - _descStackList.begin())] = amount;
            return;
        }
        Enqueue(desc, amount, maxAmount);
        return;
    }
    // A fade from the previous message may still be running here, since HideInfo clears
    // _isShowingInfo before the fade ends.
    CancelPendingHide();
    if (InfoPanel) {
        eng::GameObject& panel = InfoPanel->gameObject();
        panel.SetActive(true);
        if (eng::Image* image = panel.GetComponent<eng::Image>()) SetAlpha(*image, 1.0f);
        InfoPanel->transform().SetLocalScale(kShut);
    }
    SetCanvas(true);
    _isShowingInfo = true;
    if (InfoPanel) {
        eng::tween::KillTarget(&InfoPanel->gameObject());
        eng::tween::Scale(InfoPanel->transform(), 1.0f, kLineOpen);
    }
    if (InfoDescText) {
        InfoDescText->SetColor(special ? SpecialColor : NormalColor);
        std::string text = desc + " " + std::to_string(amount);
        // Amount 3 with maximum 10 reads "desc 3 / 10"; with maximum 0 it reads "desc 3".
        if (maxAmount > 0) text += " / " + std::to_string(maxAmount);
        InfoDescText->SetText(text);
    }
    // With a duration of 0 or less no hide is scheduled, and the line stays until something else
    // calls HideInfo. CancelInvoke first, so that an older timer cannot cut this line short.
    if (InfoDuration > 0.0f) {
        CancelInvoke("HideInfo");
        Invoke("HideInfo", InfoDuration + 0.1f);
    }
}

void GameplayInfoManager::ShowBigInfo(const std::string& desc, bool special, float overrideDuration) {
    _bigInfo.push_back({desc, special, overrideDuration});
    if (_isShowingInfo) {
        // kBannerAmount marks the entry as a banner for ShowNextOrClose. The colour choice and the
        // duration are not stored in the queue.
        Enqueue(desc, kBannerAmount, kBannerAmount);
        return;
    }
    CancelPendingHide();
    if (BlackStripBigInfo) BlackStripBigInfo->SetActive(true);
    if (BigInfoPanel) {
        BigInfoPanel->gameObject().SetActive(true);
        BigInfoPanel->transform().SetLocalScale(kShut);
    }
    if (BigInfoDescText) {
        // The last banner's fade-out would take the new text with it.
        eng::tween::KillTarget(BigInfoDescText.get());
        SetAlpha(*BigInfoDescText, 1.0f);
    }
    SetCanvas(true);
    _isShowingInfo = true;
    if (BigInfoPanel) {
        eng::tween::KillTarget(&BigInfoPanel->gameObject());
        eng::tween::Scale(BigInfoPanel->transform(), 1.0f, kBannerOpen);
    }
    if (BigInfoDescText) {
        BigInfoDescText->SetColor(special ? BigSpecialColor : BigNormalColor);
        BigInfoDescText->SetText(desc);
    }
    if (BigInfoParticle) BigInfoParticle->Play();
    CancelInvoke("HideInfo");
    Invoke("HideInfo", overrideDuration > 0.0f ? overrideDuration : InfoDuration);
}

// Both alphas are set to 0 before the panel is activated, so nothing flashes during the delay.
// With a delay of 2, the panel is fully visible at 3 seconds and the text at 3.5. No hide is
// scheduled here.
void GameplayInfoManager::ShowEndInfo(const std::string& info, float delay) {
    SetCanvas(true);
    if (EndInfoPanel) SetAlpha(*EndInfoPanel, 0.0f);
    if (EndInfoText) {
        SetAlpha(*EndInfoText, 0.0f);
        EndInfoText->SetText(info);
    }
    if (EndInfoPanel) EndInfoPanel->gameObject().SetActive(true);
    if (EndInfoText) eng::tween::Fade(*EndInfoText, 1.0f, 1.5f).SetDelay(delay);
    if (EndInfoPanel) eng::tween::Fade(*EndInfoPanel, 1.0f, 1.0f).SetDelay(delay);
}

void GameplayInfoManager::HideInfo() {
    if (InfoDescText) InfoDescText->SetText("");
    // Cleared before the fade, so a message arriving during it is shown at once and not queued.
    _isShowingInfo = false;
    float delay = kLineFade;
    if (BigInfoPanel && BigInfoPanel->gameObject().activeInHierarchy()) {
        if (BigInfoDescText) eng::tween::KillTarget(BigInfoDescText.get());
        if (BlackStripBigInfo) BlackStripBigInfo->SetActive(false);
        if (BigInfoParticle) BigInfoParticle->Stop();
        if (BigInfoDescText) eng::tween::Fade(*BigInfoDescText, 0.0f, kBannerFade);
        // The wait follows the longer banner fade, 0.5 seconds in place of 0.2, so the next
        // message does not cut it off.
        delay = kBannerFade;
    }
    if (InfoPanel && InfoPanel->gameObject().activeInHierarchy()) {
        eng::tween::KillTarget(&InfoPanel->gameObject());
        if (eng::Image* image = InfoPanel->gameObject().GetComponent<eng::Image>()) {
            eng::tween::Fade(*image, 0.0f, kLineFade);
        }
    }
    CancelPendingHide();
    _delayTweenId = eng::tween::DelayedCall(delay, [this] { ShowNextOrClose(); }).SetTarget(this).id();
}

void GameplayInfoManager::ShowNextOrClose() {
    // This runs inside the delayed call itself, so its id is forgotten first; otherwise the Show
    // methods below would try to kill the call that is running them.
    _delayTweenId = 0;
    if (_descStackList.empty()) {
        SetCanvas(false);
        return;
    }
    // Copied, not referenced, because the erases below would invalidate a reference to the front
    // entry.
    const std::string desc = _descStackList.front();
    const int amount = _amountStackList.front();
    const int maxAmount = _maxAmountStackList.front();
    _descStackList.erase(_descStackList.begin());
    _amountStackList.erase(_amountStackList.begin());
    _maxAmountStackList.erase(_maxAmountStackList.begin());
    if (amount == kBannerAmount) {
        // A banner that waited comes up in the normal banner colour for InfoDuration, whatever it
        // was first asked with.
        ShowBigInfo(desc, false, 0.0f);
    } else {
        ShowInfo(desc, amount, maxAmount, false);
    }
}

void GameplayInfoManager::QuestReport(Quest& quest) {
    const QuestGoal& goal = quest.Goal;
    if (goal.Goal == GoalType::Others) return;
    const QuestData* data = quest.Data.get();
    const bool indonesian = Indonesian();
    const std::string title = data ? (indonesian ? data->TitleBahasa : data->Title) : std::string();
    // Completion is tested before the threshold, so the last step is reported even when it is no
    // multiple: 5 of 5 shows with a threshold of 2.
    if (goal.IsReached()) {
        ShowInfo(title, goal.CurrentAmount, goal.RequireAmount, true);
        if (ShortDialogue* lines = ShortDialogue::TryGetInstance()) {
            lines->ShowMessage(indonesian ? "Baiklah, sudah selesai." : "I guess that's all of them.",
                               eng::Ref<eng::Sprite>(), TutorialDialogPosition::Bottom);
            lines->ShowMessage(indonesian ? "Ayo laporkan ke markas." : "Let's report back to the HQ.",
                               eng::Ref<eng::Sprite>(), TutorialDialogPosition::Bottom);
        }
        return;
    }
    // A threshold of 0 would divide by zero.
    const int threshold = std::max(1, QuestInfoThreshold);
    // With a threshold of 2, amounts 2 and 4 are shown and 3 is skipped. An amount of 0 also
    // passes.
    if (goal.CurrentAmount % threshold == 0) ShowInfo(title, goal.CurrentAmount, goal.RequireAmount, false);
}

void GameplayInfoManager::Enqueue(const std::string& desc, int amount, int maxAmount) {
    _descStackList.push_back(desc);
    _amountStackList.push_back(amount);
    _maxAmountStackList.push_back(maxAmount);
}

// An id of 0 means that no call is pending, so this may be called at any time.
void GameplayInfoManager::CancelPendingHide() {
    if (_delayTweenId != 0) eng::tween::Kill(_delayTweenId);
    _delayTweenId = 0;
}

void GameplayInfoManager::SetCanvas(bool on) {
    if (_infoCanvas) _infoCanvas->SetEnabled(on);
}

void GameplayInfoManager::Reflect(eng::TypeBuilder<GameplayInfoManager>& t) {
    t.Field("InfoPanel", &GameplayInfoManager::InfoPanel)
        .Field("InfoDescText", &GameplayInfoManager::InfoDescText)
        .Field("BigInfoPanel", &GameplayInfoManager::BigInfoPanel)
        .Field("BigInfoDescText", &GameplayInfoManager::BigInfoDescText)
        .Field("BigInfoParticle", &GameplayInfoManager::BigInfoParticle)
        .Field("BlackStripBigInfo", &GameplayInfoManager::BlackStripBigInfo)
        .Field("EndInfoPanel", &GameplayInfoManager::EndInfoPanel)
        .Field("EndInfoText", &GameplayInfoManager::EndInfoText)
        .Field("NormalColor", &GameplayInfoManager::NormalColor)
        .Field("SpecialColor", &GameplayInfoManager::SpecialColor)
        .Field("BigNormalColor", &GameplayInfoManager::BigNormalColor)
        .Field("BigSpecialColor", &GameplayInfoManager::BigSpecialColor)
        .Field("QuestInfoThreshold", &GameplayInfoManager::QuestInfoThreshold)
        .Field("InfoDuration", &GameplayInfoManager::InfoDuration)
        .Method("HideInfo", &GameplayInfoManager::HideInfo);
}

ENG_REGISTER(GameplayInfoManager, eng::Behaviour)

}  // namespace game
