// Makes the placeholder art and sounds of the bundled content: one atlas per sprite bundle
// (simple shapes by kind, drawn light so each sprite's colour tints them) and one short WAV
// per clip. Run it again only when content names new sprites or clips:
//   cmake --build build --target placeholders
// It rewrites each sprites.json with the atlas regions (names, sizes and pivots kept) and
// replaces each clips.json entry by a WAV of the same name and length.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Sprites divides by the shorter side, so that side gets 64 pixels and the other follows the
// ratio: 1 x 2 becomes 64 x 128.
constexpr int kCell = 64;       // pixels per world unit of a sprite's shorter side
constexpr int kAtlasWidth = 1024;
constexpr int kRate = 16000;    // placeholder sounds: 8-bit mono

// Case-sensitive search anywhere in the name. Draw and Sound take the first branch that matches,
// so the order of their tests is part of the result.
bool Has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// A light shape on a transparent cell; coverage by 4 x 4 samples per pixel.
struct Cell {
    int w, h;
    // Four bytes per pixel, rows from the top down, colour not multiplied by alpha.
    std::vector<uint8_t> rgba;
    Cell(int width, int height) : w(width), h(height), rgba(static_cast<size_t>(width) * height * 4, 0) {}

    // Paints grey level `level` where inside(u, v) holds, u and v in 0..1 from the lower left.
    void Paint(const std::function<bool(float, float)>& inside, uint8_t level, float alpha = 1.0f) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy) {
                    for (int sx = 0; sx < 4; ++sx) {
                        // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel in each direction.
                        // Rows run downwards while v runs upwards, hence the 1 - in the next line.
                        const float u = (x + (sx + 0.5f) / 4.0f) / w;
                        const float v = 1.0f - (y + (sy + 0.5f) / 4.0f) / h;
                        hits += inside(u, v) ? 1 : 0;
                    }
                }
                if (hits == 0) continue;
                // Coverage becomes opacity: 8 of 16 samples inside at alpha 1 give 0.5, which
                // smooths the edges.
                const float a = alpha * hits / 16.0f;
                uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                const float old = p[3] / 255.0f;
                // The new paint goes over what is there. Half-covering an opaque 255 with level
                // 150 keeps the pixel opaque and gives 202.5, stored as 203.
                const float out = a + old * (1.0f - a);
                for (int c = 0; c < 3; ++c) {
                    // Dividing by the resulting alpha keeps the colour unmultiplied: level 200 at
                    // half coverage over an empty pixel stays 200 instead of darkening to 100.
                    const float mixed = (level * a + p[c] * old * (1.0f - a)) / (out > 0 ? out : 1.0f);
                    p[c] = static_cast<uint8_t>(std::lround(std::clamp(mixed, 0.0f, 255.0f)));
                }
                p[3] = static_cast<uint8_t>(std::lround(out * 255.0f));
            }
        }
    }
};

