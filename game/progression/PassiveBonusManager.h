#pragma once
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Singleton.h"
#include "game/progression/PassiveBonus.h"
#include "game/progression/PassiveBonusDescription.h"

namespace game {

class CharacterEquipment;

// Evaluates the authored passive bonuses against the equipment's affinity totals after
// every rune change, adds what the met ones give to the totals (taking back what it added
// the time before), and shows the active bonuses in an info panel.
class PassiveBonusManager : public Singleton<PassiveBonusManager> {
public:
    std::vector<PassiveBonus> PassiveBonusList;
    eng::Ref<CharacterEquipment> Equipment;
    eng::Ref<eng::Button> InfoButton;
    eng::Ref<eng::RectTransform> DescriptionParent;
    eng::AssetRef<PassiveBonusDescription> BonusDescriptionPrefab;
    eng::Ref<eng::RectTransform> BonusDescriptionContent;

    // Starts from nothing added and nothing active, then evaluates: the equipment's totals
    // were reset by its own enable just before.
    void OnEnable() override;
    void OnDisable() override;

    void CheckBonus();
    void ShowBonusInfo();
    void HideBonusInfo();
    std::string GetBonusDescription(const PassiveBonus& passive) const;

    const std::vector<int>& activedPassiveBonusIndex() const { return _activedPassiveBonusIndex; }
    const std::vector<eng::Ref<eng::GameObject>>& tempDescriptionList() const { return _tempDescriptionList; }

    static void Reflect(eng::TypeBuilder<PassiveBonusManager>& t);

private:
    bool IsActive(int index) const;
    void ReturnRows();
    void ShowInfoButton();

    std::vector<int> _activedPassiveBonusIndex;
    std::vector<eng::Ref<eng::GameObject>> _tempDescriptionList;
    eng::Ref<eng::GameObject> _tempBonusDescription;
    int _currentBonusHealth = 0;
    int _currentBonusEnergy = 0;
    float _currentBonusSpeed = 0.0f;
    int _currentBonusStr = 0;
    int _currentBonusDef = 0;
    int _currentBonusCR = 0;
    int _currentBonusCM = 0;
    float _currentBonusUlti = 0.0f;
    float _currentBonusDash = 0.0f;
};

}  // namespace game
