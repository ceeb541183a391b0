#include <filesystem>
#include <iostream>

#include "app/programdir.h"
#include "app/sdl_application.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: vorel [GAME.sgf]" << std::endl;
        return 2;
    }
    SDL_Application app;
    // The record is named from the user's directory, before the program
    // changes into its own.
    std::error_code error;
    if (argc == 2) {
        std::filesystem::path record = std::filesystem::absolute(argv[1], error);
        if (error) {
            std::cerr << "vorel: the game record \"" << argv[1] << "\" cannot be opened: " << error.message()
                      << std::endl;
            return 1;
        }
        app.setRecordToOpen(record.string());
    }
    changeToProgramDirectory(argv[0]);
    app.init();
    app.run();
    return 0;
}
