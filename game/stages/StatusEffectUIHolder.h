#pragma once
#include <map>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// The row of status icons under a fighter's bars, one pooled icon per name. Beyond
// MaxIconToShow the icons take turns: every SwitchInterval the first moves to the end.
class StatusEffectUIHolder : public eng::Behaviour {
public:
    eng::Vector2 IconSize{40.0f, 40.0f};
    int MaxIconToShow = 6;
    float SwitchInterval = 0.5f;

    void Start() override;
    void Update() override;

    // A name already shown gets the new sprite on its icon, so one RemoveStatus clears it.
    void AddStatus(const std::string& statusName, eng::Sprite* icon);
    void RemoveStatus(const std::string& statusName);
    bool HasStatus(const std::string& statusName) const;
    // Names with an icon.
    int StatusCount() const { return static_cast<int>(_currentEffectDict.size()); }
    eng::GameObject* IconOf(const std::string& statusName) const;

    static void Reflect(eng::TypeBuilder<StatusEffectUIHolder>& t);

private:
    static void ShowSprite(eng::GameObject& iconObject, eng::Sprite* icon);
    int ChildCount() const;

    float _switchTimer = 0.0f;
    int _currentIconNum = 0;
    std::map<std::string, eng::Ref<eng::GameObject>> _currentEffectDict;
};

}  // namespace game
