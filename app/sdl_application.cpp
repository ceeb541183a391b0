#include "app/sdl_application.h"

#include <ctime>
#include <iostream>
#include <sstream>
#include <string>

#include "app/userevents.h"
#include "board/datafile.h"
#include "core/check.h"
#include "game/game.h"
#include "game/gamerecords.h"
#include "game/sgfreader.h"
#include "game/settingsmistakes.h"

namespace {

void say(const char* line) { std::cout << line << std::endl; }

SgfGame readRecord(const std::string& file) {
    try {
        // A GTP command line ends at a newline and its words at a blank.
        for (unsigned char c : file)
            if (c <= ' ' || c == 0x7f)
                throw SgfError("engines take no blank or control character in a file name (GTP): rename it or move it");
        return readSgfFile(file);
    } catch (const SgfError& e) {
        vorel::fatal("the game record \"" + file + "\" cannot be opened: " + e.what());
    }
}

}  // namespace

SDL_Application::SDL_Application(CommandLine line)
    : commandLine(std::move(line)), recordToOpen(commandLine.record) {}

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
    commandLine.loadSettings(options);
    // A record is read whole before any engine starts, so that a bad one
    // stops the program with nothing left behind.
    std::unique_ptr<SgfGame> opened;
    if (!recordToOpen.empty()) {
        opened = std::make_unique<SgfGame>(readRecord(recordToOpen));
        std::istringstream size("boardsize " + std::to_string(opened->size));
        options.load(size);
    }
    records = std::make_unique<GameRecords>(GameRecords::directoryFor(options.getRecords()));

    say("  loading datafile...");
    datafile = std::make_unique<Datafile>(options.getGraphicsFile(), options.origin("graphics"));

    say("  setting up video...");
    const unsigned short width = datafile->getXResolution(), height = datafile->getYResolution();
    setVideoMode(width, height, datafile->getBitsPerPixel());
    // The view's own board stops a size above MAXBOARDSIZE before the game,
    // which tells the smaller mistakes itself, is built.
    if (options.getBoardsize() > MAXBOARDSIZE) explain(boardsizeMistake(options));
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
    if (opened) playOn(recordToOpen, *opened);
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
            if (game->isOver()) return true;
            if (blackToMove) game->blackP();
            else game->whiteP();
            blackToMove = !blackToMove;
            showMove();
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

    case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_BACKSPACE) {
            takeBack();
            return true;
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
    if (computerThinking || game->isOver()) return;
    if (blackToMove) {
        if (options.getBlackplayer() == 0 && game->blackM(v)) {
            showMove();
            blackToMove = false;
        }
    } else if (options.getWhiteplayer() == 0 && game->whiteM(v)) {
        showMove();
        blackToMove = true;
    }
}

void SDL_Application::stepEngines() {
    if (computerThinking) {
        if (game->computerFinished()) {
            computerThinking = false;
            showMove();
            if (newGamePending) startNewGame();
        }
        return;
    }
    if (game->isOver()) {
        if (!resultShown && game->countFinished()) showResult();
        return;
    }
    if (!engineToMove()) return;
    if (blackToMove) game->blackC();
    else game->whiteC();
    computerThinking = true;
    blackToMove = !blackToMove;
}

// Whether the next pass of stepEngines starts an engine move.
bool SDL_Application::engineToMove() const {
    return !computerThinking && !game->isOver() &&
           (blackToMove ? options.getBlackplayer() : options.getWhiteplayer()) != 0;
}

// Every pass ends by showing the dirty rectangle, and the buttons and the
// board widget act on mouse events only: neither ever waits for an idle pass.
// The referee's count of an ended game is collected like an engine move.
Application::Pending SDL_Application::pending() {
    Pending work;
    const bool counting = game->isOver() && !resultShown;
    work.passNow = engineToMove() || game->computerAnswered() || (counting && game->countAnswered());
    if (computerThinking) work.wakeOn.push_back(game->computerDescriptor());
    if (counting) work.wakeOn.push_back(game->countDescriptor());
    return work;
}

