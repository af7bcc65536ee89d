#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// An enemy's name: a floating label that follows the enemy on screen, or for a boss the
// name on the boss bar.
class EnemyNameObject : public eng::Behaviour {
public:
    std::string EnemyName;
    eng::Vector3 RelativePos{0.0f, 0.0f, 0.0f};  // not read
    bool IsBoss = false;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    eng::GameObject* Label() const { return _enemyNameUI.get(); }

    static void Reflect(eng::TypeBuilder<EnemyNameObject>& t);

private:
    eng::Ref<eng::GameObject> _enemyNameUI;
    eng::Ref<eng::Camera> _mainCam;
};

}  // namespace game
