#include "bevel.h"

#include "canvas.h"
#include "model.h"
#include "text.h"

namespace paint {

namespace {

// The default theme's button colours.
const Colour kFace = hex(0x7a4c2c), kLight = hex(0xb88454), kShadow = hex(0x3a200e), kText = hex(0xf3e3c0);

// One button with its corner at (ox, oy): the face, light upper and left
// edges and shadowed lower and right ones (the other way round when
// pressed), the label centred.
void button(Canvas& c, int ox, int oy, const BevelPanel& b, const Glyphs& text, bool pressed) {
    const Colour& upperLeft = pressed ? kShadow : kLight;
    const Colour& lowerRight = pressed ? kLight : kShadow;
    const int shift = pressed ? b.pressedShift : 0;
    const int tx = (b.w - text.w) / 2 + shift, ty = (b.h - text.h) / 2 + shift;
    for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x) {
            const int fromRight = b.w - 1 - x, fromBottom = b.h - 1 - y;
            const int gx = x - tx, gy = y - ty;
            Colour col = kFace;
            if (gx >= 0 && gy >= 0 && gx < text.w && gy < text.h) col = mix(kFace, kText, text.at(gx, gy));
            if (x < b.ring || y < b.ring) col = upperLeft;
            // The lower-right edges win in the two corners where they meet the upper-left ones.
            if ((fromRight < b.ring && fromRight <= y) || (fromBottom < b.ring && fromBottom <= x)) col = lowerRight;
            c.set(ox + x, oy + y, col);
        }
}

}  // namespace

void paintBevelPanel(const std::string& dir, const std::string& fontFile, const BevelPanel& layout) {
    const Font font(fontFile, layout.labelPixels);
    Canvas panel(layout.w, (theme::kButtons - 1) * layout.step + layout.h);
    for (int i = 0; i < theme::kButtons; ++i) {
        const Glyphs text = font.render(theme::kShownLabels[i]);
        button(panel, 0, i * layout.step, layout, text, false);
        Canvas pressed(layout.w, layout.h);
        button(pressed, 0, 0, layout, text, true);
        pressed.save(dir + "/pressed-" + theme::kButtonLabels[i] + ".png");
    }
    panel.save(dir + "/panel.png");
}

}  // namespace paint
