#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Singleton.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

struct Quest;

// The battle's short messages: a small info line with a count, a big banner and an end
// caption. One line or banner is on screen at a time; the rest wait in a queue and come up
// one per hide. Lines and banners hide on scaled time, so the pause menu freezes them.
class GameplayInfoManager : public Singleton<GameplayInfoManager> {
public:
    static constexpr int kBannerAmount = -1;  // a queued entry with this amount is a banner

    eng::Ref<eng::RectTransform> InfoPanel;
    eng::Ref<eng::Text> InfoDescText;
    eng::Ref<eng::RectTransform> BigInfoPanel;
    eng::Ref<eng::Text> BigInfoDescText;
    eng::Ref<eng::ParticleSystem> BigInfoParticle;
    eng::Ref<eng::GameObject> BlackStripBigInfo;
    eng::Ref<eng::Image> EndInfoPanel;
    eng::Ref<eng::Text> EndInfoText;
    eng::Color NormalColor = eng::Color::white();
    eng::Color SpecialColor = eng::Color::white();
    eng::Color BigNormalColor = eng::Color::white();
    eng::Color BigSpecialColor = eng::Color::white();
    int QuestInfoThreshold = 2;  // below 1 counts as 1
    float InfoDuration = 2.0f;

    // A banner as it was asked for, kept in order for whoever follows the battle's flow.
    struct BigInfo {
        std::string Text;
        bool Special = false;
        float Duration = 0.0f;  // 0: InfoDuration
    };

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // maxAmount <= 0 shows the amount alone. While a message is up the line waits (a line
    // already waiting only takes the new amount) and comes up later in the normal colour.
    void ShowInfo(const std::string& desc, int amount, int maxAmount, bool special);
    // overrideDuration <= 0 stays InfoDuration. Waits like a line while a message is up.
    virtual void ShowBigInfo(const std::string& desc, bool special, float overrideDuration);
    void ShowEndInfo(const std::string& info, float delay);
    // Hides what is shown and, after the fade, the next queued message.
    void HideInfo();
    // Progress of a free mission or the story quest, every QuestInfoThreshold steps.
    void QuestReport(Quest& quest);

    bool IsShowingInfo() const { return _isShowingInfo; }
    const std::vector<std::string>& QueuedDescriptions() const { return _descStackList; }
    const std::vector<int>& QueuedAmounts() const { return _amountStackList; }
    const std::vector<BigInfo>& ShownBigInfo() const { return _bigInfo; }

    static void Reflect(eng::TypeBuilder<GameplayInfoManager>& t);

private:
    void Enqueue(const std::string& desc, int amount, int maxAmount);
    void ShowNextOrClose();
    // A message shown while the last one fades takes over: the fade's pending call would
    // otherwise close the canvas or pull the queue over it.
    void CancelPendingHide();
    void SetCanvas(bool on);

    eng::Ref<eng::Canvas> _infoCanvas;
    bool _isShowingInfo = false;
    std::vector<std::string> _descStackList;
    std::vector<int> _amountStackList;
    std::vector<int> _maxAmountStackList;
    int _delayTweenId = 0;
    bool _questSubscribed = false;
    std::vector<BigInfo> _bigInfo;
};

}  // namespace game
