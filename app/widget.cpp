/*
 * Keeps a parent's children in a ring entered at the last one, so lastChild->next is the first;
 * events go round from there, while reports climb to the root.
 */
#include "app/widget.h"

Widget::Widget(Widget* p, const Rect& a) : area(a), parent(p), next(this), lastChild(nullptr) {
    if (parent) parent->addWidget(this);
}

void Widget::addWidget(Widget* child) {
    if (lastChild) {
        child->next = lastChild->next;
        lastChild->next = child;
    }
    lastChild = child;
}

bool Widget::handleEvent(SDL_Event& event) {
    if (!lastChild) return false;
    Widget* first = lastChild->next;
    Widget* w = first;
    do {
        if (w->handleEvent(event)) return true;
        w = w->next;
    } while (w != first);
    return false;
}

void Widget::processEvent(SDL_Event& event) {
    if (parent) parent->processEvent(event);
    else handleEvent(event);
}

bool Widget::onWidget(const Point& p) const {
    Point local = p;
    // Areas are relative to the parent, so the ancestors' origins come off, except the root's.
    for (const Widget* a = parent; a && a->parent; a = a->parent) local -= a->area.getUpperLeft();
    return area.contains(local);
}
