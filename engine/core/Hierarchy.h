#pragma once
#include <memory>
#include <vector>

namespace eng {

class Behaviour;
class Component;
class GameObject;
class Runtime;
class Scene;

// Moves objects between owners and keeps activity, scene and life cycle consistent.
class Hierarchy {
public:
    // Detaches obj from its parent or scene and returns the ownership.
    static std::unique_ptr<GameObject> Detach(GameObject& obj);
    // Attaches a detached object under parent (or at the root of scene when parent is null).
    static void Attach(std::unique_ptr<GameObject> obj, GameObject* parent, Scene* scene, int siblingIndex = -1);
    // Places detached roots at the end of a scene as one batch: every object is active
    // before the first Awake, then Awake/OnEnable run object by object in `order`
    // (a scene file's order); objects of the trees missing from it follow, parent first.
    static void AttachInOrder(std::vector<std::unique_ptr<GameObject>> roots, Scene& scene,
                              const std::vector<GameObject*>& order);
    // Recomputes activity below obj after a move or SetActive and runs the enable/disable steps.
    static void RefreshActivity(GameObject& obj);
    static void SetScene(GameObject& obj, Scene* scene);
    static void MoveRootToScene(GameObject& root, Scene& scene);
    // OnDisable, OnDestroy, handles go null, memory freed (unless another owner holds it).
    static void DestroyNow(GameObject& root);
    static void DestroyComponentNow(Component& c);

private:
    static void MarkActivity(GameObject& g, bool parentActive, std::vector<GameObject*>& changed);
    static void RunDisableStep(Behaviour& b, Runtime* rt);
};

}  // namespace eng
