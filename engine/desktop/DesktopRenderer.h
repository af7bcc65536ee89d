#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/DrawListBuilder.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace eng {

// Draws a frame's commands with SDL into a texture of the logical size, then shows that
// letterboxed in the window. Images and fonts load on first use; one that cannot be read
// draws a magenta box and is named once in a warning.
class DesktopRenderer {
public:
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    DesktopRenderer() = default;
    ~DesktopRenderer();
    DesktopRenderer(const DesktopRenderer&) = delete;
    DesktopRenderer& operator=(const DesktopRenderer&) = delete;

    // False (with an error) when the target cannot be made.
    bool Init(SDL_Renderer* renderer, Vector2 logicalSize);
    void Draw(const DrawListBuilder::Frame& frame);
    // The last drawn frame, letterboxed into the window.
    void Present(SDL_Window* window);

    // The last drawn frame at logical size, as 0xAARRGGBB pixels row by row from the top.
    std::vector<uint32_t> ReadPixels();
    bool SavePng(const std::string& path);

    Vector2 logicalSize() const { return size_; }

private:
    struct RichRun {
        std::string text;
        Color color;
        bool bold = false;
        bool italic = false;
        int size = 14;
    };
    void DrawMesh(const DrawCommand& c);
    void DrawText(const DrawCommand& c);
    void DrawMissing(const Rect& r);
    SDL_Texture* Image(const std::string& path, int& w, int& h);
    TTF_Font* Font(int size, bool bold, bool italic);
    SDL_Texture* Glyphs(TTF_Font* font, const std::string& text, const Color& color, int& w, int& h);
    static std::vector<RichRun> ParseRich(const DrawCommand& c);

    struct ImageEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    struct TextEntry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        bool used = false;
    };
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    Vector2 size_;
    std::unordered_map<std::string, ImageEntry> images_;
    std::map<std::tuple<int, bool, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, TextEntry> texts_;
    bool fontMissing_ = false;
    bool ttfStarted_ = false;
};

}  // namespace eng
