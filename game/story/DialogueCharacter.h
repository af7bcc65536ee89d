#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/SpriteAtlas.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "game/story/DialogueCharacterPattern.h"

namespace game::DialogueEngine {

// One portrait slot of the dialogue screen (left, middle or right), on a UI image.
// The dialogue manager fills and empties it; the slot shows its occupant's pattern.
class DialogueCharacter : public eng::Behaviour {
public:
    DialogueCharacter();

    // Display name of the occupant; empty when the slot is free.
    std::string CharacterName;
    eng::Ref<eng::Mask> CharacterMask;
    eng::Ref<eng::Image> MaskImage;

    bool HasActiveCharacter() const { return _hasActiveCharacter; }
    const std::string& CharacterState() const { return _state; }
    bool Highlighted() const { return _highlighted; }
    // The slot's own image, looked up on first use.
    eng::Image* CharacterImage();

    // Effect ids of this slot's fade and colour change in the manager's effect list.
    int FadeId() const { return _fadeId; }
    int ChangeColorId() const { return _changeColorId; }

    void Awake() override;

    // A missing atlas shows no sprite.
    void AssignCharacter(const std::string& charaName, const eng::Color& characterColor, eng::SpriteAtlas* spriteAtlas,
                         const std::vector<DialogueCharacterPattern>* patternList, const std::string& state);
    void WithdrawCharacter();
    void SetCharacterState(const std::string& state);

    // Of the first pattern of that name; none, 0.5 and 0.5 without one.
    std::optional<std::string> GetPatternFileName(const std::string& pattern) const;
    float GetPatternXPivot(const std::string& pattern) const;
    float GetPatternYPivot(const std::string& pattern) const;

    void MaskCharacter(bool hideCharacter);
    void FlipCharacter();
    void HighlightCharacter();
    void UnHighlightCharacter();

    void SkipFade();
    void SkipChangeColor();
    void SkipAllEffect() { SkipChangeColor(); }
    // Cross-fades the image's alpha; the returned id stays in the effect list until done.
    int FadeImage(float alpha, float duration, bool ignoreTimeScale);
    eng::Routine ChangeColorWait(float duration);

    static void Reflect(eng::TypeBuilder<DialogueCharacter>& b);

private:
    const DialogueCharacterPattern* FindPattern(const std::string& pattern) const;
    void ShowPattern(const std::string& state);
    void SetPivot(float x, float y);
    eng::Routine FadeWait(float duration);
    static void ReportComplete(int effectId);

    bool _hasActiveCharacter = false;
    std::string _state;
    std::optional<std::vector<DialogueCharacterPattern>> _patternList = std::vector<DialogueCharacterPattern>{};
    eng::Ref<eng::SpriteAtlas> _characterAtlas;
    eng::Ref<eng::Image> _characterImage;
    eng::Color _characterImageColor = eng::Color(1, 1, 1, 1);
    eng::Color _characterTargetColor = eng::Color(1, 1, 1, 1);
    float _targetAlpha = -1.0f;
    bool _fadeIgnoreTimeScale = true;
    bool _changeColorIgnoreTimeScale = true;
    eng::RoutineHandle _fadeWait;
    eng::RoutineHandle _changeColorWait;
    bool _highlighted = true;
    eng::Vector3 _defaultRotation;
    int _fadeId;
    int _changeColorId;
};

}  // namespace game::DialogueEngine
