#pragma once
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace eng {

// Non-owning handle: tests false (and == nullptr) once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), life_(p ? p->lifeBlock() : nullptr) {}
    Ref(T& p) : Ref(&p) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.rawPointer()), life_(other.rawLife()) {}

    T* get() const { return (ptr_ && life_ && life_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        assert(get() && "use of a destroyed or empty Ref");
        return ptr_;
    }
    T& operator*() const {
        assert(get() && "use of a destroyed or empty Ref");
        return *ptr_;
    }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return static_cast<const void*>(a.get()) == static_cast<const void*>(b.get());
    }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    // For conversions between handle types; bypasses the life test.
    T* rawPointer() const { return ptr_; }
    const std::shared_ptr<LifeBlock>& rawLife() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeBlock> life_;
};

// The engine's null test for raw pointers to objects that may have died this frame.
inline bool IsAlive(const Object* o) { return o && o->IsAlive(); }

}  // namespace eng
