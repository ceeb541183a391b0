#include "board/themefit.h"

#include <algorithm>
#include <cmath>

#include "gfx/picturescale.h"

ThemeFit ThemeFit::of(int themeW, int themeH, int w, int h) {
    ThemeFit fit;
    if (themeW <= 0 || themeH <= 0 || (w == themeW && h == themeH)) return fit;
    fit.scale = std::min(double(w) / themeW, double(h) / themeH);
    fit.x = (w - int(std::lround(themeW * fit.scale))) / 2;
    fit.y = (h - int(std::lround(themeH * fit.scale))) / 2;
    return fit;
}

int ThemeFit::atX(int x0) const { return x + int(std::lround(x0 * scale)); }
int ThemeFit::atY(int y0) const { return y + int(std::lround(y0 * scale)); }
int ThemeFit::length(int n) const { return std::max(1, int(std::lround(n * scale))); }

namespace {

// A colour of the theme as 0xRRGGBB.
format::Pixel colour(format::Pixel p, const format::Rgb* palette) {
    if (!palette) return p;
    const format::Rgb& c = palette[p < format::kPaletteSize ? p : 0];
    return format::Pixel(c.r) << 16 | format::Pixel(c.g) << 8 | c.b;
}

format::Picture inTrueColour(const format::Picture& picture, const format::Rgb* palette) {
    if (!palette) return picture;
    format::Picture out = picture;
    for (format::Pixel& p : out.pixels)
        if (p != format::kClear) p = colour(p, palette);
    return out;
}

format::Picture scaled(const format::Picture& picture, const ThemeFit& fit, const format::Rgb* palette) {
    if (picture.empty()) return picture;
    return scalePicture(inTrueColour(picture, palette), fit.length(picture.width), fit.length(picture.height));
}

// A side from 'at' of 'n' pixels, so that pictures that meet in the theme
// meet in the window (the offset of the window cancels out).
int side(int at, int n, const ThemeFit& fit) { return std::max(1, fit.atX(at + n) - fit.atX(at)); }

std::int16_t clamp16(int v) { return static_cast<std::int16_t>(std::clamp(v, -32768, 32767)); }

}  // namespace

format::Placed fitPlaced(const format::Placed& placed, const ThemeFit& fit, const format::Rgb* palette, Edges edges) {
    format::Placed out;
    out.x = clamp16(fit.atX(placed.x));
    out.y = clamp16(fit.atY(placed.y));
    if (placed.picture.empty()) return out;
    out.picture = scalePicture(inTrueColour(placed.picture, palette), side(placed.x, placed.picture.width, fit),
                               side(placed.y, placed.picture.height, fit), edges);
    return out;
}

format::StoneRecord fitRecord(const format::StoneRecord& record, const ThemeFit& fit, const format::Rgb* palette) {
    format::StoneRecord out;
    out.stone = fitPlaced(record.stone, fit, palette, Edges::Cut);
    // Overlays lie over the stone, pixel for pixel.
    for (std::size_t i = 0; i < record.overlays.size(); ++i)
        if (record.overlays[i])
            out.overlays[i] = scalePicture(inTrueColour(*record.overlays[i], palette), out.stone.picture.width,
                                           out.stone.picture.height);
    return out;
}

format::Theme fitTheme(const format::Theme& theme, const ThemeFit& fit, int w, int h) {
    const format::Rgb* palette = theme.mode == format::Mode::Palette ? theme.palette.data() : nullptr;
    format::Theme out = theme;
    out.xRes = static_cast<std::uint16_t>(w);
    out.yRes = static_cast<std::uint16_t>(h);
    out.mode = format::Mode::TrueColor;
    out.specialSizes.clear();
    forEachField(out, [&](format::Pixel& p) { p = colour(p, palette); }, [](format::Picture&, bool) {});
    out.background.tile = scaled(theme.background.tile, fit, palette);
    out.panel.picture = fitPlaced(theme.panel.picture, fit, palette, Edges::Blend);
    for (std::size_t i = 0; i < out.panel.buttons.size(); ++i) {
        const format::Button& from = theme.panel.buttons[i];
        format::Button& b = out.panel.buttons[i];
        b.x = clamp16(fit.atX(from.x));
        b.y = clamp16(fit.atY(from.y));
        b.width = static_cast<std::uint16_t>(side(from.x, from.width, fit));
        b.height = static_cast<std::uint16_t>(side(from.y, from.height, fit));
        b.pressed = fitPlaced(from.pressed, fit, palette, Edges::Cut);
    }
    for (std::size_t i = 0; i < out.board.corners.size(); ++i) {
        out.board.corners[i].x = clamp16(fit.atX(theme.board.corners[i].x));
        out.board.corners[i].y = clamp16(fit.atY(theme.board.corners[i].y));
    }
    out.stones.black = scaled(theme.stones.black, fit, palette);
    out.stones.white = scaled(theme.stones.white, fit, palette);
    out.stones.marker = scaled(theme.stones.marker, fit, palette);
    out.markerSprite = inTrueColour(theme.markerSprite, palette);
    return out;
}
