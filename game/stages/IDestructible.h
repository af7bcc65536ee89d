#pragma once

namespace game {

// Something in the field that can be blown up.
class IDestructible {
public:
    virtual ~IDestructible() = default;
    virtual void Destruct() = 0;
};

}  // namespace game
