/*
 * Replays a frame's command list through SDL into an offscreen texture of fixed logical size, then
 * scales that texture into the window. Draw binds the texture, sends each command to DrawText or
 * DrawMesh under its own clip, and unbinds it; Present, ReadPixels and SavePng then work from the
 * finished texture, so they show the last Draw. Images, fonts and rendered words are cached in
 * three maps on first use. Images and fonts stay until the destructor, while word textures are
 * dropped after any frame that did not use them. Init must succeed before anything is drawn.
 */
#include "engine/desktop/DesktopRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/Letterbox.h"

namespace eng {
namespace {

// Values outside 0 to 1 are clamped before scaling, so 0.2 gives 51 and 1.7 gives 255 instead of
// wrapping around in the byte.
Uint8 Byte(float v) { return static_cast<Uint8>(Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f)); }

SDL_Color ToSdl(const Color& c) { return SDL_Color{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Rounds outwards so that partly covered pixels are included: x from 10.2 to 20.1 becomes x 10,
// width 11. A rectangle with negative extent ends up with width or height 0, which Draw tests for.
SDL_Rect Pixels(const Rect& r) {
    const int x0 = Mathf::FloorToInt(r.xMin()), y0 = Mathf::FloorToInt(r.yMin());
    const int x1 = Mathf::CeilToInt(r.xMax()), y1 = Mathf::CeilToInt(r.yMax());
    return SDL_Rect{x0, y0, Mathf::Max(0, x1 - x0), Mathf::Max(0, y1 - y0)};
}

// Accepts a colour name or #rrggbb or #rrggbbaa in either letter case. On false, out keeps its old
// value.
bool ParseColor(std::string v, Color& out) {
    for (char& ch : v) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    static const std::pair<const char*, Color> named[] = {
        {"red", Color::red()},         {"green", Color::green()},     {"blue", Color::blue()},
        {"white", Color::white()},     {"black", Color::black()},     {"yellow", Color::yellow()},
        {"cyan", Color::cyan()},       {"magenta", Color::magenta()}, {"grey", Color::gray()},
        {"gray", Color::gray()},       {"orange", Color(1.0f, 0.647f, 0.0f)}};
    for (const auto& [name, c] : named) {
        if (v == name) {
            out = c;
            return true;
        }
    }
    if (v.size() != 7 && v.size() != 9) return false;
    if (v[0] != '#') return false;
    char* end = nullptr;
    const unsigned long n = std::strtoul(v.c_str() + 1, &end, 16);
    // Parsing must stop exactly at the terminator, so "#12345g" is refused although its first
    // digits are valid.
    if (!end || *end != '\0') return false;
    if (v.size() == 7) {
        // Six digits carry no alpha, so the colour is opaque: "#ff8000" gives bytes 255, 128 and
        // 0. With eight digits each channel sits 8 bits higher and the lowest byte is alpha.
        out = Color(((n >> 16) & 255) / 255.0f, ((n >> 8) & 255) / 255.0f, (n & 255) / 255.0f, 1.0f);
    } else {
        out = Color(((n >> 24) & 255) / 255.0f, ((n >> 16) & 255) / 255.0f, ((n >> 8) & 255) / 255.0f, (n & 255) / 255.0f);
    }
    return true;
}

}  // namespace

// Must run while the SDL renderer still exists, because the textures belong to it. Fonts are
// closed before TTF_Quit, which ends the library they depend on.
DesktopRenderer::~DesktopRenderer() {
    for (auto& [path, e] : images_) {
        // A failed load is cached with a null texture, hence the test; texts_ only ever receives
        // entries with a real texture.
        if (e.texture) SDL_DestroyTexture(e.texture);
    }
    for (auto& [key, e] : texts_) SDL_DestroyTexture(e.texture);
    for (auto& [key, f] : fonts_) {
        if (f) TTF_CloseFont(f);
    }
    if (target_) SDL_DestroyTexture(target_);
    if (ttfStarted_) TTF_Quit();
}

// Only a missing target is fatal. Without the font library the renderer still works, and
// fontMissing_ makes Font return null from then on.
bool DesktopRenderer::Init(SDL_Renderer* renderer, Vector2 logicalSize) {
    renderer_ = renderer;
    size_ = logicalSize;
    // Target access is what allows SDL_SetRenderTarget to draw into this texture. The size is cut
    // to whole pixels, the same way ReadPixels and SavePng compute it.
    target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                static_cast<int>(size_.x), static_cast<int>(size_.y));
    if (!target_) {
        Log::Error(std::string("Cannot make the frame texture: ") + SDL_GetError());
        return false;
    }
    if (TTF_Init() == 0) {
        ttfStarted_ = true;
    } else {
        Log::Warning(std::string("Fonts are off, texts draw as boxes: ") + TTF_GetError());
        fontMissing_ = true;
    }
    return true;
}

void DesktopRenderer::Draw(const DrawListBuilder::Frame& frame) {
    SDL_SetRenderTarget(renderer_, target_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color bg = ToSdl(frame.background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
    // Geometry without a texture takes its blend mode from the renderer, so translucent untextured
    // meshes depend on this.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // First half of a mark and sweep: Glyphs sets the flag again on each entry it hands out, and
    // the loop at the end destroys those left unmarked.
    for (auto& [key, e] : texts_) e.used = false;
    for (const DrawCommand& c : frame.commands) {
        if (c.clipped) {
            const SDL_Rect clip = Pixels(c.clip);
            // Nothing could show through an empty clip. A text skipped here is not marked as used
            // either, so its words leave the cache unless another command needs them.
            if (clip.w == 0 || clip.h == 0) continue;
            SDL_RenderSetClipRect(renderer_, &clip);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        if (c.kind == DrawCommand::Kind::Text) {
            DrawText(c);
        } else {
            DrawMesh(c);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Texts not shown this frame give their textures back.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.used) {
            ++it;
        } else {
            SDL_DestroyTexture(it->second.texture);
            // erase returns the following iterator, so only the branch that keeps an entry
            // advances by itself.
            it = texts_.erase(it);
        }
    }
    // Present draws to whatever target is bound, so the window has to be the target again before
    // this returns.
    SDL_SetRenderTarget(renderer_, nullptr);
}

void DesktopRenderer::Present(SDL_Window* window) {
    int w = 0, h = 0;
    // This is the size in real pixels, which on a high-DPI display can be larger than the window
    // size that mouse positions use.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    (void)window;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clearing to black first paints the bars that the letterboxed copy leaves uncovered.
    SDL_RenderClear(renderer_);
    const SDL_Rect box = Pixels(Letterbox::Fit(size_, Vector2(static_cast<float>(w), static_cast<float>(h))));
    SDL_RenderCopy(renderer_, target_, nullptr, &box);
    SDL_RenderPresent(renderer_);
}

// Converts the vertices to SDL's form and submits all the triangles in one call. An image that
// failed to load leaves tex null, and the shape is then filled with opaque magenta whatever its
// vertex colours are.
void DesktopRenderer::DrawMesh(const DrawCommand& c) {
    if (c.vertices.empty() || c.indices.empty()) return;
    SDL_Texture* tex = nullptr;
    int tw = 1, th = 1;
    bool missing = false;
    if (!c.imagePath.empty()) {
        tex = Image(c.imagePath, tw, th);
        missing = tex == nullptr;
    }
    std::vector<SDL_Vertex> verts;
    verts.reserve(c.vertices.size());
    for (const DrawVertex& v : c.vertices) {
        SDL_Vertex sv;
        sv.position = SDL_FPoint{v.position.x, v.position.y};
        sv.color = missing ? SDL_Color{255, 0, 255, 255} : ToSdl(v.color);
        // The incoming uv is in image pixels while SDL wants fractions: 64 on a 256 pixel wide
        // image becomes 0.25. The size is 0 for an image that could not be read, so the test
        // avoids a division by zero.
        sv.tex_coord = SDL_FPoint{tw > 0 ? v.uv.x / static_cast<float>(tw) : 0.0f, th > 0 ? v.uv.y / static_cast<float>(th) : 0.0f};
        verts.push_back(sv);
    }
    const int n = static_cast<int>(verts.size());
    std::vector<int> indices;
    indices.reserve(c.indices.size());
    // Only whole triples are taken; with 7 indices the last one is ignored.
    for (size_t i = 0; i + 2 < c.indices.size(); i += 3) {
        const int a = c.indices[i], b = c.indices[i + 1], d = c.indices[i + 2];
        // SDL_RenderGeometry refuses the whole call when one index is out of range, so a bad
        // triangle is dropped alone and the rest still draw.
        if (a < 0 || b < 0 || d < 0 || a >= n || b >= n || d >= n) continue;
        indices.insert(indices.end(), {a, b, d});
    }
    if (indices.empty()) return;
    SDL_RenderGeometry(renderer_, tex, verts.data(), n, indices.data(), static_cast<int>(indices.size()));
}

void DesktopRenderer::DrawMissing(const Rect& r) {
    const SDL_Rect box = Pixels(r);
    SDL_SetRenderDrawColor(renderer_, 255, 0, 255, 255);
    SDL_RenderDrawRect(renderer_, &box);
}

// Looks the path up and loads it on a miss. Failures are stored as well, so a bad path costs one
// disk access and one warning, not one per frame. A file that changes later is not read again. The
// cache keeps ownership of the returned texture.
SDL_Texture* DesktopRenderer::Image(const std::string& path, int& w, int& h) {
    auto it = images_.find(path);
    if (it == images_.end()) {
        ImageEntry e;
        if (SDL_Surface* s = IMG_Load(path.c_str())) {
            e.texture = SDL_CreateTextureFromSurface(renderer_, s);
            e.w = s->w;
            e.h = s->h;
            // The texture holds its own copy of the pixels, so the surface can go at once.
            SDL_FreeSurface(s);
        }
        if (!e.texture) Log::Warning("Image " + path + " cannot be read; it draws as a magenta box");
        it = images_.emplace(path, e).first;
    }
    w = it->second.w;
    h = it->second.h;
    return it->second.texture;
}

// Opens one font object per size and style and keeps it until the destructor. Glyphs relies on
// that, because it uses the font's address in its cache key.
TTF_Font* DesktopRenderer::Font(int size, bool bold, bool italic) {
    if (fontMissing_) return nullptr;
    // Clamping comes before the key is built, so sizes 0 and -5 both share the entry for size 1.
    size = Mathf::Clamp(size, 1, 400);
    const auto key = std::make_tuple(size, bold, italic);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(bold ? kBoldFontFile : kFontFile, size);
    // Without the bold file the regular one stands in, and it is stored under the bold key so the
    // lookup is not repeated.
    if (!f && bold) f = TTF_OpenFont(kFontFile, size);
    if (!f) {
        Log::Warning(std::string("Font ") + kFontFile + " cannot be read (" + TTF_GetError() +
                     "); texts draw as magenta boxes. Install fonts-dejavu-core.");
        // From here on every call returns null at the top, even for sizes already open, so the
        // warning appears once and each text with content draws as a box.
        fontMissing_ = true;
        return nullptr;
    }
    // The style is set on the font object itself; this does not slant upright text because italic
    // is part of the key and has its own object.
    if (italic) TTF_SetFontStyle(f, TTF_STYLE_ITALIC);
    fonts_.emplace(key, f);
    return f;
}

// Returns the texture of one word, rendering it on a miss. The key joins font, colour and text,
// with the text last so that any character in it is unambiguous. The texture stays owned by texts_
// and lasts at least until the end of the current Draw. On null, w and h are left alone and
// nothing is cached, so the next draw tries again.
SDL_Texture* DesktopRenderer::Glyphs(TTF_Font* font, const std::string& text, const Color& color, int& w, int& h) {
    const SDL_Color sc = ToSdl(color);
    std::string key = std::to_string(reinterpret_cast<uintptr_t>(font)) + "|" + std::to_string(sc.r) + "," +
                      std::to_string(sc.g) + "," + std::to_string(sc.b) + "," + std::to_string(sc.a) + "|" + text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{sc.r, sc.g, sc.b, 255});
        if (!s) return nullptr;
        TextEntry e;
        e.texture = SDL_CreateTextureFromSurface(renderer_, s);
        e.w = s->w;
        e.h = s->h;
        SDL_FreeSurface(s);
        if (!e.texture) return nullptr;
        // The glyphs are rendered opaque and faded here. The fade is stored on the texture, which
        // is why alpha has to be part of the key.
        SDL_SetTextureAlphaMod(e.texture, sc.a);
        it = texts_.emplace(std::move(key), e).first;
    }
    it->second.used = true;
    w = it->second.w;
    h = it->second.h;
    return it->second.texture;
}

// Splits the text into runs of uniform style. Each recognised tag first flushes the text gathered
// so far under the old style, then changes the state, so "a", a bold "b" and a plain "c" give
// three runs. Without richText the whole string is one run.
std::vector<DesktopRenderer::RichRun> DesktopRenderer::ParseRich(const DrawCommand& c) {
    const bool bold0 = c.fontStyle == Text::FontStyle::Bold || c.fontStyle == Text::FontStyle::BoldAndItalic;
    const bool italic0 = c.fontStyle == Text::FontStyle::Italic || c.fontStyle == Text::FontStyle::BoldAndItalic;
    std::vector<RichRun> runs;
    // Colours and sizes are stacks so that closing a tag restores the enclosing value. The bottom
    // entry is the command's own and is never popped, so back() is always valid.
    std::vector<Color> colors{c.color};
    std::vector<int> sizes{c.fontSize};
    // Bold and italic are counters, not flags: after two nested openings, one closing tag still
    // leaves the style on.
    int bold = bold0 ? 1 : 0, italic = italic0 ? 1 : 0;
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        Color col = colors.back();
        if (colors.size() > 1) col.a *= c.color.a;  // the graphic's fade applies to tagged runs too
        runs.push_back(RichRun{pending, col, bold > 0, italic > 0, sizes.back()});
        pending.clear();
    };
    const std::string& t = c.text;
    for (size_t i = 0; i < t.size(); ++i) {
        if (c.richText && t[i] == '<') {
            const size_t close = t.find('>', i);
            if (close != std::string::npos) {
                const std::string tag = t.substr(i + 1, close - i - 1);
                bool known = true;
                Color col;
                if (tag == "b") { flush(); ++bold; }
                else if (tag == "/b") { flush(); bold = Mathf::Max(0, bold - 1); }
                else if (tag == "i") { flush(); ++italic; }
                else if (tag == "/i") { flush(); italic = Mathf::Max(0, italic - 1); }
                else if (tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), col)) { flush(); colors.push_back(col); }
                else if (tag == "/color") { flush(); if (colors.size() > 1) colors.pop_back(); }
                else if (tag.rfind("size=", 0) == 0) {
                    flush();
                    // A tag's size is multiplied by textScale, so size=20 at scale 1.5 gives 30.
                    // atoi yields 0 for text that is not a number, which the lower bound turns
                    // into 1.
                    sizes.push_back(Mathf::Max(1, Mathf::RoundToInt(static_cast<float>(std::atoi(tag.c_str() + 5)) * c.textScale)));
                }
                else if (tag == "/size") { flush(); if (sizes.size() > 1) sizes.pop_back(); }
                else if (tag.rfind("material=", 0) == 0 || tag == "/material" || tag.rfind("quad", 0) == 0) { /* not drawn */ }
                else known = false;
                // An unknown tag, or a colour that does not parse, falls through, so its
                // characters are printed as ordinary text.
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        pending += t[i];
    }
    flush();
    return runs;
}

// Works in stages: runs are cut into measured words, the words are gathered into lines, and the
// lines are placed and drawn. Nothing is drawn before all the words are measured, since alignment
// needs the full height and each line's width.
void DesktopRenderer::DrawText(const DrawCommand& c) {
    struct Piece {
        std::string text;
        TTF_Font* font;
        Color color;
        int w = 0, h = 0, ascent = 0, skip = 0;
        bool newline = false;
    };
    std::vector<Piece> pieces;
    for (const RichRun& run : ParseRich(c)) {
        TTF_Font* font = Font(run.size, run.bold, run.italic);
        if (!font) {
            // One run without a font replaces the whole text with an outline; no earlier run has
            // been drawn yet.
            DrawMissing(c.rect);
            return;
        }
        // Words keep their trailing space; line breaks are pieces of their own.
        std::string word;
        // Ends the current word, if there is one, and adds a break piece when asked. Words also
        // end with their run, so a line may wrap where the style changes inside a word.
        auto push = [&](bool newline) {
            if (!word.empty()) {
                Piece p{word, font, run.color};
                TTF_SizeUTF8(font, word.c_str(), &p.w, &p.h);
                p.ascent = TTF_FontAscent(font);
                p.skip = TTF_FontLineSkip(font);
                pieces.push_back(std::move(p));
                word.clear();
            }
            if (newline) {
                Piece p{"", font, run.color};
                p.newline = true;
                p.skip = TTF_FontLineSkip(font);
                pieces.push_back(std::move(p));
            }
        };
        for (char ch : run.text) {
            if (ch == '\n') {
                push(true);
            } else {
                // Going byte by byte cannot cut a UTF-8 character, because a space or newline byte
                // never occurs inside a longer sequence.
                word += ch;
                if (ch == ' ') push(false);
            }
        }
        push(false);
    }
    struct Line {
        // These point into the pieces vector, which must not grow any more once lines are being
        // built.
        std::vector<const Piece*> pieces;
        int width = 0, ascent = 0, skip = 0;
    };
    std::vector<Line> lines(1);
    const float maxWidth = c.rect.width;
    for (const Piece& p : pieces) {
        if (p.newline) {
            // A line with no words takes its height from the font of the break, so blank lines
            // keep their space.
            if (lines.back().skip == 0) lines.back().skip = p.skip;
            lines.emplace_back();
            continue;
        }
        Line* line = &lines.back();
        // The first word of a line is always accepted, so one wider than the rectangle sticks out
        // instead of leaving an empty line. The trailing space counts: at width 90, a 15 pixel
        // word does not fit into 100.
        if (c.wrap && !line->pieces.empty() && static_cast<float>(line->width + p.w) > maxWidth) {
            lines.emplace_back();
            line = &lines.back();
        }
        line->pieces.push_back(&p);
        line->width += p.w;
        line->ascent = Mathf::Max(line->ascent, p.ascent);
        line->skip = Mathf::Max(line->skip, p.skip);
    }
    float total = 0.0f;
    for (const Line& l : lines) total += static_cast<float>(l.skip) * c.lineSpacing;
    const int a = static_cast<int>(c.alignment);
    // Alignment counts row by row, so 5 splits into row 1 and column 2, which is middle right.
    const int row = a / 3, column = a % 3;  // upper/middle/lower, left/centre/right
    float y = c.rect.y;
    // Text taller than the rectangle makes this offset negative and spills equally above and
    // below.
    if (row == 1) y += (c.rect.height - total) * 0.5f;
    if (row == 2) y += c.rect.height - total;
    for (const Line& l : lines) {
        float x = c.rect.x;
        if (column == 1) x += (c.rect.width - static_cast<float>(l.width)) * 0.5f;
        if (column == 2) x += c.rect.width - static_cast<float>(l.width);
        for (const Piece* p : l.pieces) {
            int w = 0, h = 0;
            if (SDL_Texture* tex = Glyphs(p->font, p->text, p->color, w, h)) {
                // Lines words up on a common baseline: next to an ascent of 20, a word with ascent
                // 12 is moved down by 8.
                const SDL_FRect dst{x, y + static_cast<float>(l.ascent - p->ascent), static_cast<float>(w), static_cast<float>(h)};
                SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
            }
            // Advances by the measured width even if the texture failed, so later words keep their
            // places.
            x += static_cast<float>(p->w);
        }
        y += static_cast<float>(l.skip) * c.lineSpacing;
    }
}

// Returns an empty vector on failure, which SavePng takes as its signal to stop. The target is
// unbound again on both paths.
std::vector<uint32_t> DesktopRenderer::ReadPixels() {
    const int w = static_cast<int>(size_.x), h = static_cast<int>(size_.y);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    SDL_SetRenderTarget(renderer_, target_);
    // The pitch of 4 bytes per pixel matches the vector, which has no padding between rows.
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) {
        Log::Error(std::string("Cannot read the frame back: ") + SDL_GetError());
        pixels.clear();
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    return pixels;
}

bool DesktopRenderer::SavePng(const std::string& path) {
    std::vector<uint32_t> pixels = ReadPixels();
    if (pixels.empty()) return false;
    const int w = static_cast<int>(size_.x), h = static_cast<int>(size_.y);
    // The surface borrows the vector's memory without copying it. The alpha change below therefore
    // reaches the file, and pixels must outlive the surface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    // The frame is opaque: what a player sees.
    for (uint32_t& p : pixels) p |= 0xFF000000u;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::Error("Cannot save the screenshot " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace eng
