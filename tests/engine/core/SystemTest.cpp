#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RuntimeSystem.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> c;
    return c;
}

class LateSystem : public RuntimeSystem {
public:
    int Order() const override { return 2; }
    void OnFixedStep() override { Calls().push_back("late.fixed"); }
    void OnAfterUpdate() override { Calls().push_back("late.update"); }
};

// Creates another system from inside its own phase, as a collider added by an
// animation event creates the physics world.
class SpawningSystem : public RuntimeSystem {
public:
    void OnFixedStep() override {
        Calls().push_back("spawn.fixed");
        Runtime::Current().System<LateSystem>();
    }
};

class SecondSystem : public RuntimeSystem {
public:
    int Order() const override { return 1; }
    void OnFixedStep() override { Calls().push_back("second.fixed"); }
};

using Systems = eng::testing::RuntimeFixture;

TEST_F(Systems, SystemCreatedDuringAPhaseJoinsFromTheNextPhase) {
    Calls().clear();
    runtime().System<SpawningSystem>();
    runtime().System<SecondSystem>();
    Step(0.02f);
    // The phase goes on over the systems it began with (the list grew under it); the new
    // system runs from the next phase on.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"spawn.fixed", "second.fixed", "late.update"}));
    Calls().clear();
    Step(0.02f);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"spawn.fixed", "second.fixed", "late.fixed", "late.update"}));
}

}  // namespace
