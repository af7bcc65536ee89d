#pragma once
#include <memory>
#include <string>

namespace eng {

// Shared between an object and every handle to it, so handles can tell once it is gone.
struct LifeBlock {
    bool alive = true;
};

// Base of every engine object: game objects, components, assets.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;

    // Positive, increasing, never reused within a process.
    int GetInstanceID() const { return id_; }
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<LifeBlock>& lifeBlock() const { return life_; }

protected:
    // Handles test false from here on; the memory may live a little longer.
    void MarkDead() { life_->alive = false; }
    friend class ObjectAccess;

private:
    int id_;
    std::shared_ptr<LifeBlock> life_;
};

// Engine-internal access to an object's death mark.
class ObjectAccess {
public:
    static void MarkDead(Object& o) { o.MarkDead(); }
};

}  // namespace eng
