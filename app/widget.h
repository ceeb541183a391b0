#pragma once
// The widget tree. A widget covers a rectangle of its parent and offers each
// SDL event to its children in the order they were added. Children form a
// circular list through 'next'; a widget does not own its children.

#include <SDL.h>

#include "gfx/rect.h"

class Widget {
public:
    Widget(Widget* parent, const Rect& area);
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;
    virtual ~Widget() = default;

    // True when the event was consumed; later siblings do not see it then.
    virtual bool handleEvent(SDL_Event& event);

    void addWidget(Widget* child);
    // Hands a report synchronously to the root's handleEvent.
    void processEvent(SDL_Event& event);
    // Whether a point in screen coordinates lies on this widget.
    bool onWidget(const Point& p) const;
    // The widget moved with the window's layout.
    void setArea(const Rect& r) { area = r; }

protected:
    Rect area;
    Widget* parent;
    Widget* next;
    Widget* lastChild;
};
