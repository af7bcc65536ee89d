#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/SlotSector.h"
#include "game/progression/SlotUI.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

class Character;

// The battle HUD's soul-essence reel. Once the battle is ready, and again after every
// cool-down, it draws one sector by weight and its callback applies the effect: heals,
// double gold or a status effect. A stage can switch it off or reweight its sectors; the
// lock consumable keeps it from ever drawing.
class SlotGroup : public eng::Behaviour {
public:
    std::vector<SlotSector> SlotSectors;
    eng::Ref<eng::GameObject> SlotPrefab;  // one symbol; it carries an image
    bool WaitBattleReady = true;
    eng::Vector3 ReelGroupRelativePos;
    int MinSlotCount = 10;
    int MinSpin = 2;
    float TimePerSpin = 1.0f;
    int StartEaseType = 0;
    int StopEaseType = 0;
    float CooldownDuration = 30.0f;
    eng::Ref<eng::GameObject> InfoPanel;
    eng::Ref<eng::Text> SectorDisplayText;
    eng::Ref<eng::Text> TargetDisplayText;
    eng::Ref<eng::Image> SectorIconImage;
    eng::Ref<eng::ParticleSystem> InfoParticle;
    eng::Ref<SlotUI> SlotUIComponent;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void StartSlot();
    void CreateSlotGroup();
    void Spin();
    void ShowInfo(int selectedSectorIndex);
    static std::string GetTargetDisplayName(int layerMask);

    // Sector operations, bound to the sectors' callbacks.
    void HealCharacter(bool player);
    void HealAll();
    void DoubleGold();
    void GiveStatusEffect(eng::Object* status);
    void NothingInEffect();

    bool IsCoolingDown() const { return _isCoolingDown; }
    bool InSlotEffect() const { return _inSlotEffect; }
    bool IsLocked() const { return _lockSoulEssence; }
    float CooldownTimer() const { return _cooldownTimer; }
    float CurrentSlotDuration() const { return _currentSlotDuration; }
    int CurrentTargetLayer() const { return _currentTargetLayer; }
    int SlotCount() const { return _slotCount; }
    int SumChance() const { return _sumChance; }
    const std::vector<eng::Ref<eng::GameObject>>& Slots() const { return _slots; }
    const std::vector<int>& SelectedSectorIndex() const { return _selectedSectorIndex; }
    eng::RectTransform* Drum() const { return _slotGroup.get(); }

    static void Reflect(eng::TypeBuilder<SlotGroup>& t);

private:
    eng::Routine WaitForBattle();
    static bool BattleIsReady();
    static void HealBy(Character& character, float percent);

    float _anglePerSlotRad = 0.0f;
    float _anglePerSlotDeg = 0.0f;
    int _slotCount = 0;
    int _currentSlotIndex = 0;
    bool _isCoolingDown = false;
    float _cooldownTimer = 0.0f;
    int _currentTargetLayer = 0;
    float _currentSlotDuration = 0.0f;
    bool _inSlotEffect = false;
    float _tileSizeY = 3.13f;
    float _gapY = 0.35f;
    eng::Ref<eng::RectTransform> _slotGroup;
    std::vector<eng::Ref<eng::GameObject>> _slots;
    std::map<int, std::vector<int>> _slotSectorsIndexDict;
    std::vector<int> _selectedSectorIndex;
    float _oneRoundDegX = -360.0f;
    eng::Vector3 _angleRoundDeg;
    float _uiUpdateTimer = 0.0f;
    int _sumChance = 0;
    bool _lockSoulEssence = false;
};

}  // namespace game
