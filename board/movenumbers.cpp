#include "board/movenumbers.h"

#include <algorithm>

#include "board/datafile.h"

namespace {

// The widest number a game needs, for the font's size.
const char* const WIDEST = "388";

}  // namespace

const char* numberingWord(MoveNumbering numbering) {
    switch (numbering) {
    case MoveNumbering::LastTen: return "last";
    case MoveNumbering::All: return "all";
    default: return "off";
    }
}

bool readNumbering(const std::string& word, MoveNumbering& numbering) {
    for (MoveNumbering n : {MoveNumbering::Off, MoveNumbering::LastTen, MoveNumbering::All})
        if (word == numberingWord(n)) {
            numbering = n;
            return true;
        }
    return false;
}

MoveNumbering nextNumbering(MoveNumbering numbering) {
    switch (numbering) {
    case MoveNumbering::Off: return MoveNumbering::LastTen;
    case MoveNumbering::LastTen: return MoveNumbering::All;
    default: return MoveNumbering::Off;
    }
}

std::vector<NumberedStone> numberedStones(const std::vector<Move>& moves, const Board& board, MoveNumbering numbering) {
    std::vector<NumberedStone> stones;
    if (numbering == MoveNumbering::Off) return stones;
    const size_t first = numbering == MoveNumbering::LastTen && moves.size() > 10 ? moves.size() - 10 : 0;
    const int size = board.getSize();
    std::vector<bool> seen(size_t(size) * size, false);
    // From the last move back: a point played again after a capture shows its latest number.
    for (size_t n = moves.size(); n-- > first;) {
        const Move& m = moves[n];
        if (!m.vertex.isValid() || m.vertex.row() >= size || m.vertex.col() >= size) continue;
        const size_t at = size_t(m.vertex.row()) * size + m.vertex.col();
        if (seen[at]) continue;
        seen[at] = true;
        if (board.getVertex(m.vertex) == (m.black ? Board::BLACK : Board::WHITE))
            stones.push_back({m.vertex, int(n + 1), m.black, n + 1 == moves.size()});
    }
    return stones;
}

MoveNumbers::MoveNumbers(Datafile& v, unsigned char boardSize) : view(v) {
    if (boardSize == 0 || !TTFont::readable(view.getFontPath())) return;
    const Rect stone = view.getStones().getStoneRect(Vertex(0, 0), true);
    // Three digits across most of the stone.
    const int room = std::max(4, stone.width() * 4 / 5);
    const int tall = std::max(6, stone.height() / 2);
    font = std::make_unique<TTFont>(view.getFontPath(), tall);
    // Text widths grow with the size: one step down in proportion fits.
    const int wide = font->width(WIDEST);
    if (wide > room) font = std::make_unique<TTFont>(view.getFontPath(), std::max(6, tall * room / wide));
}

MoveNumbers::~MoveNumbers() = default;

void MoveNumbers::show(const std::vector<NumberedStone>& stones) {
    const bool same = stones.size() == shown.size() &&
                      std::equal(stones.begin(), stones.end(), shown.begin(), [](const NumberedStone& a, const Shown& b) {
                          return a.point == b.stone.point && a.number == b.stone.number && a.black == b.stone.black &&
                                 a.last == b.stone.last;
                      });
    if (same) return;
    clear();
    if (!font) return;
    Surface& picture = *view.getSurface();
    shown.resize(stones.size());
    for (size_t i = 0; i < stones.size(); ++i) {
        const NumberedStone& s = stones[i];
        const std::string label = std::to_string(s.number);
        const Rect stone = view.getStones().getStoneRect(s.point, s.black);
        const Point c = stone.centre();
        // The last move's stone: the marker is covered by a disc of the
        // stone's own colour, taken below its middle, and the number takes
        // the marker's colour where the theme gives one.
        const Stones& stones = view.getStones();
        const Surface* marker = stones.getMarkerImage();
        const int cover = s.last ? 1 + (marker ? std::max(marker->width(), marker->height()) / 2 : stone.width() / 4) : 0;
        const int w = std::max(font->width(label) + 2, 2 * cover + 1), h = std::max(font->lineSkip(), 2 * cover + 1);
        const Rect box = Rect(c.getX() - w / 2, c.getY() - h / 2, w, h).intersect(stone);
        shown[i].stone = s;
        shown[i].under.keep(picture, box);
        picture.setClipRect(box);
        Color ink = s.black ? Color(255, 255, 255, SDL_ALPHA_OPAQUE) : Color(0, 0, 0, SDL_ALPHA_OPAQUE);
        if (s.last) {
            picture.filledCircle(c, static_cast<Uint16>(cover), picture.getpixel(c + Point(0, stone.height() * 3 / 10)));
            if (!marker) ink = stones.getMarkerColor();
        }
        picture.text(c, label, ink, *font, 0, 0);
        picture.clearClipRect();
        view.addToUpdate(shown[i].under.area());
    }
}

void MoveNumbers::clear() {
    Surface& picture = *view.getSurface();
    // The reverse of the drawing order: boxes of neighbouring stones may touch.
    for (auto s = shown.rbegin(); s != shown.rend(); ++s) view.addToUpdate(s->under.restore(picture));
    shown.clear();
}