void SDL_Application::takeBack() {
    if (computerThinking || (game->isOver() && !resultShown)) return;
    const size_t turns = game->turns();
    for (size_t count = 1; count <= turns; ++count) {
        const bool black = game->blackToPlayAfter(turns - count);
        if ((black ? options.getBlackplayer() : options.getWhiteplayer()) != 0) continue;
        clearResult();
        game->takeBack(count);
        blackToMove = black;
        showMove();
        return;
    }
}

void SDL_Application::showResult() {
    const std::string& result = game->getResult();
    std::cout << "  result " << (result.empty() ? "unknown" : result) << std::endl;
    SDL_WM_SetCaption(("Vorel: " + (result.empty() ? "result unknown" : result)).c_str(), nullptr);
    if (const Board* owner = game->getOwnership()) datafile->drawOwnership(*owner);
    resultShown = true;
    saveRecord();
}

void SDL_Application::clearResult() {
    if (!resultShown) return;
    if (game->getOwnership()) datafile->removeOwnership();
    SDL_WM_SetCaption("Vorel", nullptr);
    resultShown = false;
}

void SDL_Application::updateScreen() { datafile->updateScreen(*screen); }

void SDL_Application::newGame() {
    // Waiting here for a slow or hung engine would freeze the window and
    // leave Quit unanswered: the passes of the loop collect the move instead.
    if (computerThinking) newGamePending = true;
    else startNewGame();
}

void SDL_Application::startNewGame() {
    saveRecord();  // the move that was out ends the old game's record
    clearResult();
    game->newGame();
    startRecord(nullptr);
    datafile->updateBoard(game->getBoard(), game->getLast());
    blackToMove = true;
    computerThinking = false;
    newGamePending = false;
}

void SDL_Application::showMove() {
    datafile->updateBoard(game->getBoard(), game->getLast());
    saveRecord();
}

void SDL_Application::saveRecord() {
    // A move taken back, or a result that came in, changes the record too.
    const std::vector<Move>& moves = game->getMoves();
    if (moves.size() == movesSaved && game->getResult() == recordHeader.result) return;
    recordHeader.result = game->getResult();
    if (moves.empty() && recordHeader.result.empty()) records->discard();
    else records->save(sgfText(recordHeader, moves));
    movesSaved = moves.size();
}

void SDL_Application::startRecord(const SgfGame* opened) {
    const std::time_t now = std::time(nullptr);
    records->startGame(now, options.getBoardsize());
    char date[16];
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    recordHeader = RecordHeader();
    recordHeader.size = options.getBoardsize();
    recordHeader.date = date;
    recordHeader.black = playerName(options.getBlackplayer());
    recordHeader.white = playerName(options.getWhiteplayer());
    recordHeader.rules = options.getRulset() == 1 ? "Chinese" : "Japanese";
    if (opened) {
        // The new record holds the whole game: what the opened one began with too.
        recordHeader.addBlack = opened->addBlack;
        recordHeader.addWhite = opened->addWhite;
        recordHeader.komi = opened->komi;
        recordHeader.handicap = opened->handicap;
    }
    movesSaved = 0;
}

std::string SDL_Application::playerName(int seat) const {
    // The name the settings give an engine: asking the engine its name would
    // add commands to the trace.
    return seat == 0 ? "Human" : options.getComputer(seat);
}

void SDL_Application::loadSGF(const std::string& file) { playOn(file, readRecord(file)); }

void SDL_Application::playOn(const std::string& file, const SgfGame& opened) {
    if (opened.size != options.getBoardsize())
        vorel::fatal("the game record \"" + file + "\" is of a board of " + std::to_string(opened.size) +
                     " lines, this game's of " + std::to_string(options.getBoardsize()));
    game->awaitComputer();
    computerThinking = false;
    game->loadSGF(file, opened.moves, opened.moves.empty() ? opened.blackToMove : opened.moves.front().black);
    // A new record that begins with the opened one's moves; the opened file
    // is never written. It is made by the next move.
    startRecord(&opened);
    movesSaved = game->getMoves().size();
    blackToMove = opened.blackToMove;
    datafile->updateBoard(game->getBoard(), game->getLast());
}
