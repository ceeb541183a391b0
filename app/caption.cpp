/*
 * Builds the window caption from the parts that are set, a colon before the first and dots between
 * the rest.
 */
#include "app/caption.h"

std::string Caption::text() const {
    std::string text;
    for (const std::string* part : {&status, &result, &clock, &analysis, &review}) {
        if (part->empty()) continue;
        text += text.empty() ? ": " : " · ";
        text += *part;
    }
    return "Vorel" + text;
}
