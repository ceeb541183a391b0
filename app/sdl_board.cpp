/*
 * Mouse events become a BOARD_CLICK user event that carries the vertex. A press on a valid point
 * arms the widget and remembers the vertex, and the next release disarms it, reporting only if it
 * falls on that same vertex.
 */
#include "app/sdl_board.h"

#include "app/userevents.h"
#include "board/datafile.h"

SDL_Board::SDL_Board(Widget* parent, const Rect& a, Datafile* d) : Widget(parent, a), datafile(d) {}

bool SDL_Board::handleEvent(SDL_Event& event) {
    // SDL reports the wheel as buttons 4 and 5: a turn of it over the board is no click.
    const bool wheel = (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
                       (event.button.button == SDL_BUTTON_WHEELUP || event.button.button == SDL_BUTTON_WHEELDOWN);
    if (wheel) return false;
    if (event.type == SDL_MOUSEBUTTONDOWN && !armed) {
        Vertex v = datafile->getVertex(Point(event.button.x, event.button.y));
        if (!v.isValid()) return false;
        armed = true;
        pressedVertex = v;
        return true;
    }
    if (event.type == SDL_MOUSEBUTTONUP && armed) {
        // Disarmed before the comparison, so that a release elsewhere cancels the click instead of
        // leaving it pending.
        armed = false;
        if (!(datafile->getVertex(Point(event.button.x, event.button.y)) == pressedVertex)) return false;
        SDL_Event report{};
        report.type = SDL_USEREVENT;
        report.user.code = BOARD_CLICK;
        // The event holds a raw pointer, so the vertex travels as a heap copy that is not freed
        // here.
        report.user.data1 = new Vertex(pressedVertex);
        processEvent(report);
        return true;
    }
    return false;
}
