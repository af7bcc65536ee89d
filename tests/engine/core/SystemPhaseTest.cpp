#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;

namespace {

template <int N>
struct LateSystem : RuntimeSystem {
    int ran = 0;
    void OnAfterUpdate() override { ++ran; }
};

// First use of several systems from inside a phase (as a callback would).
struct Spawner : RuntimeSystem {
    void OnAfterUpdate() override {
        Runtime& rt = Runtime::Current();
        rt.System<LateSystem<0>>();
        rt.System<LateSystem<1>>();
        rt.System<LateSystem<2>>();
        rt.System<LateSystem<3>>();
        rt.System<LateSystem<4>>();
        rt.System<LateSystem<5>>();
        rt.System<LateSystem<6>>();
        rt.System<LateSystem<7>>();
    }
};

// Runs after the spawner in the same phase, so the walk must go on past it.
struct Later : RuntimeSystem {
    int ran = 0;
    int Order() const override { return 100; }
    void OnAfterUpdate() override { ++ran; }
};

using SystemPhases = eng::testing::RuntimeFixture;

TEST_F(SystemPhases, SystemsCreatedDuringAPhaseJoinFromTheNextFrame) {
    runtime().System<Spawner>();
    Later& later = runtime().System<Later>();
    Step();
    EXPECT_EQ(later.ran, 1);
    ASSERT_NE(runtime().TrySystem<LateSystem<7>>(), nullptr);
    EXPECT_EQ(runtime().TrySystem<LateSystem<0>>()->ran, 0);
    Step();
    EXPECT_EQ(runtime().TrySystem<LateSystem<0>>()->ran, 1);
    EXPECT_EQ(runtime().TrySystem<LateSystem<7>>()->ran, 1);
    EXPECT_EQ(later.ran, 2);
}

}  // namespace
