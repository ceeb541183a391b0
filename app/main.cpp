#include <iostream>

#include "app/commandline.h"
#include "app/programdir.h"
#include "app/sdl_application.h"
#include "engine/duplexpipe.h"

int main(int argc, char** argv) {
    // Before SDL starts (--help needs no display) and before the move into
    // the program's directory (paths on the command line are the user's).
    CommandLine commandLine = parseCommandLine(argc, argv, currentDirectory());
    if (commandLine.action != CommandLine::Action::Play) return commandLine.answer(std::cout, std::cerr);

    ignoreBrokenPipes();
    SDL_Application app(std::move(commandLine));
    changeToProgramDirectory(argv[0]);
    app.init();
    app.run();
    return 0;
}