// Radii are fractions of the cell, not pixels, so a circle stretches with it: r = 0.4 on a 64 x
// 128 cell is 25.6 pixels wide and 51.2 high from the centre.
auto Circle(float cx, float cy, float r) {
    return [=](float u, float v) { return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r; };
}
auto Ellipse(float cx, float cy, float rx, float ry) {
    return [=](float u, float v) { return ((u - cx) / rx) * ((u - cx) / rx) + ((v - cy) / ry) * ((v - cy) / ry) <= 1.0f; };
}
auto Box(float x0, float y0, float x1, float y1) {
    return [=](float u, float v) { return u >= x0 && u <= x1 && v >= y0 && v <= y1; };
}
// Even-odd test: each edge crossed to the right of the point flips the answer, and an odd number
// means inside. The comparison of yi and yj also rules out level edges, for which the division
// would be by zero. The returned function owns its points.
auto Polygon(std::vector<std::pair<float, float>> pts) {
    return [pts = std::move(pts)](float u, float v) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const auto [xi, yi] = pts[i];
            const auto [xj, yj] = pts[j];
            if ((yi > v) != (yj > v) && u < (xj - xi) * (v - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
}
// Alternates outer and inner corners, starting straight up and turning by pi / points: five points
// give ten corners 36 degrees apart.
std::vector<std::pair<float, float>> Star(float cx, float cy, float outer, float inner, int points) {
    std::vector<std::pair<float, float>> p;
    for (int i = 0; i < points * 2; ++i) {
        const float a = static_cast<float>(M_PI) / 2.0f + i * static_cast<float>(M_PI) / points;
        const float r = i % 2 == 0 ? outer : inner;
        p.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return p;
}

// Each kind of thing its own silhouette, outlined darker so shapes read under any tint.
void Draw(Cell& c, const std::string& name) {
    const uint8_t edge = 150, body = 255, detail = 200;
    // Paints the larger shape dark and the smaller one light on top, so only a rim of the first
    // remains. Radii 0.46 and 0.4 leave about 4 pixels in a 64-pixel cell. The order of the two
    // calls matters.
    auto twice = [&](auto outer, auto inner) {
        c.Paint(outer, edge);
        c.Paint(inner, body);
    };
    // Earlier tests win over later ones: a name with both "Knight" and "Hit" is drawn as a knight,
    // and one with "Boss" and "Frame" as a frame.
    if (name == "White" || Has(name, "Panel") || Has(name, "Background")) {
        c.Paint(Box(0, 0, 1, 1), body);
        if (Has(name, "Background")) c.Paint([](float, float v) { return v < 0.35f; }, detail);
    } else if (name == "Shadow") {
        // A translucent outer ellipse with an opaque core gives a two-step soft edge.
        c.Paint(Ellipse(0.5f, 0.5f, 0.5f, 0.5f), body, 0.6f);
        c.Paint(Ellipse(0.5f, 0.5f, 0.35f, 0.35f), body, 1.0f);
    } else if (name == "Ground") {
        c.Paint(Box(0, 0, 1, 1), detail);
        c.Paint(Box(0, 0.85f, 1, 1), body);
        // Twelve specks across the width, cycling through the heights 0.3, 0.425 and 0.55.
        for (int i = 0; i < 12; ++i) c.Paint(Circle(0.04f + i * 0.083f, 0.3f + 0.25f * (i % 3) / 2.0f, 0.012f), edge);
    } else if (Has(name, "Frame")) {
        c.Paint(Box(0, 0, 1, 1), edge);
        c.Paint(Box(0.08f, 0.08f, 0.92f, 0.92f), body);
        c.Paint(Box(0.16f, 0.16f, 0.84f, 0.84f), body, 0.35f);
    } else if (Has(name, "Knight")) {
        if (Has(name, "Point")) {
            twice(Polygon(Star(0.5f, 0.5f, 0.48f, 0.2f, 5)), Polygon(Star(0.5f, 0.5f, 0.4f, 0.16f, 5)));
        } else {
            c.Paint(Box(0.3f, 0.05f, 0.7f, 0.55f), edge);        // body
            c.Paint(Box(0.34f, 0.09f, 0.66f, 0.51f), body);
            twice(Circle(0.5f, 0.72f, 0.2f), Circle(0.5f, 0.72f, 0.16f));  // helmet
            c.Paint(Box(0.38f, 0.7f, 0.62f, 0.75f), edge);       // visor
            c.Paint(Box(0.76f, 0.1f, 0.82f, 0.7f), detail);      // sword
        }
    } else if (Has(name, "Radoro") || Has(name, "Familiar")) {
        twice(Polygon({{0.2f, 0.55f}, {0.3f, 0.95f}, {0.45f, 0.6f}}), Polygon({{0.24f, 0.6f}, {0.3f, 0.85f}, {0.4f, 0.62f}}));
        twice(Polygon({{0.55f, 0.6f}, {0.7f, 0.95f}, {0.8f, 0.55f}}), Polygon({{0.6f, 0.62f}, {0.7f, 0.85f}, {0.76f, 0.6f}}));
        twice(Circle(0.5f, 0.42f, 0.34f), Circle(0.5f, 0.42f, 0.3f));
        c.Paint(Circle(0.38f, 0.48f, 0.05f), edge);
        c.Paint(Circle(0.62f, 0.48f, 0.05f), edge);
    } else if (Has(name, "Slime")) {
        // An ellipse cut off at v = 0.08 for a flat base. The outer one tops out at 0.08 + 0.7 =
        // 0.78, the inner at 0.1 + 0.64 = 0.74.
        auto dome = [](float cx, float cy, float rx, float ry) {
            return [=](float u, float v) { return v >= 0.08f && ((u - cx) / rx) * ((u - cx) / rx) + ((v - cy) / ry) * ((v - cy) / ry) <= 1.0f; };
        };
        twice(dome(0.5f, 0.08f, 0.46f, 0.7f), dome(0.5f, 0.1f, 0.41f, 0.64f));
        c.Paint(Circle(0.38f, 0.35f, 0.05f), edge);
        c.Paint(Circle(0.62f, 0.35f, 0.05f), edge);
    } else if (Has(name, "Goblin")) {
        twice(Polygon({{0.1f, 0.75f}, {0.5f, 0.55f}, {0.9f, 0.75f}, {0.5f, 0.95f}}), Polygon({{0.16f, 0.75f}, {0.5f, 0.6f}, {0.84f, 0.75f}, {0.5f, 0.9f}}));
        twice(Polygon({{0.3f, 0.05f}, {0.7f, 0.05f}, {0.6f, 0.58f}, {0.4f, 0.58f}}), Polygon({{0.34f, 0.09f}, {0.66f, 0.09f}, {0.57f, 0.55f}, {0.43f, 0.55f}}));
    } else if (Has(name, "Golem") || Has(name, "Boss")) {
        twice(Box(0.1f, 0.05f, 0.9f, 0.8f), Box(0.15f, 0.1f, 0.85f, 0.75f));
        twice(Box(0.3f, 0.75f, 0.7f, 0.98f), Box(0.34f, 0.78f, 0.66f, 0.94f));
        c.Paint(Box(0.32f, 0.5f, 0.44f, 0.6f), edge);
        c.Paint(Box(0.56f, 0.5f, 0.68f, 0.6f), edge);
    } else if (Has(name, "Rune") || Has(name, "Stone") || Has(name, "Shard") || Has(name, "Scale")) {
        twice(Polygon({{0.5f, 0.02f}, {0.95f, 0.5f}, {0.5f, 0.98f}, {0.05f, 0.5f}}), Polygon({{0.5f, 0.1f}, {0.87f, 0.5f}, {0.5f, 0.9f}, {0.13f, 0.5f}}));
        c.Paint(Polygon({{0.5f, 0.3f}, {0.66f, 0.5f}, {0.5f, 0.7f}, {0.34f, 0.5f}}), detail);
    } else if (Has(name, "Gold") || Has(name, "Core")) {
        twice(Circle(0.5f, 0.5f, 0.46f), Circle(0.5f, 0.5f, 0.4f));
        // A thin ring inside the disc, between radii 0.26 and 0.3.
        c.Paint([](float u, float v) { const float d = std::hypot(u - 0.5f, v - 0.5f); return d > 0.26f && d < 0.3f; }, edge);
    } else if (Has(name, "Tonic") || Has(name, "Draught") || Has(name, "Antidote")) {
        twice(Circle(0.5f, 0.35f, 0.3f), Circle(0.5f, 0.35f, 0.26f));
        twice(Box(0.4f, 0.55f, 0.6f, 0.9f), Box(0.44f, 0.58f, 0.56f, 0.86f));
        c.Paint(Box(0.36f, 0.86f, 0.64f, 0.95f), edge);
    } else if (Has(name, "Feather")) {
        twice(Polygon({{0.15f, 0.1f}, {0.9f, 0.9f}, {0.35f, 0.65f}}), Polygon({{0.22f, 0.16f}, {0.82f, 0.82f}, {0.38f, 0.6f}}));
    } else if (Has(name, "Brush")) {
        twice(Box(0.42f, 0.05f, 0.58f, 0.6f), Box(0.45f, 0.08f, 0.55f, 0.57f));
        twice(Box(0.25f, 0.6f, 0.75f, 0.95f), Box(0.29f, 0.63f, 0.71f, 0.91f));
    } else if (Has(name, "Fang")) {
        twice(Polygon({{0.2f, 0.9f}, {0.8f, 0.9f}, {0.5f, 0.05f}}), Polygon({{0.27f, 0.85f}, {0.73f, 0.85f}, {0.5f, 0.15f}}));
    } else if (Has(name, "Projectile") || Has(name, "Arrow") || Has(name, "Fireball") || Has(name, "Bullet")) {
        // The trail narrows to the left and is painted first, so the head covers its wide end.
        c.Paint(Polygon({{0.05f, 0.45f}, {0.6f, 0.3f}, {0.6f, 0.7f}, {0.05f, 0.55f}}), detail, 0.7f);
        twice(Circle(0.7f, 0.5f, 0.25f), Circle(0.7f, 0.5f, 0.2f));
    } else if (Has(name, "Effect") || Has(name, "Hit") || Has(name, "Spark") || Has(name, "Slash")) {
        twice(Polygon(Star(0.5f, 0.5f, 0.5f, 0.18f, 8)), Polygon(Star(0.5f, 0.5f, 0.42f, 0.14f, 8)));
    } else {
        // Names that match nothing above still get a plain disc, so no sprite comes out empty.
        twice(Circle(0.5f, 0.5f, 0.46f), Circle(0.5f, 0.5f, 0.4f));
    }
}

bool SavePng(const fs::path& path, int w, int h, std::vector<uint8_t>& rgba) {
    // The surface borrows the pixels of rgba and does not copy them, so the vector must outlive
    // it; SDL_FreeSurface leaves them alone. The pitch is w * 4 because rows are stored without
    // padding.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    fs::create_directories(path.parent_path());
    const bool ok = IMG_SavePNG(s, path.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

std::string Compact(const json& j) {
    std::string s = j.dump();
    // One space after separators, as the hand-written files have.
    std::string out;
    // Tracks whether the scan is inside a string, so commas and colons in names and values gain no
    // space. {"a":[1,2]} becomes {"a": [1, 2]}.
    bool quoted = false;
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        if (ch == '"' && (i == 0 || s[i - 1] != '\\')) quoted = !quoted;
        out += ch;
        if (!quoted && (ch == ',' || ch == ':')) out += ' ';
    }
    return out;
}

bool Sprites(const fs::path& bundle) {
    const fs::path file = bundle / "sprites.json";
    std::ifstream in(file);
    // With exceptions off, broken or missing input yields a discarded value, which the is_object
    // test below turns away. The ordered json type keeps the entries in file order when they are
    // written back.
    json doc = json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        std::fprintf(stderr, "%s: not a JSON object; skipped\n", file.string().c_str());
        return false;
    }
    // A sprite's place in atlas pixels. Placing and drawing are separate passes because the atlas
    // height is known only after the last sprite is placed.
    struct Place {
        std::string name;
        int x, y, w, h;
    };
    std::vector<Place> places;
    // Sprites fill rows from left to right: x and y mark the next free corner, and rowHeight is
    // the tallest sprite in the current row.
    int x = 0, y = 0, rowHeight = 0;
    for (auto& [name, entry] : doc.items()) {
        if (!entry.is_object()) continue;
        if (!entry.contains("size")) entry["size"] = json::array({1, 1});  // what it was without an image
        const float sw = entry["size"][0].get<float>(), sh = entry["size"][1].get<float>();
        // The floor of 0.01 keeps a zero size from causing a division by zero.
        const float shorter = std::max(0.01f, std::min(sw, sh));
        int w = std::clamp(static_cast<int>(std::lround(kCell * sw / shorter)), 8, kAtlasWidth);
        int h = std::clamp(static_cast<int>(std::lround(kCell * sh / shorter)), 8, kAtlasWidth);
        // Caps the longer side at 256 and keeps the ratio: 8 x 1 starts as 512 x 64 and ends as
        // 256 x 32. The other side must be computed first, while the old length is still there.
        if (w > 4 * kCell) { h = h * 4 * kCell / w; w = 4 * kCell; }
        if (h > 4 * kCell) { w = w * 4 * kCell / h; h = 4 * kCell; }
        // No sprite is wider than 256, so one always fits on a fresh row. With the 2-pixel gap, a
        // 64-wide sprite takes 66, and fifteen of them fit in 1024.
        if (x + w > kAtlasWidth) {
            x = 0;
            y += rowHeight + 2;
            rowHeight = 0;
        }
        places.push_back(Place{name, x, y, w, h});
        x += w + 2;
        rowHeight = std::max(rowHeight, h);
    }
    // The last row needs no gap below it.
    const int height = y + rowHeight;
    // Without a sprite entry neither the atlas nor sprites.json is written.
    if (places.empty()) return true;
    std::vector<uint8_t> atlas(static_cast<size_t>(kAtlasWidth) * height * 4, 0);
    for (const Place& p : places) {
        Cell cell(p.w, p.h);
        Draw(cell, p.name);
        for (int row = 0; row < p.h; ++row) {
            // Copies row by row because the cell and the atlas have different row lengths. The
            // places do not overlap, so nothing needs blending.
            std::copy_n(&cell.rgba[static_cast<size_t>(row) * p.w * 4], static_cast<size_t>(p.w) * 4,
                        &atlas[(static_cast<size_t>(p.y + row) * kAtlasWidth + p.x) * 4]);
        }
        // The name came from this document, so the lookup finds the existing entry and adds none;
        // its other fields stay.
        json& entry = doc[p.name];
        entry["image"] = "art/Atlas.png";
        entry["rect"] = json::array({p.x, p.y, p.w, p.h});
    }
    // The atlas is saved before sprites.json is rewritten, so if that fails the JSON still
    // describes the old state.
    if (!SavePng(bundle / "art" / "Atlas.png", kAtlasWidth, height, atlas)) {
        std::fprintf(stderr, "%s: cannot write the atlas: %s\n", bundle.string().c_str(), IMG_GetError());
        return false;
    }
    std::ostringstream text;
    text << "{\n";
    size_t i = 0;
    for (auto& [name, entry] : doc.items()) {
        // One entry per line, with a comma after all but the last. Entries that are not objects
        // got no region but are written back too.
        text << "  " << json(name).dump() << ": " << Compact(entry) << (++i < doc.size() ? ",\n" : "\n");
    }
    text << "}\n";
    std::ofstream(file) << text.str();
    std::printf("%s: %zu sprites in art/Atlas.png\n", bundle.filename().string().c_str(), places.size());
    return true;
}

// --- sounds ---

uint32_t g_seed = 1;
float Noise() {
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The low 8 bits, the
    // least random in this kind of generator, are dropped, and the other 24 are scaled to -1 up to
    // just below 1.
    g_seed = g_seed * 1664525u + 1013904223u;
    return static_cast<float>(g_seed >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

float Tone(float freq, float t) { return std::sin(2.0f * static_cast<float>(M_PI) * freq * t); }

// Returns count samples at kRate, meant to lie within -1..1; WriteWav clamps the rest. A count of
// 0 gives an empty result, and the divisions by length are then never reached.
std::vector<float> Sound(const std::string& name, int count) {
    std::vector<float> s(static_cast<size_t>(count), 0.0f);
    const float length = static_cast<float>(count) / kRate;
    // Seeding from the name makes a clip independent of the clips made before it. std::hash may
    // differ between standard libraries, so the noise and tunes may too.
    g_seed = static_cast<uint32_t>(std::hash<std::string>{}(name) & 0xffffffffu);
    // Calls fn once per sample in time order. Functions that carry a phase, a smoothed value or
    // the noise state depend on that.
    auto each = [&](auto fn) {
        for (int i = 0; i < count; ++i) s[static_cast<size_t>(i)] = fn(static_cast<float>(i) / kRate);
    };
    // Falls from 1 to exp(-6), about 0.0025, over the clip whatever its length.
    auto decay = [&](float t) { return std::exp(-6.0f * t / length); };
    auto sweep = [&](float f0, float f1) {
        float phase = 0.0f;
        each([&](float t) {
            // Adds up the phase sample by sample, because multiplying a changing frequency by t
            // would give the wrong pitch. From 300 to 1400 Hz, the middle of the clip is at 850
            // Hz.
            phase += 2.0f * static_cast<float>(M_PI) * (f0 + (f1 - f0) * t / length) / kRate;
            return 0.5f * std::sin(phase) * (1.0f - t / length);
        });
    };
    auto notes = [&](std::vector<float> freqs) {
        const float step = length / static_cast<float>(freqs.size());
        each([&](float t) {
            // Each note gets an equal slot: with four notes in 1 s, t = 0.6 falls in slot 2 with
            // local = 0.1. The min guards against rounding past the last note.
            const size_t n = std::min(freqs.size() - 1, static_cast<size_t>(t / step));
            const float local = t - step * static_cast<float>(n);
            return 0.45f * Tone(freqs[n], t) * std::exp(-4.0f * local / step);
        });
    };
    // The first match wins here as well: "Voice" comes before "Attack", so a name with both is a
    // voice. "Window" is kept out of the wind branch because it contains "Wind".
    if (Has(name, "Loop") || Has(name, "Intro") || Has(name, "Theme")) {
        // A bar of eight notes at 120 beats a minute over a held bass, repeated to the end.
        static const float scale[] = {261.6f, 293.7f, 329.6f, 392.0f, 440.0f, 523.3f};
        std::vector<float> tune;
        // Noise() + 1 lies in 0..2, so the factor 2.99 keeps the product below 6 and the index
        // within the six notes.
        for (int i = 0; i < 8; ++i) tune.push_back(scale[static_cast<int>((Noise() + 1.0f) * 2.99f)]);
        const float beat = 0.25f;
        each([&](float t) {
            const int n = static_cast<int>(t / beat);
            const float local = t - beat * n;
            const float lead = 0.3f * Tone(tune[static_cast<size_t>(n % 8)], t) * std::exp(-3.0f * local / beat);
            // The bass holds tune[0] for eight beats, then tune[4] for the next eight, an octave
            // down. At t = 2.1, n is 8: the lead starts over and the bass changes.
            const float bass = 0.15f * Tone(tune[static_cast<size_t>((n / 8 % 2) * 4)] / 2.0f, t);
            // Intros fade in over the first half second.
            const float fade = Has(name, "Intro") ? std::min(1.0f, t / 0.5f) : 1.0f;
            return (lead + bass) * fade;
        });
    } else if ((Has(name, "Wind") && !Has(name, "Window")) || Has(name, "Crowd")) {
        // A soft rumble: noise smoothed by a running average.
        float smooth = 0.0f;
        // Share of the gap to the new noise value closed per sample. The larger one follows faster
        // and lets more high frequencies through, so a crowd sounds brighter than wind.
        const float k = Has(name, "Crowd") ? 0.15f : 0.02f;
        each([&](float t) {
            smooth += k * (Noise() - smooth);
            // The volume swells between 0.5 and 1 every 3 s.
            const float swell = 0.75f + 0.25f * std::sin(2.0f * static_cast<float>(M_PI) * t / 3.0f);
            return 0.8f * smooth * swell;
        });
    } else if (Has(name, "Voice")) {
        // A vowel-like sweep, up for cheers, down for pain and defeat.
        const bool up = Has(name, "Win") || Has(name, "Attack");
        float phase = 0.0f;
        each([&](float t) {
            // Rises from 220 to 340 Hz or falls from 330 to 190 Hz, with a 3% wobble six times a
            // second.
            const float f = (up ? 220.0f + 120.0f * t / length : 330.0f - 140.0f * t / length) *
                            (1.0f + 0.03f * std::sin(2.0f * static_cast<float>(M_PI) * 6.0f * t));
            phase += 2.0f * static_cast<float>(M_PI) * f / kRate;
            // The second sine adds an overtone. The half-sine envelope is zero at both ends, so
            // the clip starts and stops without a click.
            return 0.35f * (std::sin(phase) + 0.5f * std::sin(2.0f * phase)) * std::sin(static_cast<float>(M_PI) * t / length);
        });
    } else if (Has(name, "Walk")) {
        // Two footsteps: short ticks of noise.
        each([&](float t) {
            // The time starts over at half the length, which makes the second step. The decay is
            // per second, so a tick fades within about 0.1 s however long the clip is.
            const float local = std::fmod(t, length / 2.0f);
            return 0.5f * Noise() * std::exp(-60.0f * local);
        });
    } else if (Has(name, "Hit") || Has(name, "Attack") || Has(name, "Damage") || Has(name, "Stamp") ||
               Has(name, "Break") || Has(name, "Poof") || Has(name, "Dash")) {
        // A thud: noise over a falling low tone.
        float phase = 0.0f;
        each([&](float t) {
            // The tone falls from 180 to 80 Hz under the noise.
            phase += 2.0f * static_cast<float>(M_PI) * (180.0f - 100.0f * t / length) / kRate;
            return (0.45f * Noise() + 0.35f * std::sin(phase)) * decay(t);
        });
    } else if (Has(name, "Warning") || Has(name, "Low HP")) {
        notes({880.0f, 660.0f, 880.0f, 660.0f, 880.0f, 660.0f});
    } else if (Has(name, "Defeated") || Has(name, "Lose") || Has(name, "Debuff")) {
        notes({523.3f, 440.0f, 349.2f, 261.6f});
    } else if (Has(name, "Heal") || Has(name, "Buff") || Has(name, "Fanfare") || Has(name, "Start") ||
               Has(name, "Familiar") || Has(name, "Drops")) {
        notes({392.0f, 523.3f, 659.3f, 784.0f});
    } else if (Has(name, "Freeze") || Has(name, "Charge") || Has(name, "Spawn")) {
        sweep(300.0f, 1400.0f);
    } else if (Has(name, "Click") || Has(name, "Blip") || Has(name, "Short")) {
        each([&](float t) { return 0.5f * Tone(Has(name, "Blip") ? 1400.0f : 1000.0f, t) * decay(t); });
    } else if (Has(name, "Cancel") || Has(name, "Close")) {
        sweep(900.0f, 350.0f);
    } else if (Has(name, "Popup") || Has(name, "Progress")) {
        sweep(400.0f, 1000.0f);
    } else if (Has(name, "Page")) {
        each([&](float t) { return 0.4f * Noise() * std::sin(static_cast<float>(M_PI) * t / length); });
    } else if (Has(name, "Buy") || Has(name, "Sell")) {
        notes({1318.5f, 1760.0f});
    } else if (Has(name, "Level") || Has(name, "Complete") || Has(name, "Enter")) {
        notes({523.3f, 659.3f, 784.0f, 1046.5f});
    } else if (Has(name, "Press")) {
        notes({660.0f, 990.0f});
    } else {
        // Names that match nothing get a fading 440 Hz beep.
        each([&](float t) { return 0.4f * Tone(440.0f, t) * decay(t); });
    }
    return s;
}

bool WriteWav(const fs::path& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    // Writes the low byte first, as WAV requires, whatever the byte order of the machine.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 255)); };
    auto u16 = [&](uint16_t v) { out.put(static_cast<char>(v & 255)); out.put(static_cast<char>(v >> 8)); };
    const uint32_t bytes = static_cast<uint32_t>(samples.size());
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
    // samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate);  // bytes per second
    u16(1);      // block align
    u16(8);      // bits
    out.write("data", 4);
    u32(bytes);
    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes 128, 1 becomes 255 and -1
    // becomes 1.
    for (float v : samples) out.put(static_cast<char>(static_cast<uint8_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 127.0f) + 128)));
    // A failed open or write leaves the stream in a failed state, so this one test covers every
    // step above.
    return static_cast<bool>(out);
}

// Samples in an 8-bit mono WAV this program wrote, or -1.
long WavSamples(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Matches the fixed 44-byte header of WriteWav. A file with another chunk before "data" fails
    // the test at offset 36 and gives -1.
    char header[44];
    if (!in.read(header, 44) || std::string(header, 4) != "RIFF" || std::string(header + 36, 4) != "data") return -1;
    // Read as unsigned, or bytes above 127 would turn negative: 16000 is stored as 128, 62, 0, 0.
    const auto* h = reinterpret_cast<const unsigned char*>(header);
    const uint32_t rate = h[24] | (h[25] << 8) | (h[26] << 16) | (static_cast<uint32_t>(h[27]) << 24);
    if (h[22] != 1 || h[34] != 8 || rate != kRate) return -1;  // not one of ours: left alone
    // With one byte per sample, the size of the data chunk is the sample count.
    const auto* b = reinterpret_cast<const unsigned char*>(header + 40);
    return static_cast<long>(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<uint32_t>(b[3]) << 24));
}

// Collects lengths from the WAVs already there and then from clips.json, which wins for a name
// found in both. The list is removed afterwards, so on a later run the lengths come from the WAV
// headers.
bool Clips(const fs::path& bundle) {
    std::map<std::string, long> clips;  // name -> samples
    for (const auto& f : fs::directory_iterator(bundle)) {
        if (f.path().extension() == ".wav") {
            const long n = WavSamples(f.path());
            if (n >= 0) clips[f.path().stem().string()] = n;
        }
    }
    const fs::path list = bundle / "clips.json";
    if (fs::exists(list)) {
        std::ifstream in(list);
        json doc = json::parse(in, nullptr, false);
        if (doc.is_object()) {
            for (auto& [name, v] : doc.items()) {
                // An entry is either a plain number of seconds or an object with "length". 1.5 s
                // gives 24000 samples.
                const double length = v.is_number() ? v.get<double>() : v.value("length", 0.0);
                clips[name] = std::lround(length * kRate);
            }
        }
        // Closed first, because some platforms refuse to remove an open file.
        in.close();
        fs::remove(list);
    }
    for (const auto& [name, samples] : clips) {
        if (!WriteWav(bundle / (name + ".wav"), Sound(name, static_cast<int>(samples)))) {
            std::fprintf(stderr, "%s: cannot write %s.wav\n", bundle.string().c_str(), name.c_str());
            return false;
        }
    }
    if (!clips.empty()) std::printf("%s: %zu clips\n", bundle.filename().string().c_str(), clips.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: placeholder_art <content>/StreamingAssets\n");
        return 2;
    }
    const fs::path root = argv[1];
    if (!fs::is_directory(root)) {
        std::fprintf(stderr, "%s is not a folder\n", root.string().c_str());
        return 2;
    }
    std::vector<fs::path> bundles;
    for (const auto& d : fs::directory_iterator(root)) {
        if (d.is_directory()) bundles.push_back(d.path());
    }
    // Directory order is unspecified; sorting keeps the order of work and messages the same from
    // run to run.
    std::sort(bundles.begin(), bundles.end());
    bool ok = true;
    for (const fs::path& b : bundles) {
        // The call stands before && ok, so a failure in one bundle does not stop the work on the
        // next.
        if (fs::exists(b / "sprites.json")) ok = Sprites(b) && ok;
        ok = Clips(b) && ok;
    }
    // 1 means that at least one bundle failed; wrong usage has already returned 2.
    return ok ? 0 : 1;
}
