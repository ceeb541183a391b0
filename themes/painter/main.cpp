// vorel-theme-paint: paints the pictures of the shipped themes at build time.

#include <exception>
#include <iostream>
#include <string>

#include "painters.h"
#include "text.h"

int main(int argc, char** argv) {
    const std::string which = argc > 1 ? argv[1] : "";
    // An unknown or absent name leaves the pointer null, which leads to the usage message and
    // status 2; a failure while painting returns 1.
    void (*painter)(const std::string&, const std::string&) = which == "default" ? paint::paintDefault
                                                              : which == "large" ? paint::paintLarge
                                                              : which == "panel" ? paint::paintPanel
                                                                                 : nullptr;
    if (argc != 4 || !painter) {
        std::cerr << "usage: vorel-theme-paint default|large|panel DIR FONT\n";
        return 2;
    }
    try {
        // Lives until the painter has returned, and so outlasts the fonts opened in it. Inside the
        // try block, its own exceptions are reported too.
        const paint::FontLibrary ttf;
        painter(argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "vorel-theme-paint: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
