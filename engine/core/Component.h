#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;

// Lives on exactly one GameObject, which owns it.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Changes whenever a component is made or destroyed anywhere (or a behaviour is found
    // not to hear a call), so a cache of an object's components knows when to look again.
    static unsigned long long roster() { return roster_; }
    static void RosterChanged() { ++roster_; }

protected:
    // Engine-internal: this object's transform changed after one of its components asked to
    // be told (Transform::NotifyNextChange).
    virtual void TransformChanged() {}

private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    GameObject* gameObject_ = nullptr;
    bool isBehaviour_ = false;  // lets the engine's walks tell behaviours apart without RTTI
    static inline unsigned long long roster_ = 1;
};

}  // namespace eng
