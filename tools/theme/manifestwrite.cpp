/*
 * Writes a Theme out as PNG files and a theme.json that refers to them. Extractor::run builds the
 * JSON from the top down, and the PNGs are written along the way whenever a picture is met.
 * extractTheme refuses what PNG cannot hold before it creates the folder, and saves the JSON last,
 * when the pictures it names have been written.
 */
#include "manifest.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "pngio.h"

namespace theme {

namespace {

using json = nlohmann::ordered_json;

// Keeps references and pointers into the theme instead of copies, so the theme must outlive it.
// The JSON type is the ordered one, so keys appear in the file in the order they are set here.
class Extractor {
public:
    Extractor(const Theme& t, std::filesystem::path d) : theme(t), dir(std::move(d)) {}

    json run() {
        json m;
        m["name"] = theme.name;
        m["resolution"] = {theme.xRes, theme.yRes};
        m["mode"] = palette() ? "palette" : "truecolor";
        if (palette()) {
            // Pinning the palette keeps every index as it is in the file.
            json list = json::array();
            for (const Rgb& c : theme.palette) list.push_back(hex(c));
            m["palette"] = list;
        }
        const Background& b = theme.background;
        // An empty tile means a plain colour; the stones and the marker below follow the same
        // rule. In the manifest the two are told apart by the value alone.
        m["background"] = b.tile.empty() ? colour(b.color) : json(picture(b.tile, "background"));
        m["panel"] = panel();
        if (!theme.markerSprite.empty()) m["marker_sprite"] = picture(theme.markerSprite, "marker-sprite");
        json corners = json::array();
        for (const Corner& c : theme.board.corners) corners.push_back({c.x, c.y});
        m["board"] = {{"corners", corners}, {"lines", colour(theme.board.lineColor)}};
        const Stones& s = theme.stones;
        json stones;
        stones["black"] = s.black.empty() ? colour(s.blackColor) : json(picture(s.black, "black"));
        stones["white"] = s.white.empty() ? colour(s.whiteColor) : json(picture(s.white, "white"));
        stones["marker"] = s.marker.empty() ? colour(s.markerColor) : json(picture(s.marker, "marker"));
        m["stones"] = stones;
        m["ownership"] = {{"black", colour(theme.ownerBlack)}, {"white", colour(theme.ownerWhite)}};
        if (!theme.specialSizes.empty()) {
            json list = json::array();
            for (const SpecialSize& sp : theme.specialSizes) list.push_back(special(sp));
            m["special_sizes"] = list;
        }
        return m;
    }

private:
    bool palette() const { return theme.mode == Mode::Palette; }

    static std::string hex(const Rgb& c) {
        // Room for "#", six digits and the closing null.
        char s[8];
        std::snprintf(s, sizeof s, "#%02x%02x%02x", c.r, c.g, c.b);
        return s;
    }
    static Rgb rgb(Pixel p) { return {std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)}; }

    // A palette colour is written by name when the name leads back to this
    // index (the first entry of that colour), else as its index.
    json colour(Pixel p) const {
        if (!palette()) return hex(rgb(p));
        // With the same colour at indices 3 and 7, index 3 is written as "#rrggbb" and index 7 as
        // the number 7. A name in its place would lead back to 3.
        for (Pixel i = 0; i < p; ++i)
            if (theme.palette[i] == theme.palette[p]) return p;
        return hex(theme.palette[p]);
    }

    // Each distinct picture is written once, named after its first use.
    std::string picture(const Picture& p, const std::string& role) {
        // The key holds a pointer to avoid copying pixels, but the search compares contents, so
        // equal pictures from different places in the theme share a file. Equal width and pixel
        // count also mean equal height.
        const auto key = std::make_pair(int(p.width), &p.pixels);
        for (const auto& [known, file] : written)
            if (known.first == key.first && *known.second == p.pixels) return file;
        const std::string file = role + ".png";
        const std::string path = (dir / file).string();
        // Indexed PNGs carry the theme's whole palette, also pinned in the manifest. The reader
        // then finds both in agreement and keeps the indices, even where two entries have the same
        // colour.
        if (palette()) {
            std::vector<Rgba> colormap;
            for (const Rgb& c : theme.palette) colormap.push_back({c.r, c.g, c.b, 255});
            colormap.push_back({0, 0, 0, 0});  // index 255: transparent
            std::vector<std::uint8_t> indices;
            for (Pixel px : p.pixels) indices.push_back(px == kClear ? 255 : std::uint8_t(px));
            writeIndexedPng(path, p.width, p.height, indices, colormap);
        } else {
            std::vector<Rgba> pixels;
            for (Pixel px : p.pixels) {
                const Rgb c = rgb(px);
                // Alpha is written as 0 or 255, clearly on either side of the reader's limit of
                // 128.
                pixels.push_back(px == kClear ? Rgba{0, 0, 0, 0} : Rgba{c.r, c.g, c.b, 255});
            }
            writePng(path, p.width, p.height, pixels);
        }
        written.emplace_back(key, file);
        return file;
    }

