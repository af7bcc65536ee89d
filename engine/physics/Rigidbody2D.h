#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace eng {

class Physics2D;
template <class T>
class TypeBuilder;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class RigidbodyConstraints2D : int {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// A body that the physics step moves. Its colliders are those on its object and below it
// that have no nearer body. The transform is the body's position: moving the transform
// from code between steps teleports the body.
class Rigidbody2D final : public Behaviour {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    Vector2 velocity{0, 0};
    float angularVelocity = 0;  // degrees per second
    float mass = 1;
    float drag = 0;  // linear damping: v *= 1 / (1 + dt * drag) per step
    float angularDrag = 0.05f;
    float gravityScale = 1;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    bool simulated = true;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool value) { bodyType = value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }
    // Simulated, enabled and on an active object.
    bool isSimulating() const;

    Vector2 position() const;
    // Moves the transform at once.
    void SetPosition(Vector2 p);
    // Degrees about z.
    float rotation() const;
    void SetRotation(float degrees);
    // Taken at the next physics step in place of that step's motion.
    void MovePosition(Vector2 p);
    void MoveRotation(float degrees);

    // Force: applied over the next step. Impulse: changes the velocity at once. Dynamic
    // bodies only.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    // Mass used by the solver (never below 0.0001).
    float effectiveMass() const { return mass > 0.0001f ? mass : 0.0001f; }

    // Bumped whenever any body appears, changes state or goes, so colliders know to look
    // for their body again.
    static unsigned long long epoch();

    static void Reflect(TypeBuilder<Rigidbody2D>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    Physics2D* world_ = nullptr;
    int registryIndex_ = -1;  // slot in the world's body list
    Vector2 force_{0, 0};
    bool hasMove_ = false;
    Vector2 moveTarget_{0, 0};
    bool hasMoveRotation_ = false;
    float moveRotation_ = 0;
};

}  // namespace eng
