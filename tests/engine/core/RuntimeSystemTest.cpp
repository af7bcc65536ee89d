#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSystem.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

template <int N>
struct Late : RuntimeSystem {
    int Order() const override { return N; }
    void OnAfterUpdate() override { Calls().push_back("update " + std::to_string(N)); }
    void OnAfterLateUpdate() override { Calls().push_back("late " + std::to_string(N)); }
};

template <int N>
struct Quiet : RuntimeSystem {
    int Order() const override { return 100 + N; }
};

// Makes other systems on first use from inside its phase, as an event handler might.
struct Maker : RuntimeSystem {
    void OnAfterUpdate() override {
        Calls().push_back("maker");
        Runtime& rt = Runtime::Current();
        rt.System<Late<-5>>();
        rt.System<Late<1>>();
        rt.System<Late<2>>();
        rt.System<Late<3>>();
        rt.System<Late<4>>();
        rt.System<Late<5>>();
    }
};

using RuntimeSystems = eng::testing::RuntimeFixture;

TEST_F(RuntimeSystems, ASystemMadeDuringAPhaseJoinsFromTheNextPhase) {
    Calls().clear();
    // Room in the list for the new ones, so a walk over the live list would meet them.
    runtime().System<Quiet<1>>();
    runtime().System<Quiet<2>>();
    runtime().System<Quiet<3>>();
    runtime().System<Quiet<4>>();
    runtime().System<Quiet<5>>();
    runtime().System<Quiet<6>>();
    runtime().System<Quiet<7>>();
    runtime().System<Quiet<8>>();
    runtime().System<Maker>();
    Step();
    // None of the new systems runs in the phase that made them; all run in the next one, in order.
    const std::vector<std::string> expected = {"maker",  "late -5", "late 1", "late 2",
                                               "late 3", "late 4",  "late 5"};
    EXPECT_EQ(Calls(), expected);
    Calls().clear();
    Step();
    EXPECT_EQ(Calls().front(), "update -5");
    EXPECT_EQ(Calls()[1], "maker");
}

}  // namespace
