#include "board/infoarea.h"

#include <algorithm>

#include "board/datafile.h"
#include "gfx/textwrap.h"

namespace {

// Pixels kept free at the left and right.
constexpr int MARGIN = 4;

// Black or white, whichever differs more from the mean brightness of 'area'.
Color contrasting(const Surface& picture, const Rect& area) {
    long sum = 0, count = 0;
    for (int y = area.getUpperLeft().getY(); y < area.getLowerRight().getY(); y += 2)
        for (int x = area.getUpperLeft().getX(); x < area.getLowerRight().getX(); x += 2) {
            const Color c = picture.getpixel(Point(x, y));
            sum += 299 * c.red() + 587 * c.green() + 114 * c.blue();
            ++count;
        }
    const bool light = count == 0 || sum / count >= 128 * 1000;
    return light ? Color(0, 0, 0, SDL_ALPHA_OPAQUE) : Color(255, 255, 255, SDL_ALPHA_OPAQUE);
}

}  // namespace

InfoArea::InfoArea(Datafile& v, const Rect& room, const std::string& fontPath, int lines)
    : view(v), area(room), rest(room), lineCount(lines) {
    // A theme whose buttons need no labels runs without the font: then the
    // caption alone tells the status, rather than the program stopping.
    if (area.isEmpty() || !TTFont::readable(fontPath)) return;
    const int size = view.fitted(std::max(FONT_SIZE, FONT_SIZE * view.getThemeYResolution() / 600));
    font = std::make_unique<TTFont>(fontPath, size);
    const int skip = font->lineSkip();
    if (lineCount == 0) lineCount = area.height() / skip;
    if (lineCount == 0 || area.height() < lineCount * skip) {
        font.reset();
        return;
    }
    const Point ul = room.getUpperLeft();
    area = Rect(ul.getX(), ul.getY(), room.width(), lineCount * skip);
    rest = Rect(Point(ul.getX(), ul.getY() + lineCount * skip), room.getLowerRight());
    // Opened now: each font holds its file open, and the program's
    // descriptors stay as many as at the start.
    for (int smallerSize : {size * 5 / 6, size * 2 / 3}) smaller.push_back(std::make_unique<TTFont>(fontPath, smallerSize));
    view.repaintArea(area);
    ink = contrasting(*view.getSurface(), area);
}

TTFont& InfoArea::fontFor(const std::string& line) {
    const int room = area.width() - 2 * MARGIN;
    if (font->width(line) <= room) return *font;
    for (const auto& f : smaller)
        if (f->width(line) <= room) return *f;
    return *smaller.back();
}

std::string InfoArea::fitted(const std::string& line, const TTFont& font) const {
    // A long engine name must not run out of the room: cut at a character
    // (never inside one's UTF-8 bytes) and mark the cut.
    const auto tooWide = [this, &font](const std::string& text) {
        return font.width(text) > area.width() - 2 * MARGIN;
    };
    if (!tooWide(line)) return line;
    std::string text = line;
    while (!text.empty() && tooWide(text + "…")) {
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
        if (!text.empty()) text.pop_back();  // the character's first byte
    }
    return text + "…";
}

void InfoArea::showText(const std::string& first, const std::string& text) {
    // Wrapping measures every word: not again for the text on screen.
    if (!font || (textShown && textShown->first == first && textShown->second == text && !shown.empty())) return;
    textShown.emplace(first, text);
    std::vector<std::string> lines = wrapText(text, *font, area.width() - 2 * MARGIN);
    // A room of one line shows the text alone.
    if (!first.empty() && (lineCount > 1 || lines.empty())) lines.insert(lines.begin(), first);
    if (lines.size() > size_t(lineCount)) {
        lines.resize(size_t(lineCount));
        lines.back() += "…";
    }
    show(lines);
}

void InfoArea::show(const std::vector<std::string>& lines) {
    if (!font || lines == shown) return;
    // Each line in the largest font it fits, then cut to the room.
    std::vector<std::pair<std::string, TTFont*>> texts;
    for (size_t n = 0; n < lines.size() && n < size_t(lineCount); ++n) {
        TTFont& f = fontFor(lines[n]);
        texts.emplace_back(fitted(lines[n], f), &f);
    }
    const int left = area.getUpperLeft().getX(), right = area.getLowerRight().getX();
    // The first drawing, or other lines: the whole room again.
    if (drawn.size() != texts.size()) {
        view.repaintArea(area);
        drawn.assign(texts.size(), {std::string(), nullptr});
        for (size_t n = 0; n < texts.size(); ++n) drawLine(n, texts[n].first, *texts[n].second, left, right, false);
    } else {
        // A clock's second changes a digit or two: only the part of a line
        // from its first changed character on is drawn again, and so sent
        // to the screen, which is most of what a redraw costs. A line that
        // changed its font is drawn whole.
        for (size_t n = 0; n < texts.size(); ++n) {
            const auto& [text, f] = texts[n];
            const std::string& before = drawn[n].first;
            if (text == before && f == drawn[n].second) continue;
            if (f != drawn[n].second) {
                drawLine(n, text, *f, left, right, true);
                continue;
            }
            size_t same = 0;
            while (same < text.size() && same < before.size() && text[same] == before[same]) ++same;
            while (same > 0 && (static_cast<unsigned char>(text[same]) & 0xC0) == 0x80) --same;  // a character's start
            // A glyph's antialiased edge may reach a little beyond its advance.
            const int x = left + MARGIN, slack = f->lineSkip() / 4;
            const int from = x + f->width(text.substr(0, same)) - slack;
            const int to = x + std::max(f->width(text), f->width(before)) + slack;
            drawLine(n, text, *f, std::max(from, left), std::min(to, right), true);
        }
    }
    shown = lines;
}

void InfoArea::drawLine(size_t n, const std::string& text, TTFont& f, int fromX, int toX, bool repaint) {
    const int skip = font->lineSkip();
    const int top = area.getUpperLeft().getY() + skip * static_cast<int>(n);
    const Rect row(Point(fromX, top), Point(toX, std::min(top + skip, int(area.getLowerRight().getY()))));
    if (row.isEmpty()) return;
    if (repaint) view.repaintArea(row);
    Surface& picture = *view.getSurface();
    picture.setClipRect(row);
    if (!text.empty()) picture.text(Point(area.getUpperLeft().getX() + MARGIN, top), text, ink, f, 1, -1);
    picture.clearClipRect();
    drawn[n] = {text, &f};
}
