#pragma once
// A theme drawn at another window size than its own: every position and
// length scaled by one factor, which keeps the theme's proportions, and the
// theme centred in the window (the background fills the bands beside it);
// the pictures scaled smoothly, in true colour.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "format/theme.h"
#include "gfx/picturescale.h"

struct ThemeFit {
    double scale = 1;
    int x = 0, y = 0;  // where the theme's upper-left corner lands

    // The largest fit of a theme of themeW x themeH in a window of w x h.
    static ThemeFit of(int themeW, int themeH, int w, int h);
    bool identity() const { return scale == 1 && x == 0 && y == 0; }

    // A position of the theme in the window.
    int atX(int x0) const;
    int atY(int y0) const;
    // A length of the theme (a font size, a picture's side), at least 1.
    int length(int n) const;
};

// 'theme' laid out in a window of w x h by 'fit'; a palette theme comes out
// in true colour, without its special sizes (FittedPictures fits those).
format::Theme fitTheme(const format::Theme& theme, const ThemeFit& fit, int w, int h);

// The pictures of a special size fitted the same way, each distinct picture
// scaled once: most points of a hand-made board share their pictures.
// 'palette' names the colours of a palette theme's pixels (null: true colour).
class FittedPictures {
public:
    FittedPictures(const ThemeFit& fit, const format::Rgb* palette) : fit(fit), palette(palette) {}

    // Only a picture that is always drawn on the background again (a lines
    // picture, the panel) may blend its edges: a stone is drawn over itself.
    format::Placed placed(const format::Placed& from, Edges edges);
    format::StoneRecord record(const format::StoneRecord& from);
    // 'from' at w x h.
    const format::Picture& picture(const format::Picture& from, int w, int h, Edges edges);

private:
    struct Made {
        format::Picture from;
        int w, h;
        Edges edges;
        format::Picture scaled;
    };
    ThemeFit fit;
    const format::Rgb* palette;
    std::unordered_multimap<std::size_t, Made> made;  // by a hash of the picture and its new size
};
