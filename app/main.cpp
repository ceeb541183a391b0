#include "app/programdir.h"
#include "app/sdl_application.h"
#include "engine/duplexpipe.h"

int main(int /*argc*/, char** argv) {
    ignoreBrokenPipes();
    SDL_Application app;
    changeToProgramDirectory(argv[0]);
    app.init();
    app.run();
    return 0;
}
