#pragma once
#include <string>

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/TextAnchor.h"

namespace eng {

template <class T>
class TypeBuilder;

// A text label. The text is kept exactly as written, rich-text tags included
// (<b>, <i>, <u>, <size=..>, <color=..>, <material=..>, <quad ..>, tag names in any case); with supportRichText
// those tags are markup and are not drawn. Headless, glyphs are measured as a
// monospace estimate (advance fontSize / 2, line height fontSize * lineSpacing):
// the mesh has one quad per visible character, corners upper-left, upper-right,
// lower-right, lower-left, placed by alignment. The render backend measures real glyphs.
class Text : public MaskableGraphic, public ILayoutElement {
public:
    enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool v);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v);
    std::string font = "Default";
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool alignByGeometry = false;

    // The characters drawn: the text without its markup when rich text is on.
    std::string visibleText() const;
    // The markup of a text removed (tags that are not markup stay as written).
    static std::string StripRichText(const std::string& text);
    // Characters (code points) of the text without its markup: what a typewriter types.
    static int PlainTextLength(const std::string& text);

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1.0f; }

    static void Reflect(TypeBuilder<Text>& t);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::string text_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool supportRichText_ = true;
    float lineSpacing_ = 1.0f;
};

}  // namespace eng
