/*
 * Loads the content bundles from the source tree and checks that their sprites and clips point at
 * real files. The fixture constructor sets the content root, which has to happen before any bundle
 * is loaded by name. One test walks all bundle folders, and the other pins exact values of a few
 * known assets, which a check for mere existence would miss.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Application.h"
#include "tests/support/RuntimeFixture.h"

namespace {

namespace fs = std::filesystem;

// The shipped content: every sprite is a region of a PNG of its bundle and every clip a WAV,
// so the window draws and plays something for each (the placeholder art).
class PlaceholderContent : public eng::testing::RuntimeFixture {
protected:
    PlaceholderContent() { eng::Application::SetContentRoot(SourceDir() / "content"); }

    static std::vector<std::string> Bundles() {
        std::vector<std::string> out;
        for (const auto& d : fs::directory_iterator(SourceDir() / "content" / "StreamingAssets")) {
            // The database folder sits beside the bundles but is not loaded as one. Directory
            // order is unspecified, so callers must not depend on the order of the names.
            if (d.is_directory() && d.path().filename() != "database") out.push_back(d.path().filename().string());
        }
        return out;
    }
};

TEST_F(PlaceholderContent, EverySpriteHasAnImageRegionAndEveryClipAFile) {
    int sprites = 0, clips = 0;
    for (const std::string& name : Bundles()) {
        eng::AssetBundle* bundle = eng::AssetBundle::LoadFromFile(name);
        ASSERT_NE(bundle, nullptr) << name;
        for (eng::Sprite* s : bundle->LoadAllAssets<eng::Sprite>()) {
            ++sprites;
            EXPECT_TRUE(fs::is_regular_file(s->imagePath))
                << name << "/" << s->name << " has no image: cmake --build build --target placeholders";
            // An existing image is not enough: a region of zero width would draw nothing.
            EXPECT_GT(s->textureRect.width, 0.0f) << name << "/" << s->name;
        }
        for (eng::AudioClip* c : bundle->LoadAllAssets<eng::AudioClip>()) {
            ++clips;
            EXPECT_TRUE(fs::is_regular_file(c->path))
                << name << "/" << c->name << " has no WAV: cmake --build build --target placeholders";
        }
    }
    // Lower bounds keep the loops from passing on nothing. With no bundles found, or bundles that
    // list no assets, every check above would be skipped. Added assets do not break them.
    EXPECT_GE(sprites, 35);  // icons, frames and the shared shapes
    EXPECT_GE(clips, 17);    // 14 interface sounds and 3 of music
}

TEST_F(PlaceholderContent, SpritesKeepTheirSizesPivotsAndColours) {
    eng::AssetBundle* shared = eng::AssetBundle::LoadFromFile("shared");
    ASSERT_NE(shared, nullptr);
    eng::Sprite* ground = shared->LoadAsset<eng::Sprite>("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_FLOAT_EQ(ground->size.x, 20.0f);
    EXPECT_FLOAT_EQ(ground->size.y, 4.0f);
    EXPECT_FLOAT_EQ(ground->pivot.y, 1.0f);
    EXPECT_FLOAT_EQ(ground->color.r, 0.35f);
    // Clips come from a different bundle than the shapes, so it is loaded separately.
    eng::AssetBundle* music = eng::AssetBundle::LoadFromFile("bgm");
    ASSERT_NE(music, nullptr);
    eng::AudioClip* loop = music->LoadAsset<eng::AudioClip>("Title Theme Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_FLOAT_EQ(loop->length, 64.0f);
}

}  // namespace
