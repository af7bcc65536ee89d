/*
 * Checks that UI types can be found by name through reflection and that values read from JSON end
 * up in range. The first test looks up types and fields in the registry. The other two write JSON
 * fields into a component on a template object and show when a value is clamped: a slider waits
 * until a live copy is made, whereas an image does it while reading.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/reflect/Serialize.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

using namespace eng;

namespace {

using UiContent = eng::testing::UiFixture;

TEST_F(UiContent, EveryUiTypeIsRegisteredWithItsFields) {
    // One field per type is a sample, not the full list. Names are the registered ones, which can
    // differ from the C++ member, as preferredHeight does from preferredHeightValue.
    const struct {
        const char* type;
        const char* field;
    } cases[] = {
        {"RectTransform", "anchoredPosition"},
        {"Canvas", "sortingOrder"},
        {"CanvasScaler", "referenceResolution"},
        {"CanvasGroup", "blocksRaycasts"},
        {"Graphic", "raycastTarget"},
        {"MaskableGraphic", "maskable"},
        {"Image", "fillAmount"},
        {"Text", "alignment"},
        {"Selectable", "colors"},
        {"Button", "onClick"},
        {"Slider", "onValueChanged"},
        {"Scrollbar", "numberOfSteps"},
        {"ScrollRect", "content"},
        {"LayoutElement", "preferredHeight"},
        {"LayoutGroup", "childAlignment"},
        {"HorizontalOrVerticalLayoutGroup", "spacing"},
        {"HorizontalLayoutGroup", "padding"},
        {"VerticalLayoutGroup", "childForceExpandHeight"},
        {"GridLayoutGroup", "cellSize"},
        {"ContentSizeFitter", "verticalFit"},
        {"Mask", "showMaskGraphic"},
        {"RectMask2D", "padding"},
        {"Shadow", "effectDistance"},
        {"Outline", "effectColor"},
        {"EventSystem", "firstSelectedGameObject"},
        {"ColorBlock", "fadeDuration"},
        {"SpriteState", "pressedSprite"},
        {"RectOffset", "left"},
    };
    for (const auto& c : cases) {
        const TypeInfo* t = TypeRegistry::Get().Find(c.type);
        // Stops the test, because the pointer is used next; a missing field is only reported and
        // the loop goes on. It also covers the unchecked "Button" lookup after the loop.
        ASSERT_NE(t, nullptr) << c.type;
        EXPECT_NE(t->FindField(c.field), nullptr) << c.type << "." << c.field;
    }
    EXPECT_NE(TypeRegistry::Get().Find("Button")->FindMethod("Press"), nullptr);
}

TEST_F(UiContent, AuthoredSliderValueIsClampedQuietlyWhenEnabled) {
    auto tmpl = std::make_unique<GameObject>("volume");
    Slider* s = tmpl->AddComponent<Slider>();
    ReadContext ctx;
    // The value breaks both other fields: it is above the maximum of 10 and is not whole.
    ReadObjectFields(*s, nlohmann::json::parse(R"({"maxValue": 10, "wholeNumbers": true, "value": 20.4})"), ctx);
    EXPECT_EQ(s->value(), 20.4f);  // as authored until it runs
    // Instantiating brings the copy to life, and that is when 20.4 is cut to 10; the template is
    // left as written.
    GameObject* live = Instantiate(*tmpl);
    Slider* copy = live->GetComponent<Slider>();
    EXPECT_EQ(copy->value(), 10.0f);
}

TEST_F(UiContent, ImageFillFromContentIsClamped) {
    auto tmpl = std::make_unique<GameObject>("fill");
    Image* image = tmpl->AddComponent<Image>();
    ReadContext ctx;
    ReadObjectFields(*image, nlohmann::json::parse(R"({"type": 3, "fillMethod": 0, "fillAmount": 1.7})"), ctx);
    // No copy is made here, so the 1.7 must already have been limited by the read itself.
    EXPECT_EQ(image->fillAmount(), 1.0f);
    EXPECT_EQ(image->type(), Image::Type::Filled);
}

}  // namespace