    json panel() {
        const Panel& p = theme.panel;
        json out;
        // Indexed by the enum's value, so the order here must match PanelStyle.
        const char* styles[] = {"3d", "picture", "background"};
        out["style"] = styles[int(p.style)];
        if (p.style == PanelStyle::Picture) {
            out["picture"] = picture(p.picture.picture, "panel");
            out["at"] = {p.picture.x, p.picture.y};
        }
        json buttons = json::array();
        for (int i = 0; i < kButtons; ++i) {
            const Button& b = p.buttons[i];
            json j;
            j["label"] = kButtonLabels[i];
            j["rect"] = {b.x, b.y, b.width, b.height};
            // Follows the keys that the reader allows for each style: colours for "3d", otherwise
            // an optional pressed picture with its position.
            if (p.style == PanelStyle::ThreeD) {
                j["face"] = colour(b.face), j["light"] = colour(b.light);
                j["shadow"] = colour(b.shadow), j["text"] = colour(b.text);
            } else if (!b.pressed.picture.empty()) {
                j["pressed"] = picture(b.pressed.picture, std::string("pressed-") + kButtonLabels[i]);
                j["pressed_at"] = {b.pressed.x, b.pressed.y};
            }
            buttons.push_back(j);
        }
        out["buttons"] = buttons;
        return out;
    }

    json special(const SpecialSize& s) {
        const std::string prefix = "size" + std::to_string(s.size);
        json out;
        out["size"] = s.size;
        out["lines"] = picture(s.lines.picture, prefix + "-lines");
        out["lines_at"] = {s.lines.x, s.lines.y};
        json points = json::array();
        // Rows run from the highest down because row 0 is the bottom line, so the list starts with
        // the top of the board as seen on screen.
        for (int row = s.size - 1; row >= 0; --row)
            for (int col = 0; col < s.size; ++col)
                for (bool black : {true, false}) {
                    const StoneRecord& r = s.records[recordIndex(s.size, row, col, black)];
                    // The name gives size, colour and point, such as "size9-black-r0c4", and
                    // becomes a file name if the picture has not been written before.
                    const std::string name = prefix + "-" + (black ? "black" : "white") + "-r" + std::to_string(row) +
                                             "c" + std::to_string(col);
                    json p;
                    p["row"] = row, p["col"] = col, p["color"] = black ? "black" : "white";
                    p["picture"] = picture(r.stone.picture, name);
                    p["at"] = {r.stone.x, r.stone.y};
                    json overlays = json::object();
                    for (int k = 0; k < 8; ++k)
                        if (r.overlays[k]) overlays[kOverlayKeys[k]] = picture(*r.overlays[k], name + "-" + kOverlayKeys[k]);
                    // Left out when no slot is set; the reader takes a missing key as no overlays.
                    if (!overlays.empty()) p["overlays"] = overlays;
                    points.push_back(p);
                }
        out["points"] = points;
        return out;
    }

    const Theme& theme;
    std::filesystem::path dir;
    std::vector<std::pair<std::pair<int, const std::vector<Pixel>*>, std::string>> written;
};

}  // namespace

void extractTheme(const Theme& theme, const std::string& dir) {
    // PNG has no empty pictures; only these places of the file allow them.
    for (const SpecialSize& s : theme.specialSizes) {
        // The sizes are all checked before anything is written, so a theme refused here leaves
        // neither folder nor pictures.
        bool empty = s.lines.picture.empty();
        for (const StoneRecord& r : s.records) empty = empty || r.stone.picture.empty();
        if (empty)
            throw ThemeError("special size " + std::to_string(s.size) +
                             ": an empty lines or stone picture cannot be written as a PNG");
    }
    std::filesystem::create_directories(dir);
    // The PNG files are written during this call, so the folder has to exist by now. If one of
    // them fails with an exception, no theme.json is written.
    const json manifest = Extractor(theme, dir).run();
    const std::string path = (std::filesystem::path(dir) / "theme.json").string();
    std::ofstream out(path);
    out << manifest.dump(2) << "\n";
    if (!out) throw ThemeError(path + ": cannot write the manifest");
}

}  // namespace theme
