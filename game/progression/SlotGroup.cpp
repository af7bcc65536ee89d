/*
 * Runs the soul-essence reel as a repeating cycle of draw, effect and cool-down. Start checks the
 * stage and the lock, then StartSlot builds the drum and makes the first draw. Spin picks a sector
 * by weight, stores its target mask and duration, and invokes its callback; the operation bound
 * there reads those values and raises _inSlotEffect. Update waits for that flag, runs the duration
 * down, cools down and calls Spin again. The result comes from the weights alone, not from the
 * drum's position.
 */
#include "game/progression/SlotGroup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

#include "engine/core/Hierarchy.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Input.h"
#include "engine/platform/LayerMask.h"
#include "engine/platform/Settings.h"
#include "engine/pool/Pool.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Tweening.h"
#include "game/audio_ui/GameplayAudioManager.h"
#include "game/characters/Character.h"
#include "game/characters/CharacterControllerBase.h"
#include "game/characters/CharacterManager.h"
#include "game/combat/StatusEffect.h"
#include "game/combat/StatusEffectEquip.h"
#include "game/core/ExtensionMethods.h"
#include "game/core/LayerTools.h"
#include "game/progression/ConsumableManager.h"
#include "game/stages/LevelManager.h"
#include "game/stages/StageData.h"

