/*
 * Two flags carry a press across events: tracking lasts from a press on the button to the next
 * release anywhere, and pressed follows whether the pointer is on it meanwhile, so pressButton and
 * releaseButton alternate.
 */
#include "app/pushbutton.h"

PushButton::PushButton(Widget* parent, const Rect& a, unsigned char n) : Widget(parent, a), number(n) {}

bool PushButton::handleEvent(SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (tracking || !onWidget(Point(event.button.x, event.button.y))) return false;
        pressButton();
        pressed = tracking = true;
        return true;

    case SDL_MOUSEBUTTONUP: {
        if (!tracking) return false;
        // Already false when the pointer was dragged off, where the motion case called
        // releaseButton.
        if (pressed) {
            releaseButton();
            pressed = false;
        }
        // The button is drawn up again before its event is handled.
        if (onWidget(Point(event.button.x, event.button.y))) {
            SDL_Event report{};
            report.type = SDL_USEREVENT;
            report.user.code = number;
            processEvent(report);
        }
        tracking = false;
        return true;
    }

    case SDL_MOUSEMOTION: {
        if (!tracking) return false;
        const bool on = onWidget(Point(event.motion.x, event.motion.y));
        // Only crossing the button's edge calls either hook.
        if (on == pressed) return false;
        if (on) pressButton();
        else releaseButton();
        pressed = on;
        return true;
    }

    default:
        return false;
    }
}
