#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace eng {
template <class T>
class TypeBuilder;
}

namespace game {

// Keeps a damage number's label out of every camera but its own popup camera: hidden just
// before another camera renders, shown again just after.
class DamagePopupText : public eng::Behaviour {
public:
    eng::Ref<eng::Camera> Cam;

    void OnEnable() override;
    void OnDisable() override;

    bool MeshShown() const { return _meshShown; }

    static void Reflect(eng::TypeBuilder<DamagePopupText>& t);

private:
    void OnPreRender(eng::Camera& camera);
    void OnPostRender(eng::Camera& camera);

    // Headless the label's mesh is only this flag; drawing backends read it.
    bool _meshShown = true;
};

}  // namespace game