namespace game {

namespace {

// These times are in seconds. kInfoShown counts from the moment the panel starts to open, so it
// includes the kInfoOpen animation.
constexpr float kBlackoutFade = 0.2f;
constexpr float kInfoOpen = 0.25f;
constexpr float kInfoShown = 4.0f;
constexpr float kInfoFade = 0.5f;

// Without a ConsumableManager the reel counts as unlocked.
bool SoulEssenceLocked() {
    ConsumableManager* consumables = ConsumableManager::TryGetInstance();
    return consumables && consumables->IsUseItem(ConsumableType::LockSoulEssence);
}

}  // namespace

// A scene without a LevelManager counts as ready, so the reel can run there instead of waiting for
// ever.
bool SlotGroup::BattleIsReady() {
    LevelManager* level = LevelManager::TryGetInstance();
    return !level || level->BattleReady;
}

// --- Opening

void SlotGroup::Start() {
    LevelManager* level = LevelManager::TryGetInstance();
    if (level && level->Stage && level->Stage->NoSoulEssence) {
        // The stage switch hides the grandparent, which takes the surrounding UI with it.
        // Returning before StartSlot means no drum is built and nothing is drawn, even if there is
        // no such ancestor to hide.
        eng::Transform* parent = transform().parent();
        eng::Transform* holder = parent ? parent->parent() : nullptr;
        if (holder) holder->gameObject().SetActive(false);
        return;
    }
    // A locked reel still goes on to StartSlot, so its drum is built and visible. Spin refuses to
    // draw, and the cached flag stops Update from running the phases.
    if (SoulEssenceLocked()) {
        if (SlotUIComponent) SlotUIComponent->LockSlot(true);
        _lockSoulEssence = true;
    }
    // The wait matters because Spin ignores calls made before the battle is ready.
    if (WaitBattleReady) {
        StartRoutine(WaitForBattle());
    } else {
        StartSlot();
    }
}

eng::Routine SlotGroup::WaitForBattle() {
    while (!BattleIsReady()) co_await eng::NextFrame{};
    StartSlot();
}

void SlotGroup::StartSlot() {
    _cooldownTimer = 0.0f;
    _currentTargetLayer = 0;
    _currentSlotDuration = 0.0f;
    _uiUpdateTimer = 0.0f;
    // The drum has to be built before Spin, because this call fills the symbol index map and the
    // weight total that the draw reads.
    CreateSlotGroup();
    if (SlotUIComponent) {
        SlotUIComponent->UpdateCooldownTimerUI(0);
        SlotUIComponent->Blackout(false, kBlackoutFade);
    }
    Spin();
}

void SlotGroup::CreateSlotGroup() {
    const int sectors = static_cast<int>(SlotSectors.size());
    // Symbols repeat when there are fewer sectors than MinSlotCount. With 4 sectors and a minimum
    // of 10, the first two sectors get three symbols each and the others two; this does not alter
    // the odds.
    _slotCount = std::max(MinSlotCount, sectors);

    // The drum: a UI object under the reel that keeps the reel's world scale.
    auto made = std::make_unique<eng::GameObject>("Reel(" + gameObject().name + ")");
    eng::GameObject* drum = made.get();
    drum->layer = gameObject().layer;
    _slotGroup = drum->AddComponent<eng::RectTransform>();
    eng::Hierarchy::Attach(std::move(made), nullptr, gameObject().scene());
    // The drum has no parent yet, so its local scale is also its world scale. Parenting it
    // afterwards with the world transform kept preserves that size; the local position is set last
    // because it is relative to the reel.
    drum->transform().SetLocalScale(transform().lossyScale());
    drum->transform().SetParent(&transform(), true);

    _anglePerSlotDeg = 360.0f / static_cast<float>(std::max(1, _slotCount));
    _anglePerSlotRad = _anglePerSlotDeg * std::numbers::pi_v<float> / 180.0f;
    _angleRoundDeg = eng::Vector3(-_anglePerSlotDeg, 0.0f, 0.0f);
    // This is the distance from the centre of a regular polygon to the middle of a side, where a
    // side is one tile plus its gap. With 10 slots, each spans 36 degrees and the radius is 1.74 /
    // tan(18°), about 5.36. Moving the drum back by the radius puts the front symbol, at -radius,
    // in the reel's own plane.
    const float radius = (_tileSizeY + _gapY) * 0.5f / std::tan(_anglePerSlotRad / 2.0f);
    drum->transform().SetLocalPosition(eng::Vector3(ReelGroupRelativePos.x, ReelGroupRelativePos.y, radius));

    _slots.clear();
    for (int i = 0; i < _slotCount; ++i) {
        if (!SlotPrefab) break;
        eng::GameObject* symbol = eng::Pool::Spawn(*SlotPrefab, drum->transform().position(), std::nullopt,
                                                   &drum->transform());
        if (!symbol) continue;
        // Symbol 0 faces the front and later ones climb around the X axis. With 10 slots, symbol 1
        // sits at 36 degrees, about y 3.15 and z -4.33, and the matching rotation keeps its face
        // pointing outward.
        const float angle = static_cast<float>(i) * _anglePerSlotRad;
        symbol->transform().SetLocalPosition(
            eng::Vector3(0.0f, radius * std::sin(angle), -radius * std::cos(angle)));
        symbol->transform().SetLocalScale(eng::Vector3(1, 1, 1));
        symbol->transform().SetLocalRotation(eng::Quaternion::Euler(static_cast<float>(i) * _anglePerSlotDeg, 0, 0));
        char label[32];
        std::snprintf(label, sizeof label, "SlotSymbol: %02d", i);
        symbol->name = label;
        _slots.emplace_back(symbol);
    }

    // Shuffling rearranges SlotSectors itself, so it must come before the index map is built. Each
    // weight moves with its sector, which leaves the odds unchanged.
    ExtensionMethods::Shuffle(SlotSectors);

    LevelManager* level = LevelManager::TryGetInstance();
    if (level && level->LoadStageData && level->Stage) {
        const auto& overrides = level->Stage->SlotSectorDataList;
        for (SlotSector& sector : SlotSectors) {
            const auto it = std::find_if(overrides.begin(), overrides.end(),
                                         [&](const SlotSectorData& d) { return d.SectorId == sector.Id; });
            // The stage list replaces the authored weights completely: a sector it does not
            // mention gets weight 0 and can't be drawn.
            sector.Probability = it == overrides.end() ? 0 : it->Probability;
            sector.TargetLayerMask = it == overrides.end() ? 0 : it->TargetLayer;
        }
    }

    _slotSectorsIndexDict.clear();
    // Guards the modulo below against an empty sector list. The loop runs over _slots rather than
    // _slotCount because failed spawns are left out.
    if (sectors > 0) {
        for (int i = 0; i < static_cast<int>(_slots.size()); ++i) {
            const SlotSector& sector = SlotSectors[static_cast<size_t>(i % sectors)];
            if (eng::Image* image = _slots[static_cast<size_t>(i)]->GetComponent<eng::Image>()) {
                image->SetSprite(sector.SectorSprite.get());
            }
            // Symbols are grouped by sector id, so sectors that share an id also share one list.
            _slotSectorsIndexDict[sector.Id].push_back(i);
        }
    }
    // Summed after the stage overrides, so that the range of the draw matches the weights in use.
    _sumChance = 0;
    for (const SlotSector& sector : SlotSectors) _sumChance += sector.Probability;
}

// --- Draw

void SlotGroup::Spin() {
    // The lock is queried afresh here rather than read from _lockSoulEssence, and it covers every
    // route into a draw, including the developer key.
    if (SoulEssenceLocked() || !BattleIsReady()) return;
    if (eng::Runtime* runtime = eng::Runtime::TryCurrent()) {
        // Keeps the low 32 bits of the clock as the seed. Without a current runtime the generator
        // simply continues from its present state.
        const auto low = static_cast<uint32_t>(static_cast<uint64_t>(runtime->clock().Ticks()) & 0xffffffffu);
        eng::Random::InitState(static_cast<int>(low));
    }
    // From 1 to the total inclusive, so the last sector in order keeps its whole weight.
    const int x = eng::Random::Range(1, _sumChance + 1);
    _selectedSectorIndex.clear();
    _currentTargetLayer = 0;
    // Cleared before the callback, because the sector's operation sets it again to start the
    // effect phase.
    _inSlotEffect = false;

    int drawn = -1;
    int running = 0;
    // Walks the running total until it reaches x. With weights 50, 30 and 20, x from 1 to 50 takes
    // the first sector, 51 to 80 the second and 81 to 100 the third. Zero weights never raise the
    // total, so if all are zero nothing is drawn.
    for (size_t i = 0; i < SlotSectors.size(); ++i) {
        running += SlotSectors[i].Probability;
        if (running >= x) {
            drawn = static_cast<int>(i);
            break;
        }
    }
    if (drawn < 0) return;
    SlotSector& sector = SlotSectors[static_cast<size_t>(drawn)];
    // This is a copy, so shuffling it leaves the map intact. Its first entry is then a random
    // symbol among those showing the drawn sector.
    _selectedSectorIndex = _slotSectorsIndexDict[sector.Id];
    ExtensionMethods::Shuffle(_selectedSectorIndex);
    if (!_selectedSectorIndex.empty()) _currentSlotIndex = _selectedSectorIndex.front();
    // Mask and duration must be stored before the callback is invoked, since the sector operations
    // read them from these members.
    _currentTargetLayer = sector.TargetLayerMask;
    _currentSlotDuration = sector.Duration;
    const int id = sector.Id;
    sector.ChoosenCallback.Invoke();
    // Id 0 is applied without announcing it on the info panel.
    if (id != 0) ShowInfo(drawn);
}

void SlotGroup::ShowInfo(int selectedSectorIndex) {
    // The method is public, so an index from elsewhere is checked before it is used.
    if (selectedSectorIndex < 0 || selectedSectorIndex >= static_cast<int>(SlotSectors.size())) return;
    const SlotSector& sector = SlotSectors[static_cast<size_t>(selectedSectorIndex)];
    if (InfoPanel) {
        InfoPanel->SetActive(true);
        // Starting with a height of zero makes the panel unfold vertically to full size.
        InfoPanel->transform().SetLocalScale(eng::Vector3(1, 0, 1));
        eng::tween::Scale(InfoPanel->transform(), 1.0f, kInfoOpen);
    }
    if (SectorDisplayText) {
        SectorDisplayText->SetText(sector.SectorName);
        // The previous showing faded this text to zero, so its alpha is restored at once;
        // otherwise the new name would stay invisible.
        SectorDisplayText->CrossFadeAlpha(1.0f, 0.0f, true);
    }
    if (TargetDisplayText) {
        TargetDisplayText->SetText(GetTargetDisplayName(_currentTargetLayer));
        TargetDisplayText->CrossFadeAlpha(1.0f, 0.0f, true);
    }
    if (SectorIconImage) {
        SectorIconImage->CrossFadeAlpha(0.0f, 0.0f, true);
        SectorIconImage->SetSprite(sector.SectorSprite.get());
        SectorIconImage->CrossFadeAlpha(1.0f, 1.0f, true);
    }
    if (InfoParticle) InfoParticle->Play();

    // The delayed calls hold a Ref and test it, because the reel may be gone when they run. Fading
    // starts at 4 seconds and the panel is switched off at 4.5, once the fade has finished.
    // Targeting this object lets OnDisable cancel both.
    eng::Ref<SlotGroup> self(this);
    eng::tween::DelayedCall(kInfoShown, [self] {
        if (!self) return;
        if (self->InfoParticle) self->InfoParticle->Stop();
        if (self->SectorDisplayText) self->SectorDisplayText->CrossFadeAlpha(0.0f, kInfoFade, true);
        if (self->TargetDisplayText) self->TargetDisplayText->CrossFadeAlpha(0.0f, kInfoFade, true);
        if (self->SectorIconImage) self->SectorIconImage->CrossFadeAlpha(0.0f, kInfoFade, true);
    }).SetTarget(&gameObject());
    eng::tween::DelayedCall(kInfoShown + kInfoFade, [self] {
        if (self && self->InfoPanel) self->InfoPanel->SetActive(false);
    }).SetTarget(&gameObject());
}

// A mask with both layers gives "All", and one with neither gives an empty string, whatever other
// layers it contains.
std::string SlotGroup::GetTargetDisplayName(int layerMask) {
    const bool player = LayerTools::LayerInLayerMask(eng::LayerMask::NameToLayer("Player"), layerMask);
    const bool enemy = LayerTools::LayerInLayerMask(eng::LayerMask::NameToLayer("Enemy"), layerMask);
    if (player) return enemy ? "All" : "Self";
    return enemy ? "Foe" : "";
}

// --- Sector operations

void SlotGroup::HealBy(Character& character, float percent) {
    // The percentage is of maximum health, not of what is missing: 30 percent of 250 heals 75.
    const int heal = eng::Mathf::RoundToInt(percent / 100.0f * static_cast<float>(character.CurrentCharacterStatus.MaxHealth));
    if (character.CharacterController) character.CharacterController->OnGetHeal(heal);
}

// The sector's duration serves as the heal percentage here and is then counted down in seconds by
// Update. A value of 30 heals 30 percent and delays the cool-down by 30 seconds. Bosses are not
// healed by the enemy branch.
void SlotGroup::HealCharacter(bool player) {
    if (CharacterManager* characters = CharacterManager::TryGetInstance()) {
        if (player) {
            if (Character* knight = characters->Player()) HealBy(*knight, _currentSlotDuration);
        } else {
            // Iterates over a copy, so a change to the active list during a heal cannot invalidate
            // the loop.
            for (const auto& c : std::vector<eng::Ref<Character>>(characters->ActiveCharacterList)) {
                if (c && c->CharacterType == CharacterTypes::Enemy) HealBy(*c, _currentSlotDuration);
            }
        }
    }
    _inSlotEffect = true;
}

void SlotGroup::HealAll() {
    if (CharacterManager* characters = CharacterManager::TryGetInstance()) {
        for (const auto& c : std::vector<eng::Ref<Character>>(characters->ActiveCharacterList)) {
            // Excluding only these two types means that bosses are healed as well, unlike in
            // HealCharacter.
            if (!c || c->CharacterType == CharacterTypes::Familiar || c->CharacterType == CharacterTypes::Nature) continue;
            HealBy(*c, _currentSlotDuration);
        }
    }
    _inSlotEffect = true;
}

void SlotGroup::DoubleGold() {
    // The flag stays set for the whole effect phase; Update clears it when the duration runs out.
    if (LevelManager* level = LevelManager::TryGetInstance()) level->DoubleGold = true;
    _inSlotEffect = true;
}

void SlotGroup::GiveStatusEffect(eng::Object* status) {
    CharacterManager* characters = CharacterManager::TryGetInstance();
    if (!characters) return;
    // A null argument or an object of another type both yield null here and end in the warning
    // below.
    auto* statusTemplate = dynamic_cast<eng::GameObject*>(status);
    const StatusEffect* effect = statusTemplate ? statusTemplate->GetComponent<StatusEffect>() : nullptr;
    if (statusTemplate && effect) {
        const StatusEffectType type = effect->StatusType;
        for (const auto& c : std::vector<eng::Ref<Character>>(characters->ActiveCharacterList)) {
            if (!c || c->CharacterType == CharacterTypes::Boss) continue;
            // The target mask comes from the drawn sector, so one template can serve sectors aimed
            // at either side. Bosses are skipped even when their layer matches.
            if (!LayerTools::LayerInLayerMask(c->CurrentCharacterStatus.CharacterLayer, _currentTargetLayer)) continue;
            if (GameplayAudioManager* sounds = GameplayAudioManager::TryGetInstance()) {
                if (type == StatusEffectType::AtkDown || type == StatusEffectType::DefDown) sounds->PlaySound("Debuff");
                if (type == StatusEffectType::AtkUp || type == StatusEffectType::DefUp) sounds->PlaySound("Buff");
            }
            if (auto* holder = c->GetComponent<StatusEffectEquip>()) {
                // The status receives the sector's full duration, the same value that Update
                // counts down afterwards.
                holder->ApplyStatusOnThisCharacter(*statusTemplate, _currentSlotDuration, false, true);
            }
        }
    } else {
        eng::Log::Warning("SlotGroup on '" + gameObject().name +
                          "': GiveStatusEffect needs a status-effect template (an object with a StatusEffect); "
                          "nobody is affected");
    }
    // Reached after the warning too, so a badly bound sector still leads on to the cool-down.
    _inSlotEffect = true;
}

// A sector without an effect must still raise the flag, or Update would never move on to the
// cool-down.
void SlotGroup::NothingInEffect() { _inSlotEffect = true; }

// --- Phases

void SlotGroup::Update() {
    // Tested before the phase checks, so a developer can force a draw during an effect or a
    // cool-down.
    if (eng::Settings::developerKeys() && eng::Input::GetKeyDown(eng::KeyCode::Backspace)) Spin();
    if (_lockSoulEssence || !BattleIsReady()) return;
    const float dt = eng::Time::deltaTime();
    if (_isCoolingDown) {
        _cooldownTimer += dt;
        _uiUpdateTimer += dt;
        // Refreshes the label about once a second instead of every frame. With a 30 second
        // cool-down, the first refresh shows 29.
        if (_uiUpdateTimer > 1.0f) {
            _uiUpdateTimer = 0.0f;
            if (SlotUIComponent) {
                SlotUIComponent->UpdateCooldownTimerUI(eng::Mathf::RoundToInt(CooldownDuration - _cooldownTimer));
            }
        }
        if (_cooldownTimer > CooldownDuration) {
            // The cool-down state is reset before Spin, so the next frame handles the new effect
            // rather than continuing the old cool-down.
            _cooldownTimer = 0.0f;
            _uiUpdateTimer = 0.0f;
            _isCoolingDown = false;
            if (SlotUIComponent) {
                SlotUIComponent->Blackout(false, kBlackoutFade);
                SlotUIComponent->UpdateCooldownTimerUI(0);
            }
            Spin();
        }
        return;
    }
    if (!_inSlotEffect) return;
    if (_currentSlotDuration > 0.0f) {
        _currentSlotDuration -= dt;
        _uiUpdateTimer += dt;
        if (_uiUpdateTimer >= 1.0f) _uiUpdateTimer = 0.0f;
    }
    // Tested separately from the countdown above, so a sector with zero duration enters the
    // cool-down on the first update after its draw.
    if (_currentSlotDuration <= 0.0f) {
        _uiUpdateTimer = 0.0f;
        _currentSlotDuration = 0.0f;
        _inSlotEffect = false;
        _isCoolingDown = true;
        // Cleared after every sector, whichever was drawn, so the bonus cannot last into the
        // cool-down.
        if (LevelManager* level = LevelManager::TryGetInstance()) level->DoubleGold = false;
        if (SlotUIComponent) {
            SlotUIComponent->Blackout(true, kBlackoutFade);
            SlotUIComponent->UpdateCooldownTimerUI(eng::Mathf::RoundToInt(CooldownDuration));
        }
    }
}

void SlotGroup::OnDisable() {
    // Tweens are cancelled by target, so the drum and this object each need their own call. The
    // second also stops the pending info panel calls.
    if (_slotGroup) eng::tween::KillTarget(&_slotGroup->gameObject());
    eng::tween::KillTarget(&gameObject());
}

void SlotGroup::Reflect(eng::TypeBuilder<SlotGroup>& t) {
    // The names are plain strings, separate from the members, so renaming a member does not rename
    // its entry. Listing the sector operations as methods makes them available by name, while the
    // running timers and flags are left out.
    t.Field("SlotSectors", &SlotGroup::SlotSectors)
        .Field("SlotPrefab", &SlotGroup::SlotPrefab)
        .Field("WaitBattleReady", &SlotGroup::WaitBattleReady)
        .Field("ReelGroupRelativePos", &SlotGroup::ReelGroupRelativePos)
        .Field("MinSlotCount", &SlotGroup::MinSlotCount)
        .Field("MinSpin", &SlotGroup::MinSpin)
        .Field("TimePerSpin", &SlotGroup::TimePerSpin)
        .Field("StartEaseType", &SlotGroup::StartEaseType)
        .Field("StopEaseType", &SlotGroup::StopEaseType)
        .Field("CooldownDuration", &SlotGroup::CooldownDuration)
        .Field("InfoPanel", &SlotGroup::InfoPanel)
        .Field("SectorDisplayText", &SlotGroup::SectorDisplayText)
        .Field("TargetDisplayText", &SlotGroup::TargetDisplayText)
        .Field("SectorIconImage", &SlotGroup::SectorIconImage)
        .Field("InfoParticle", &SlotGroup::InfoParticle)
        .Field("SlotUIComponent", &SlotGroup::SlotUIComponent)
        .Method("StartSlot", &SlotGroup::StartSlot)
        .Method("Spin", &SlotGroup::Spin)
        .Method("HealCharacter", &SlotGroup::HealCharacter)
        .Method("HealAll", &SlotGroup::HealAll)
        .Method("DoubleGold", &SlotGroup::DoubleGold)
        .Method("GiveStatusEffect", &SlotGroup::GiveStatusEffect)
        .Method("NothingInEffect", &SlotGroup::NothingInEffect);
}

ENG_REGISTER(SlotGroup, eng::Behaviour)

}  // namespace game
