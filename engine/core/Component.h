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

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    static inline unsigned long long roster_ = 1;
};

}  // namespace eng
