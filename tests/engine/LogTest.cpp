/*
 * Checks that a log capture tells messages apart by level, matches whole texts and not prefixes,
 * and counts per level.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

TEST(Log, CaptureSeesLevelAndExactText) {
    eng::LogCapture log;
    eng::Log::Warning("No DataManager");
    eng::Log::Info("loaded");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No DataManager"));
    EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "No DataManager"));
    EXPECT_FALSE(log.Contains("No DataManage"));
    EXPECT_EQ(log.Count(eng::LogLevel::Info), 1);
}
