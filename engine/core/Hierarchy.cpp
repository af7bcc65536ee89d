/*
 * Changes who owns a game object and runs the callbacks that follow from it. An object is held by
 * its parent's child list or by its scene's roots; Detach takes it out and Attach puts it
 * elsewhere. Activity is derived from activeSelf_, the parent's activity and destroying_:
 * MarkActivity settles the flags of a whole subtree before the steps for that change run. Since
 * callbacks can destroy objects, the loops that run them go over Ref handles and test each one
 * first. DestroyNow runs OnDisable, then OnDestroy, then kills the handles, and gives up the
 * memory last.
 */
#include "engine/core/Hierarchy.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Assert.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/scene/Scene.h"

namespace eng {

// The activity walk: sets activeInHierarchy below g from its parent's, and lists the objects
// whose activity turned (on or off), parent first.
void Hierarchy::MarkActivity(GameObject& g, bool parentActive, std::vector<GameObject*>& changed) {
    const bool on = g.activeSelf_ && parentActive && !g.destroying_;
    // Children take only this flag from above, so an unchanged one ends the walk. A child with
    // activeSelf_ off stays off when its parent turns on, and nothing below it is visited.
    if (on == g.activeInHierarchy_) return;
    g.activeInHierarchy_ = on;
    changed.push_back(&g);
    for (size_t i = 0; i < g.children_.size(); ++i) MarkActivity(*g.children_[i], on, changed);
}

// The disable step: the routines stop, then OnDisable once, if OnEnable ran.
void Hierarchy::RunDisableStep(Behaviour& b, Runtime* rt) {
    if (rt && b.routineCount_ > 0) rt->StopRoutinesOf(b);
    if (b.onEnabled_) {
        // Cleared before the call, so a disable step started from inside OnDisable does not run it
        // again.
        b.onEnabled_ = false;
        b.OnDisable();
    }
}

std::unique_ptr<GameObject> Hierarchy::Detach(GameObject& obj) {
    // A root is handed over by its scene. With neither parent nor scene the result is null.
    if (!obj.parent_) return obj.scene_ ? obj.scene_->TakeRoot(obj) : nullptr;
    std::vector<std::unique_ptr<GameObject>>* list = &obj.parent_->children_;
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& p) { return p.get() == &obj; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    // Scene and activity flags keep their old values here; Attach overwrites the scene and
    // compares the old activity with the new place.
    obj.parent_ = nullptr;
    return owned;
}

// Each object stores its own scene pointer, so the whole subtree has to be stamped.
void Hierarchy::SetScene(GameObject& obj, Scene* scene) {
    obj.ForEachInTree([scene](GameObject& g) { g.scene_ = scene; });
}

// Links and scene are set before RefreshActivity, which reads them. That call can run callbacks,
// so it comes last, when the object is fully in place.
void Hierarchy::Attach(std::unique_ptr<GameObject> obj, GameObject* parent, Scene* scene, int siblingIndex) {
    if (!ENG_VERIFY(obj != nullptr, "Hierarchy::Attach needs an object")) return;
    if (!ENG_VERIFY(parent != obj.get(), "an object cannot be its own parent")) return;
    GameObject& g = *obj;
    if (parent) {
        std::vector<std::unique_ptr<GameObject>>& list = parent->children_;
        g.parent_ = parent;
        // The parent's scene wins; the scene argument counts only for roots.
        SetScene(g, parent->scene_);
        // With three children, index 3 still inserts, at the end; -1 and 4 append.
        if (siblingIndex < 0 || siblingIndex > static_cast<int>(list.size())) {
            list.push_back(std::move(obj));
        } else {
            list.insert(list.begin() + siblingIndex, std::move(obj));
        }
    } else {
        g.parent_ = nullptr;
        SetScene(g, scene);
        if (!scene) {
            Log::Error("Hierarchy::Attach: '" + g.name +
                       "' has neither a parent nor a scene, so nothing can own it; it is destroyed. "
                       "Give a parent or a scene (GameObject::Create places a new object in the active scene).");
            return;
        }
        scene->AddRoot(std::move(obj), siblingIndex);
    }
    g.transform().MarkDirty();
    RefreshActivity(g);
}

void Hierarchy::AttachInOrder(std::vector<std::unique_ptr<GameObject>> roots, Scene& scene,
                              const std::vector<GameObject*>& order) {
    std::vector<GameObject*> placed;
    for (auto& owned : roots) {
        if (!owned) continue;
        GameObject& g = *owned;
        g.parent_ = nullptr;
        SetScene(g, &scene);
        scene.AddRoot(std::move(owned));
        g.transform().MarkDirty();
        placed.push_back(&g);
    }
    std::vector<GameObject*> changed;
    // Flags of all roots are settled before the first callback, so an early Awake sees the later
    // trees as active already.
    for (GameObject* g : placed) MarkActivity(*g, true, changed);

    // Objects still owed their enable steps. Erasing returns 1 only the first time, so duplicates
    // in order, and objects that did not turn active, are passed over. With A, B and C changed and
    // the order C, X, A, the steps run as C, A, B.
    std::unordered_set<GameObject*> due(changed.begin(), changed.end());
    std::vector<Ref<GameObject>> steps;
    steps.reserve(changed.size());
    for (GameObject* g : order) {
        if (due.erase(g)) steps.emplace_back(g);
    }
    for (GameObject* g : changed) {
        if (due.erase(g)) steps.emplace_back(g);
    }
    // An earlier step may have destroyed a later object; its handle then reads null.
    for (auto& r : steps) {
        GameObject* g = r.get();
        if (g) g->RunEnableSteps();
    }
}

void Hierarchy::RefreshActivity(GameObject& obj) {
    // A root counts as having an active parent when it is in a scene, so an object with neither
    // stays inactive.
    bool parentActive = obj.parent_ ? obj.parent_->activeInHierarchy_ : (obj.scene_ != nullptr);
    bool now = obj.activeSelf_ && parentActive && !obj.destroying_;
    // The flags below follow from this one, so no change here means no work in the subtree.
    if (now == obj.activeInHierarchy_) return;
    Runtime* rt = Runtime::TryCurrent();

    // Flags for the whole subtree first, then the steps, parent first.
    std::vector<GameObject*> changed;
    MarkActivity(obj, parentActive, changed);

    std::vector<Ref<GameObject>> refs(changed.begin(), changed.end());
    if (now) {
        for (auto& r : refs) {
            if (GameObject* g = r.get()) g->RunEnableSteps();
        }
    } else {
        for (auto& r : refs) {
            GameObject* g = r.get();
            if (!g) continue;
            // The size is read again on each pass because OnDisable may add or remove components.
            for (size_t i = 0; i < g->components_.size(); ++i) {
                if (auto* b = Behaviour::Of(g->components_[i].get())) RunDisableStep(*b, rt);
            }
        }
    }
}

void Hierarchy::DestroyNow(GameObject& root) {
    // Children are marked before any callback runs, so a callback that destroys one of them again
    // returns here.
    if (root.destroying_ || !root.IsAlive()) return;
    std::vector<GameObject*> tree;
    root.ForEachInTree([&](GameObject& g) { tree.push_back(&g); });

    // OnDisable on everything first, then OnDestroy, parent first.
    for (GameObject* g : tree) g->destroying_ = true;
    // Switching activeSelf_ off makes RefreshActivity see a change and run the disable steps
    // through the subtree. The old value is put back afterwards, so OnDestroy still reads the
    // object's own setting.
    if (root.activeInHierarchy_) {
        root.destroying_ = false;
        bool self = root.activeSelf_;
        root.activeSelf_ = false;
        RefreshActivity(root);
        root.activeSelf_ = self;
        root.destroying_ = true;
    }
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    for (auto& r : refs) {
        GameObject* g = r.get();
        if (!g) continue;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            auto* b = Behaviour::Of(g->components_[i].get());
            // A behaviour that never awoke gets no OnDestroy.
            if (b && b->IsAlive() && b->awoken_) b->OnDestroy();
        }
    }
    Runtime* rt = Runtime::TryCurrent();
    // Handles die only after every OnDestroy has run, so those callbacks can still reach other
    // objects of the tree.
    for (GameObject* g : tree) {
        for (const auto& c : g->components_) {
            if (auto* b = Behaviour::Of(c.get())) {
                if (rt) {
                    // Behaviours on objects that were already inactive skipped the disable step,
                    // so their routines are stopped here.
                    rt->StopRoutinesOf(*b);
                    rt->CancelInvokes(*b, "");
                    rt->UnregisterBehaviour(*b);
                }
            }
            ObjectAccess::MarkDead(*c);
        }
        ObjectAccess::MarkDead(*g);
    }
    // Frees the tree unless something else owns it (templates belong to their bundle).
    std::unique_ptr<GameObject> owned = Detach(root);
    owned.reset();
}

void Hierarchy::DestroyComponentNow(Component& c) {
    if (!c.IsAlive()) return;
    GameObject& g = c.gameObject();
    Runtime* rt = Runtime::TryCurrent();
    if (auto* b = Behaviour::Of(&c)) {
        // This tests onEnabled_ itself, so a component that is not enabled gets no OnDisable.
        RunDisableStep(*b, rt);
        if (b->awoken_) b->OnDestroy();
        if (rt) {
            rt->CancelInvokes(*b, "");
            rt->UnregisterBehaviour(*b);
        }
    }
    // Must precede the erase, which frees the component.
    ObjectAccess::MarkDead(c);
    auto& list = g.components_;
    // Searched after the callbacks, since they may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Hierarchy::MoveRootToScene(GameObject& root, Scene& scene) {
    // Detach looks the root up through its current scene_, so it has to run before SetScene
    // overwrites that pointer.
    std::unique_ptr<GameObject> owned = Detach(root);
    if (!owned) return;
    // Same activity before and after: the move runs no steps.
    SetScene(root, &scene);
    root.parent_ = nullptr;
    scene.AddRoot(std::move(owned));
}

}  // namespace eng
