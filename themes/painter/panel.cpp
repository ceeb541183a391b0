#include <algorithm>
#include <cmath>

#include "board.h"
#include "canvas.h"
#include "model.h"
#include "painters.h"
#include "text.h"

namespace paint {

namespace {

// Button i's push rectangle is (610, 72 + i * kStep, kW, kH); its picture
// reaches kMargin further on every side, so the panel picture goes at
// (606, 68) and button i's pressed picture kStep * i lower.
constexpr int kW = 170, kH = 56, kStep = 80, kMargin = 4;
const Colour kGround = hex(0xdcb35c);  // the theme's background colour
const Colour kBorder = hex(0x2a160a), kLabel = hex(0xf3e3c0);
const Colour kBlack = hex(0x141414), kWhite = hex(0xf4f4f0);  // the theme's stone colours

// The 19 x 19 board: lines with star points and coordinates, and flat discs
// like the ones the program draws at other sizes, their rims blended with
// the ground.
void board19(const std::string& dir, const std::string& fontFile) {
    const Font labels(fontFile, 15);
    const BoardLook look{{{{20, 20}, {580, 20}, {580, 580}, {20, 580}}}, hex(0x1a1208), kGround, 2, &labels};
    linesPicture(look, 19).save(dir + "/lines19.png");
    const int r = Grid(look, 19).radius, n = 2 * r + 1;
    for (bool black : {true, false}) {
        Canvas c(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const double cover = discCoverage(std::hypot(x - r, y - r), r);
                if (cover >= 0.2) c.set(x, y, mix(kGround, black ? kBlack : kWhite, cover));
            }
        c.save(dir + (black ? "/black19.png" : "/white19.png"));
    }
}

// The label's coverage, 0 to 1, per pixel of a w x h box it is centred in.
std::vector<double> label(const Font& font, const char* text, int w, int h) {
    std::vector<double> cover(std::size_t(w) * h);
    const Glyphs g = font.render(text);
    const int ox = (w - g.w) / 2, oy = (h - g.h) / 2;
    for (int y = 0; y < g.h; ++y)
        for (int x = 0; x < g.w; ++x)
            if (x + ox >= 0 && x + ox < w && y + oy >= 0 && y + oy < h) cover[std::size_t(y + oy) * w + x + ox] = g.at(x, y);
    return cover;
}

// How much of pixel (x, y) a rounded rectangle covers.
double roundedCoverage(double x, double y, double w, double h, double r) {
    const double qx = std::max(std::abs(x - w / 2) - (w / 2 - r), 0.0);
    const double qy = std::max(std::abs(y - h / 2) - (h / 2 - r), 0.0);
    const double outside = std::max(std::abs(x - w / 2) - w / 2, std::abs(y - h / 2) - h / 2);
    const double d = (qx > 0 && qy > 0) ? std::hypot(qx, qy) - r : outside;
    return std::clamp(0.5 - d, 0.0, 1.0);
}

// One button, up or pressed, into c with its picture's corner at (ox, oy).
// Up buttons stand on a shadow; pressed ones sink into it and show their
// label a little lower. With 'fill' the ground is painted where the button
// is not, so that a pressed picture wipes out the up button's shadow.
void button(Canvas& c, int ox, int oy, const std::vector<double>& text, bool pressed, bool fill) {
    const int w = kW + 2 * kMargin, h = kH + 2 * kMargin;
    const Colour top = pressed ? hex(0x3e2310) : hex(0x7a4c2c), bottom = pressed ? hex(0x5a3519) : hex(0x4a2a14);
    const int shift = pressed ? 2 : 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double bx = x - kMargin + 0.5 - shift, by = y - kMargin + 0.5 - shift;
            const double body = roundedCoverage(bx, by, kW, kH, 10);
            const double shadow = pressed ? 0 : roundedCoverage(bx - 3, by - 3, kW, kH, 10);
            const Colour under = scale(kGround, 1 - 0.45 * shadow);
            if (body < 0.05) {
                if (fill || shadow > 0.05) c.set(ox + x, oy + y, under);
                continue;
            }
            const double edge = 1 - roundedCoverage(bx - 2, by - 2, kW - 4, kH - 4, 8);
            Colour face = mix(top, bottom, std::clamp(by / kH, 0.0, 1.0));
            face = mix(face, kBorder, edge);
            const int tx = x - kMargin - shift, ty = y - kMargin - shift;
            if (tx >= 0 && tx < kW && ty >= 0 && ty < kH) face = mix(face, kLabel, text[std::size_t(ty) * kW + tx]);
            c.set(ox + x, oy + y, mix(under, face, body));
        }
}

}  // namespace

void paintPanel(const std::string& dir, const std::string& fontFile) {
    board19(dir, fontFile);
    const Font font(fontFile, 30);
    const int w = kW + 2 * kMargin, h = kH + 2 * kMargin;
    Canvas panel(w, (theme::kButtons - 1) * kStep + h);
    for (int i = 0; i < theme::kButtons; ++i) {
        const std::vector<double> text = label(font, theme::kShownLabels[i], kW, kH);
        button(panel, 0, i * kStep, text, false, false);
        Canvas pressed(w, h);
        button(pressed, 0, 0, text, true, true);
        pressed.save(dir + "/pressed-" + theme::kButtonLabels[i] + ".png");
    }
    panel.save(dir + "/panel.png");
}

}  // namespace paint
