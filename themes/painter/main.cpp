// vorel-theme-paint: paints the pictures of the shipped themes at build time.

#include <exception>
#include <iostream>
#include <string>

#include "painters.h"

int main(int argc, char** argv) {
    const std::string which = argc > 1 ? argv[1] : "";
    try {
        if (argc == 3 && which == "default") return paint::paintDefault(argv[2]), 0;
        if (argc == 4 && which == "panel") return paint::paintPanel(argv[2], argv[3]), 0;
    } catch (const std::exception& e) {
        std::cerr << "vorel-theme-paint: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: vorel-theme-paint default DIR | panel DIR FONT\n";
    return 2;
}
