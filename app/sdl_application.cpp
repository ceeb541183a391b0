#include "app/sdl_application.h"

#include <iostream>

#include "app/userevents.h"
#include "board/datafile.h"
#include "game/game.h"

namespace {
void say(const char* line) { std::cout << line << std::endl; }
}  // namespace

SDL_Application::SDL_Application() = default;

SDL_Application::~SDL_Application() {
    // The screen goes first, then the theme and the engines, then SDL itself
    // (in ~Application).
    closeScreen();
    done();
}

void SDL_Application::init() {
    say("This is Vorel");
    say("");
    SDL_WM_SetCaption("Vorel", nullptr);

    say("  loading options...");
    options.load();

    say("  loading datafile...");
    datafile = std::make_unique<Datafile>(options.getGraphicsFile());

    say("  setting up video...");
    const unsigned short width = datafile->getXResolution(), height = datafile->getYResolution();
    setVideoMode(width, height, datafile->getBitsPerPixel());
    datafile->setBoardSize(options.getBoardsize());

    game = std::make_unique<Game>(options);

    for (int nr = 0; nr < BUTTONS; ++nr) {
        const auto n = static_cast<unsigned char>(nr);
        buttons[nr] = std::make_unique<SDL_PushButton>(this, datafile->getButtonRect(n), n, datafile.get());
    }
    // Added last, so the buttons see every mouse event first.
    boardWidget = std::make_unique<SDL_Board>(this, Rect(0, 0, width, height), datafile.get());

    datafile->repaint();
    newGame();
    updateScreen();
}

void SDL_Application::done() {
    datafile.reset();
    game.reset();  // tells every engine to quit
}

bool SDL_Application::handleEvent(SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        quit();
        return true;

    case SDL_USEREVENT:
        switch (event.user.code) {
        case BUTTON_QUIT:
            quit();
            return true;
        case BUTTON_PASS:
            if (blackToMove) game->blackP();
            else game->whiteP();
            blackToMove = !blackToMove;
            datafile->updateBoard(game.get());
            return true;
        case BUTTON_NEW:
            newGame();
            return true;
        case BOARD_CLICK: {
            std::unique_ptr<Vertex> v(static_cast<Vertex*>(event.user.data1));
            playClick(*v);
            return true;
        }
        default:
            break;  // idle, Done, Options, About: an ordinary pass
        }
        break;

    case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_RETURN && event.key.keysym.mod != KMOD_NONE) {
            toggleFullscreen();
            return true;
        }
        break;

    default:
        break;
    }

    stepEngines();
    const bool consumed = Widget::handleEvent(event);
    updateScreen();
    return consumed;
}

void SDL_Application::playClick(const Vertex& v) {
    // While an engine move is out the side to move has already flipped; a
    // click then would let one side move twice.
    if (computerThinking) return;
    if (blackToMove) {
        if (options.getBlackplayer() == 0 && game->blackM(v)) {
            datafile->updateBoard(game.get());
            blackToMove = false;
        }
    } else if (options.getWhiteplayer() == 0 && game->whiteM(v)) {
        datafile->updateBoard(game.get());
        blackToMove = true;
    }
}

void SDL_Application::stepEngines() {
    if (computerThinking) {
        if (game->computerFinished()) {
            computerThinking = false;
            datafile->updateBoard(game.get());
            if (newGamePending) startNewGame();
        }
        return;
    }
    if (blackToMove && options.getBlackplayer() != 0) {
        game->blackC();
        computerThinking = true;
        blackToMove = false;
    } else if (!blackToMove && options.getWhiteplayer() != 0) {
        game->whiteC();
        computerThinking = true;
        blackToMove = true;
    }
}

void SDL_Application::updateScreen() {
    Rect dirty = datafile->getUpdateRect();
    if (dirty.isEmpty()) return;
    Surface* view = datafile->getSurface();
    view->clearClipRect();
    view->blit(*screen, dirty, dirty.getUpperLeft());
    // Only what changed: SDL then uploads that rectangle, not the whole picture.
    screen->update(dirty);
}

void SDL_Application::newGame() {
    // Waiting here for a slow or hung engine would freeze the window and
    // leave Quit unanswered: the passes of the loop collect the move instead.
    if (computerThinking) newGamePending = true;
    else startNewGame();
}

void SDL_Application::startNewGame() {
    game->newGame();
    datafile->updateBoard(game.get());
    blackToMove = true;
    computerThinking = false;
    newGamePending = false;
}

void SDL_Application::loadSGF(const std::string& file) {
    game->loadSGF(file);
    datafile->updateBoard(game.get());
}
