#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/LayerMask.h"
#include "engine/platform/Settings.h"

using namespace eng;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    ~SettingsTest() override { Settings::Reset(); }
};

TEST_F(SettingsTest, LayersMasksAndTheCollisionMatrix) {
    ASSERT_TRUE(Settings::LoadFromText(R"({
        "layers": {"0": "Default", "8": "Player", "9": "Enemy", "22": "Invincible"},
        "ignoreCollisions": [["Player", "Player"], ["Enemy", "Invincible"]],
        "fixedDeltaTime": 0.02, "developerKeys": false,
        "config": {"SaveDataFileName": "save", "MinLoadTime": 1}
    })"));
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(22), "Invincible");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask({"Player", "Enemy", "Nope"}), (1 << 8) | (1 << 9));
    EXPECT_FALSE(Settings::LayersCollide(8, 8));
    EXPECT_FALSE(Settings::LayersCollide(22, 9));
    EXPECT_TRUE(Settings::LayersCollide(8, 9));
    EXPECT_EQ(Settings::ConfigString("SaveDataFileName"), "save");
    EXPECT_EQ(Settings::ConfigInt("MinLoadTime"), 1);
    EXPECT_EQ(Settings::ConfigInt("Missing", 7), 7);
}

TEST_F(SettingsTest, MalformedTextKeepsWhatWasThere) {
    LogCapture log;
    Settings::SetLayerName(5, "Kept");
    EXPECT_FALSE(Settings::LoadFromText("{\"layers\": {\"3\": 4}}"));
    EXPECT_FALSE(Settings::LoadFromText("not json"));
    EXPECT_EQ(LayerMask::NameToLayer("Kept"), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

}  // namespace
