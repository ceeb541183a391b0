#pragma once
// The graphics data file ("theme file"): its loader (datafile.cpp) and, once
// loaded, the board view that draws the game into an off-screen picture of
// the whole screen and reports what changed (boardview.cpp).

#include <SDL.h>

#include <array>
#include <cstdint>
#include <ios>
#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "board/background.h"
#include "board/boardlines.h"
#include "board/menu.h"
#include "board/stones.h"
#include "board/themefit.h"
#include "format/themereader.h"
#include "gametypes/board.h"
#include "gametypes/vertex.h"
#include "gfx/color.h"
#include "gfx/rect.h"
#include "gfx/screensurface.h"
#include "gfx/surface.h"

class Datafile {
public:
    // Loads the file and fixes the process-wide colour mode and palette. A
    // file that cannot be opened stops the program with a line that names it
    // and 'origin', where its name came from ("graphics, in
    // /home/ann/.config/vorel/settings"); a file the theme format's reader
    // refuses stops it with a line that names the file, the section and the
    // byte. The panel's font is "timrom.ttf" in the working directory, and a
    // special size is read from the file again when it is selected.
    explicit Datafile(const std::string& fileName, const std::string& origin = "");
    // The same from the bytes of 'in', with the font at 'fontPath'. A special
    // size is read again from 'in', which must outlive the Datafile.
    Datafile(std::istream& in, const std::string& fontPath);
    ~Datafile();
    Datafile(const Datafile&) = delete;
    Datafile& operator=(const Datafile&) = delete;

    // The view's size: the theme's own until fitTo.
    unsigned short getXResolution() const { return xRes; }
    unsigned short getYResolution() const { return yRes; }
    // The theme's own size.
    unsigned short getThemeXResolution() const { return model->xRes; }
    unsigned short getThemeYResolution() const { return model->yRes; }
    // Lays the theme out anew in a view of w x h (ThemeFit), its pictures
    // scaled from the theme's own; the theme's size gives back its own
    // pictures. The board shown stays; repaint() draws it at the new size.
    void fitTo(unsigned short w, unsigned short h);
    // A length of the theme (a font size, say) in the view.
    int fitted(int length) const { return fit.identity() ? length : fit.length(length); }
    unsigned char getBitsPerPixel() const { return 32; }

    // The board view.
    void setBoardSize(unsigned char size);
    void repaint();
    // Shows 'board' and marks 'last' (none when it is not a point).
    void updateBoard(const Board& board, const Vertex& last);
    void updateVertex(const Vertex& v, Board::Colour color, bool mark = false);
    void pressButton(unsigned char nr);
    void releaseButton(unsigned char nr);
    Rect getUpdateRect();
    // Copies the rectangle that changed since the last call to the screen and
    // has SDL show only that; returns it (empty when nothing changed).
    Rect updateScreen(ScreenSurface& screen);
    Surface* getSurface();
    Rect getButtonRect(unsigned char nr) const;
    Vertex getVertex(const Point& p) const;
    void drawEmptyBoard();
    // Draws the theme's background, lines and panel again over 'area', which
    // must hold no stone, for what is drawn on top (InfoArea).
    void repaintArea(const Rect& area);
    // The room the theme leaves below its lowest button, beside the board and
    // inside the window: empty when there is none.
    Rect belowButtons() const;
    // The same above its highest button.
    Rect aboveButtons() const;
    // Adds to the rectangle that updateScreen copies.
    void addToUpdate(const Rect& r);
    // The count of an ended game from who owns each point: a small square
    // of the owner's colour on each owned point, and the stones on points
    // the other side owns (dead stones) faded. removeOwnership repaints.
    void drawOwnership(const Board& owner);
    void removeOwnership();

    // Reads the lines picture and the stone pictures of a size that the
    // index lists from the file (or stream) again, into boardLines and
    // stones. Stops with a message naming the file when it cannot be opened
    // again or the size's data cannot be used.
    void readSpecialSize(unsigned char size);
    // Where the data of a size listed in the index start; 0 for other sizes.
    std::streamoff getSpecialPos(unsigned char size) const;

    const std::string& getName() const { return name; }
    // The label font, which other text in the window uses too.
    const std::string& getFontPath() const { return labelFontPath; }
    const Color& getOwnerBlack() const { return ownerBlack; }
    const Color& getOwnerWhite() const { return ownerWhite; }
    const Surface* getMarkerSprite() const { return markerSprite.get(); }
    Background& getBackground() { return *background; }
    BoardLines& getBoardLines() { return *boardLines; }
    Menu& getPanel() { return *panel; }
    Stones& getStones() { return *stones; }

private:
    void load(const std::uint8_t* bytes, std::size_t size, const std::string& fontPath);
    // The layers made from the model, laid out by 'fit'.
    void build();
    // The grid or the special size's pictures of 'size', for the layers.
    void selectSize(unsigned char size);
    // Stops with the file, the section and the byte of 'e'.
    [[noreturn]] void refuse(const format::ReadError& e) const;
    Rect fullScreen() const;
    // Draws the stones on points the other side owns half transparent over
    // the board without them.
    void fadeDeadStones(const Board& owner);
    Surface& picture();  // the view, made at its first use

    std::unique_ptr<Surface> view;  // the whole screen, 32 bits; through picture()
    std::unique_ptr<Board> shown;   // what view shows; null until setBoardSize
    std::unique_ptr<format::Theme> model;  // as the file has it, without the special sizes
    ThemeFit fit;
    std::string name;
    Uint16 xRes = 0;
    Uint16 yRes = 0;
    std::unique_ptr<Background> background;
    std::unique_ptr<BoardLines> boardLines;
    std::unique_ptr<Menu> panel;
    std::unique_ptr<Stones> stones;
    std::unique_ptr<Surface> markerSprite;  // read, never drawn
    Color ownerBlack;
    Color ownerWhite;
    std::array<format::IndexEntry, MAXBOARDSIZE + 1> special{};  // by board size; offset 0: ordinary
    format::Mode mode = format::Mode::TrueColor;
    unsigned char boardSize = 0;
    Rect updateRect;
    std::string fileName;
    std::string labelFontPath;
    std::istream* source = nullptr;  // what a special size is read from, when not the file
    Vertex lastMarked;
};
