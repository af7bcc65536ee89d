/*
 * Lays out a label as one quad per visible character on a fixed grid, each cell half the font size
 * wide. Markup tags are removed first when rich text is on, the rest is split at newlines, and
 * both the preferred size and the mesh are computed from those lines. Lengths count UTF-8 code
 * points rather than bytes. The setters mark the vertices dirty only when a value really changes,
 * and OnPopulateMesh() then builds the quads from the current fields.
 */
#include "engine/ui/Text.h"

#include <vector>

#include "engine/core/Color32.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Tag names are matched whatever their case (<B> is <b>); values keep theirs.
std::string LowerName(const std::string& tag) {
    std::string out = tag;
    for (char& c : out) {
        // The name ends here, so "Color=Red" becomes "color=Red".
        if (c == '=' || c == ' ') break;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The tags the label treats as markup; anything else between < and > is shown.
bool IsMarkup(const std::string& written) {
    if (written.empty()) return false;
    const std::string tag = LowerName(written);
    if (tag[0] == '/') {
        const std::string name = tag.substr(1);
        // Closing tags must match exactly, so "/b " with a trailing space is shown as text.
        return name == "b" || name == "i" || name == "u" || name == "size" || name == "color" || name == "material";
    }
    // Tags that take a value need their "=": "size=20" is markup, while a bare "size" stays
    // visible.
    return tag == "b" || tag == "i" || tag == "u" || StartsWith(tag, "size=") || StartsWith(tag, "color=") ||
           StartsWith(tag, "material=") || tag == "quad" || StartsWith(tag, "quad ");
}

// Code points per line (UTF-8 continuation bytes do not count).
std::vector<std::string> SplitLines(const std::string& s) {
    // Starts with one line, so an empty string yields one empty line and a trailing newline adds
    // another.
    std::vector<std::string> lines(1);
    for (char ch : s) {
        if (ch == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += ch;
        }
    }
    return lines;
}

int CodePoints(const std::string& s) {
    int n = 0;
    for (unsigned char ch : s) n += ((ch & 0xC0) != 0x80) ? 1 : 0;
    return n;
}

}  // namespace

void Text::SetText(const std::string& value) {
    if (value == text_) return;
    text_ = value;
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    // Negative sizes become 0 before the comparison, so setting -5 on a label of size 0 changes
    // nothing.
    if (size < 0) size = 0;
    if (size == fontSize_) return;
    fontSize_ = size;
    SetVerticesDirty();
}

void Text::SetFontStyle(FontStyle s) {
    if (s == fontStyle_) return;
    fontStyle_ = s;
    SetVerticesDirty();
}

void Text::SetAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    SetVerticesDirty();
}

void Text::SetSupportRichText(bool v) {
    if (v == supportRichText_) return;
    supportRichText_ = v;
    SetVerticesDirty();
}

void Text::SetLineSpacing(float v) {
    if (v == lineSpacing_) return;
    lineSpacing_ = v;
    SetVerticesDirty();
}

std::string Text::StripRichText(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            // When the text up to the next '>' is no tag, only the '<' is copied and scanning
            // resumes right after it. In "1 < 2 <b>x" the first '<' is kept and the later tag is
            // still found and removed.
            if (close != std::string::npos && IsMarkup(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

int Text::PlainTextLength(const std::string& text) {
    int n = 0;
    for (char ch : StripRichText(text)) {
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;  // UTF-8 continuation bytes are one character
    }
    return n;
}

std::string Text::visibleText() const { return supportRichText_ ? StripRichText(text_) : text_; }

float Text::preferredWidth() const {
    const std::string v = visibleText();
    if (v.empty()) return 0.0f;
    int widest = 0;
    // The widest line decides: "ab" over "cde" at size 20 gives 3 * 20 * 0.5 = 30.
    for (const std::string& line : SplitLines(v)) widest = CodePoints(line) > widest ? CodePoints(line) : widest;
    return static_cast<float>(widest) * static_cast<float>(fontSize_) * 0.5f;
}

float Text::preferredHeight() const {
    const std::string v = visibleText();
    if (v.empty()) return 0.0f;
    // Empty lines count as well, and the result equals the block height OnPopulateMesh() uses for
    // vertical placement.
    return static_cast<float>(SplitLines(v).size()) * static_cast<float>(fontSize_) * lineSpacing_;
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const std::string v = visibleText();
    if (v.empty()) return;
    const Rect r = rt->rect();
    const float size = static_cast<float>(fontSize_);
    const float advance = size * 0.5f;
    const float lineHeight = size * lineSpacing_;
    const std::vector<std::string> lines = SplitLines(v);
    // The anchor's number encodes a 3 by 3 grid: 5 gives column 2 (right) and row 1 (middle).
    const int column = static_cast<int>(alignment_) % 3;
    const int row = static_cast<int>(alignment_) / 3;
    const float total = static_cast<float>(lines.size()) * lineHeight;
    float top = r.yMax();
    // The block is centred by raising its top half its height: two lines of 20 around a centre of
    // 0 start at 20, and the second at 0.
    if (row == 1) top = r.center().y + total * 0.5f;
    if (row == 2) top = r.yMin() + total;
    const Color32 c(color());
    for (size_t li = 0; li < lines.size(); ++li) {
        const std::string& line = lines[li];
        const float width = static_cast<float>(CodePoints(line)) * advance;
        float x = r.xMin();
        if (column == 1) x = r.center().x - width * 0.5f;
        if (column == 2) x = r.xMax() - width;
        const float y1 = top - static_cast<float>(li) * lineHeight;
        // The quad is as tall as the font size whatever the spacing, so size 20 with spacing 1.5
        // leaves a gap of 10 below each line.
        const float y0 = y1 - size;
        for (size_t i = 0; i < line.size(); ++i) {
            const unsigned char ch = static_cast<unsigned char>(line[i]);
            if ((ch & 0xC0) == 0x80) continue;  // inside a multi-byte character
            // Blanks get no quad but still advance x below, which keeps the drawn width equal to
            // the code point count used for alignment.
            if (ch != ' ' && ch != '\t' && ch != '\r') {
                // Indices are relative to the vertices already in the helper, so this is read
                // before the four corners are added.
                const int start = vh.currentVertCount();
                vh.AddVert(Vector3(x, y1, 0.0f), c, Vector4(0.0f, 1.0f, 0.0f, 0.0f));
                vh.AddVert(Vector3(x + advance, y1, 0.0f), c, Vector4(1.0f, 1.0f, 0.0f, 0.0f));
                vh.AddVert(Vector3(x + advance, y0, 0.0f), c, Vector4(1.0f, 0.0f, 0.0f, 0.0f));
                vh.AddVert(Vector3(x, y0, 0.0f), c, Vector4(0.0f, 0.0f, 0.0f, 0.0f));
                vh.AddTriangle(start, start + 1, start + 2);
                vh.AddTriangle(start + 2, start + 3, start);
            }
            x += advance;
        }
    }
}

void Text::Reflect(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text_)
        .Field("fontSize", &Text::fontSize_)
        .Field("fontStyle", &Text::fontStyle_)
        .Field("alignment", &Text::alignment_)
        .Field("supportRichText", &Text::supportRichText_)
        .Field("lineSpacing", &Text::lineSpacing_)
        .Field("font", &Text::font)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
        .Field("alignByGeometry", &Text::alignByGeometry);
}

ENG_REGISTER(Text, MaskableGraphic)

}  // namespace eng
