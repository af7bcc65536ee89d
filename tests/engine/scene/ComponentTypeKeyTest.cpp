#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/ObjectTreeReader.h"
#include "engine/scene/ObjectTreeWriter.h"
#include "engine/ui/Image.h"
#include "tests/support/RuntimeFixture.h"

using namespace eng;
using nlohmann::json;

namespace {

class ComponentTypeKey : public eng::testing::RuntimeFixture {};

// An image has a field called "type": the entry's "type" names the component and must not
// be read into that field, nor be overwritten by it when the tree is written back.
TEST_F(ComponentTypeKey, AFieldNamedTypeNeitherReadsNorOverwritesTheComponentName) {
    const json document = json::parse(R"({"objects": [
        {"id": 1, "name": "Panel", "components": [{"type": "Image", "color": [0, 0, 0, 1]}]}]})");
    ObjectTreeReader reader("Panel");
    ASSERT_TRUE(reader.Read(document));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    auto roots = reader.TakeRoots();
    ASSERT_EQ(roots.size(), 1u);
    Image* image = roots[0]->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->type(), Image::Type::Simple);
    EXPECT_EQ(image->color(), Color(0, 0, 0, 1));

    const json written = ObjectTreeWriter::Write({roots[0].get()});
    const json& components = written.at("objects").at(0).at("components");
    ASSERT_EQ(components.size(), 1u);
    EXPECT_EQ(components.at(0).at("type"), "Image");

    ObjectTreeReader again("Panel written");
    ASSERT_TRUE(again.Read(written));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    auto copies = again.TakeRoots();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(copies[0]->GetComponent<Image>(), nullptr);
}

}  // namespace
