#include "app/sdl_application.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "app/reviewkeys.h"
#include "app/stopscreen.h"
#include "app/textpanel.h"
#include "app/userevents.h"
#include "board/datafile.h"
#include "core/check.h"
#include "game/gamerecords.h"
#include "game/reviewline.h"
#include "game/settingsmistakes.h"

namespace {

void say(const char* line) { std::cout << line << std::endl; }

// A live candidate's mark: its win rate, its score lead below where it has
// one, and a ring by how much it loses against the best.
AnalysisMark candidateMark(const AnalysisReading::Candidate& c, const AnalysisReading::Candidate& best) {
    AnalysisMark mark{c.move, std::to_string(int(std::lround(c.winrate * 100))), c.move == best.move};
    // Its loss against the best: in points where both have a score lead, else in win rate percent.
    const double loss = c.scoreLead && best.scoreLead ? *best.scoreLead - *c.scoreLead : (best.winrate - c.winrate) * 100;
    mark.lossTier = loss <= 0.5 ? 0 : loss <= 2 ? 1 : loss <= 5 ? 2 : 3;
    if (c.scoreLead) {
        char lead[16];
        std::snprintf(lead, sizeof lead, std::fabs(*c.scoreLead) < 10 ? "%+.1f" : "%+.0f", *c.scoreLead);
        mark.detail = lead;
    }
    return mark;
}

}  // namespace

SDL_Application::SDL_Application(CommandLine line)
    : commandLine(std::move(line)), recordToOpen(commandLine.record) {}

SDL_Application::~SDL_Application() {
    // The screen goes first, then the theme and the engines, then SDL itself
    // (in ~Application).
    stopscreen::uninstall();
    closeScreen();
    done();
}

void SDL_Application::init() {
    say("This is Vorel");
    say("");
    SDL_WM_SetCaption("Vorel", nullptr);

    say("  loading options...");
    std::vector<std::string> settingsTold;
    const std::string settingsStop = commandLine.loadSettings(options, &settingsTold);
    // A record is read whole before any engine starts, so that a bad one
    // stops the program with nothing left behind.
    std::unique_ptr<SgfGame> opened;
    if (!recordToOpen.empty()) {
        opened = std::make_unique<SgfGame>(GameFlow::readRecord(recordToOpen));
        std::istringstream size("boardsize " + std::to_string(opened->size));
        options.load(size);
    }
    readNumbering(options.getMoveNumbers(), numbering);
    sounds.setOn(options.getSound() == "on");
    records = std::make_unique<GameRecords>(GameRecords::directoryFor(options.getRecords()));

    say("  loading datafile...");
    loadTheme();

    say("  setting up video...");
    const unsigned short width = datafile->getXResolution(), height = datafile->getYResolution();
    setVideoMode(width, height, datafile->getBitsPerPixel());
    if (commandLine.showStops) {
        stopscreen::install(*screen, panelStyle());
        offerRestart();
    }
    // Once the window can show it: a desktop user sees no standard error.
    if (!settingsStop.empty()) vorel::fatal(settingsStop);
    // The size is one the game plays: the settings were repaired, and a
    // record of another size is refused as it is read.
    datafile->setBoardSize(options.getBoardsize());

    makeFlow();

    for (int nr = 0; nr < BUTTONS; ++nr) {
        const auto n = static_cast<unsigned char>(nr);
        buttons[nr] = std::make_unique<SDL_PushButton>(this, datafile->getButtonRect(n), n, datafile.get());
    }
    // Added last, so the buttons see every mouse event first.
    boardWidget = std::make_unique<SDL_Board>(this, Rect(0, 0, width, height), datafile.get());

    datafile->repaint();
    beginGame(recordToOpen, opened.get());
    updateScreen();
    if (commandLine.showStops) showSettingsTold(settingsTold);
}

void SDL_Application::showSettingsTold(const std::vector<std::string>& told) {
    // Said on standard error too; shown for a player without a terminal.
    if (told.empty() || !TTFont::readable(datafile->getFontPath())) return;
    constexpr size_t SHOWN = 6;
    std::vector<std::string> lines{"Some settings could not be used:", ""};
    for (size_t i = 0; i < told.size() && i < SHOWN; ++i)
        for (const std::string& line : stopscreen::wrap(told[i], 72)) lines.push_back(line);
    if (told.size() > SHOWN) lines.push_back("... and " + std::to_string(told.size() - SHOWN) + " more on standard error");
    lines.insert(lines.end(), {"", "Click or press a key to play."});
    openPanel(std::make_unique<TextPanel>(lines, panelStyle(), screen->width(), screen->height()));
}

void SDL_Application::loadTheme() {
    // A theme a settings file names that cannot be used gives way to the
    // shipped one: without a window nothing could be shown or chosen.
    // One the command line names is what the user asked for: it stops.
    const std::string fallback = "default.vgf";
    const bool fromFile = options.place("graphics").compare(0, Options::commandLine.size(), Options::commandLine) != 0;
    if (fromFile && options.getGraphicsFile() != fallback) {
        vorel::ScopedStopHandler trying(vorel::throwingStopHandler);
        try {
            datafile = std::make_unique<Datafile>(options.getGraphicsFile(), options.origin("graphics"));
            return;
        } catch (const vorel::StopError& stop) {
            const std::string place = options.place("graphics");
            explain((place.empty() ? "" : place + ": ") + stop.what() + "; using \"graphics " + fallback +
                    "\" instead (" + (place.empty() ? "set it" : "fix or remove the line") + ")");
            options.replace("graphics", fallback);
        }
    }
    datafile = std::make_unique<Datafile>(options.getGraphicsFile(), options.origin("graphics"));
}

void SDL_Application::makeFlow() {
    flow = std::make_unique<GameFlow>(options, static_cast<GameView&>(*this), *records);
    seatNames[0] = "you";
    for (int seat = 1; seat <= 3; ++seat)
        seatNames[seat] = std::filesystem::path(options.getComputer(seat)).filename().string();
}

void SDL_Application::beginGame(const std::string& record, const SgfGame* opened) {
    makeOverlays();
    flow->begin(record, opened);
    showStatus();
}

void SDL_Application::makeOverlays() {
    // On a repainted view: the room for the status depends on the board size.
    info = std::make_unique<InfoArea>(*datafile, datafile->belowButtons(), datafile->getFontPath(), 3);
    // Without a clock nothing is drawn there: the theme's pictures stay as they were.
    clocks.reset();
    if (flow->getClock())
        clocks = std::make_unique<InfoArea>(*datafile, datafile->aboveButtons(), datafile->getFontPath(), 2);
    commentArea = std::make_unique<InfoArea>(*datafile, clocks ? clocks->below() : datafile->aboveButtons(),
                                             datafile->getFontPath(), 0);
    analysisView = std::make_unique<AnalysisView>(*datafile, options.getBoardsize());
    const Rect room = clocks ? clocks->below() : datafile->aboveButtons();
    reviewLine = std::make_unique<InfoArea>(*datafile, room, datafile->getFontPath(), 1);
    graph = std::make_unique<AnalysisGraph>(*datafile, reviewLine->visible() ? reviewLine->below() : room);
    // The line of text is drawn only with the graph.
    datafile->repaintArea(room);
    evaluationsChanged = true;
    bestLine.clear();
    // Both keep pixels of the view, which was repainted under them.
    numbers = std::make_unique<MoveNumbers>(*datafile, options.getBoardsize());
    pointerStone = std::make_unique<PointerStone>(*datafile);
}

void SDL_Application::done() {
    datafile.reset();
    flow.reset();  // tells every engine to quit
}

bool SDL_Application::stepInput(const SDL_Event& event) {
    // Only keys and the wheel step: every other event (the idle pass's, the
    // pointer's motion) leaves before the line is walked for its length.
    if (event.type != SDL_KEYDOWN && event.type != SDL_MOUSEBUTTONDOWN) return false;
    const bool overBoard =
        event.type == SDL_MOUSEBUTTONDOWN && datafile->getVertex(Point(event.button.x, event.button.y)).isValid();
    const std::optional<size_t> target = stepTarget(event, flow->moveNumber(), lineLength(flow->record()), overBoard);
    if (!target) return false;
    // While an engine thinks or the referee counts, stepping waits: the input does nothing.
    showMove(*target);
    return true;
}

bool SDL_Application::keyDown(const SDL_keysym& key) {
    switch (key.sym) {
    case SDLK_BACKSPACE:
        flow->takeBack();
        return true;
    case SDLK_a:
        flow->toggleAnalysis();
        return true;
    case SDLK_RETURN:
        // At a position gone to where an engine is to move: it plays on
        // from there. Alt+Return is full screen, on the key's release.
        if (key.mod != KMOD_NONE || flow->state() != FlowState::Viewing) return false;
        flow->playHere();
        reviewing = false;
        showStatus();
        return true;
    case SDLK_g:
        flow->analyseGame();
        showStatus();
        return true;
    case SDLK_ESCAPE:
        if (!flow->analysingGame()) return false;
        flow->stopGameAnalysis();
        showStatus();
        return true;
    case SDLK_n:
        if (const std::optional<size_t> to =
                flow->evaluations().nextMistake(flow->moveNumber(), options.getMistake(), !(key.mod & KMOD_SHIFT)))
            showMove(*to);
        return true;
    case SDLK_v:
        if (flow->goTo(nextVariation(flow->record()))) reviewing = true;
        showStatus();
        return true;
    case SDLK_c:
        openComment();
        return true;
    case SDLK_l:
        openSavedGames();
        return true;
    case SDLK_o:
        ownershipOn = !ownershipOn;
        drawAnalysis();
        return true;
    case SDLK_m:
        cycleNumbers();
        return true;
    case SDLK_s:
        toggleSound();
        return true;
    case SDLK_r:
        askResign();
        return true;
    default:
        return false;
    }
}

bool SDL_Application::handleEvent(SDL_Event& event) {
    if (panel) return handlePanel(event);
    if (stepInput(event)) return true;
    switch (event.type) {
    case SDL_QUIT:
        quit();
        return true;

    case SDL_VIDEORESIZE:
        resizeTo(event.resize.w, event.resize.h);
        return true;

    case SDL_VIDEOEXPOSE:
        // The window was covered or unmapped: the X server keeps none of its
        // pixels, so the whole view goes to the screen again.
        datafile->addToUpdate(Rect(0, 0, datafile->getXResolution(), datafile->getYResolution()));
        break;

    // The pass's idle event draws the stone under the pointer where it now
    // is, once however many motion events the pass had.
    case SDL_MOUSEMOTION:
        // Not taken: the buttons follow the pointer too.
        pointer = Point(event.motion.x, event.motion.y);
        // Over a candidate of the live analysis: its line.
        if (analysisShown) {
            const Vertex over = datafile->getVertex(*pointer);
            if (!(over == pointerPoint)) {
                pointerPoint = over;
                drawAnalysis();
            }
        }
        break;

    case SDL_ACTIVEEVENT:
        if ((event.active.state & SDL_APPMOUSEFOCUS) && !event.active.gain) pointer.reset();
        break;

    case SDL_USEREVENT:
        switch (event.user.code) {
        case BUTTON_QUIT:
            quit();
            return true;
        case BUTTON_PASS:
            flow->pass();
            return true;
        case BUTTON_NEW:
            newGame();
            return true;
        case BUTTON_DONE:  // the mouse's take back
            flow->takeBack();
            return true;
        case BUTTON_OPTIONS:
            openOptions();
            return true;
        case BUTTON_ABOUT:
            openAbout();
            return true;
        case BOARD_CLICK: {
            std::unique_ptr<Vertex> v(static_cast<Vertex*>(event.user.data1));
            flow->click(*v);
            return true;
        }
        default:
            break;  // idle: an ordinary pass
        }
        break;

    case SDL_KEYDOWN:
        if (keyDown(event.key.keysym)) return true;
        break;

    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
            if (const auto position = graph->positionAt(Point(event.button.x, event.button.y))) {
                showMove(*position);
                return true;
            }
        }
        if (event.button.button == SDL_BUTTON_LEFT && !graph->shown() && commentArea->contains(Point(event.button.x, event.button.y)) &&
            !(shownComment(flow->record()).empty() && flow->recordFacts().summary().empty())) {
            openComment();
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

    const bool consumed = Widget::handleEvent(event);
    if (event.type == SDL_USEREVENT && event.user.code == IDLE_EVENT) {
        flow->step();
        showStatus();
        tickClock();
        showPointerStone();
        updateScreen();
    }
    return consumed;
}

// The buttons and the board widget act on mouse events only: neither ever
// waits for an idle pass.
Application::Pending SDL_Application::pending() {
    if (panel) return {false, {}};  // only the window's input matters
    const GameFlow::Waiting work = flow->waiting();
    Pending result;
    result.passNow = work.now;
    result.wakeOn = work.descriptors;
    result.wakeInMs = work.wakeInMs;
    return result;
}

void SDL_Application::showStatus() {
    GameStatus status = describe(*flow, seatNames);
    if (reviewing) status.of = lineLength(flow->record());
    // A pass is told as long as it is the last move: a take back to one tells it again.
    std::string told = news;
    const std::vector<Move>& moves = flow->getGame().getMoves();
    if (told.empty() && !flow->isOver() && !moves.empty() && !moves.back().vertex.isValid())
        told = moves.back().black ? "Black passed" : "White passed";
    caption.status = status.caption(told);
    std::vector<std::string> lines = status.lines(caption.result, told);
    // The live analysis's win rate and score in the window too (the caption
    // is gone in full screen), in place of the captures, which the caption keeps.
    if (told.empty() && !caption.analysis.empty() && lines.size() == 3) lines[2] = "Analysis: " + caption.analysis;
    info->show(lines);
    if (clocks && clocks->visible()) clocks->show(status.clocks);
    else caption.clock = status.clockCaption;
    if (evaluationsChanged) showEvaluations();
    if (!graph->shown()) commentArea->showText(flow->recordFacts().players(), shownComment(flow->record()));
    setCaption();
}

void SDL_Application::clearOverlays() {
    // Taken away in the reverse order of their drawing: the board changes under them.
    pointerStone->clear();
    analysisView->clear();
    numbers->clear();
}

void SDL_Application::setCaption() {
    const std::string text = caption.text();
    if (text == captionShown) return;
    SDL_WM_SetCaption(text.c_str(), nullptr);
    captionShown = text;
}

void SDL_Application::showBoard(const Board& board, const Vertex& last) {
    clearOverlays();
    news.clear();  // a refused move is old news once the board changes
    datafile->updateBoard(board, last);
    showNumbers();
    showPointerStone();
    // On screen before the record is saved: the stone need not wait for the disk.
    updateScreen();
}

void SDL_Application::told(const FlowEvent& event) {
    evaluationsChanged = true;
    soundOf(event);
    // A move played goes on live; a record with a result opens for review.
    if (event.kind == FlowEvent::Kind::Played || event.kind == FlowEvent::Kind::TakenBack) reviewing = false;
    if (event.kind == FlowEvent::Kind::NewGame) reviewing = !flow->recordFacts().result.empty();
    if (variationsShown || !otherMoves(flow->record()).empty()) drawAnalysis();
}

void SDL_Application::showResult(const std::string& result, const Board* owner) {
    caption.result = result.empty() ? "result unknown" : result;
    caption.status.clear();
    setCaption();
    if (owner) {
        clearOverlays();
        datafile->drawOwnership(*owner);
        ownerShown = *owner;
        countShown = true;
        showNumbers();
    }
}

void SDL_Application::clearResult(bool hadOwner) {
    if (hadOwner) {
        clearOverlays();
        countShown = false;
        ownerShown.reset();
        datafile->removeOwnership();
        info->repainted();
        if (clocks) clocks->repainted();
        showNumbers();
    }
    caption.result.clear();
    setCaption();
}

void SDL_Application::showAnalysis(const AnalysisReading* reading, bool blackToMove) {
    if (reading) analysisShown = *reading;
    else analysisShown.reset();
    analysisBlackToMove = blackToMove;
    caption.analysis = reading ? reading->summary(blackToMove) : "";
    showStatus();
    drawAnalysis();
}

void SDL_Application::drawAnalysis() {
    std::vector<AnalysisMark> marks;
    std::vector<float> ownership;
    if (analysisShown && !countShown) {
        const std::vector<AnalysisReading::Candidate> shown = analysisShown->shown();
        const auto hovered = std::find_if(shown.begin(), shown.end(),
                                          [&](const auto& c) { return c.move == pointerPoint && !c.pv.empty(); });
        if (hovered != shown.end()) {
            // The pointer over a candidate: its line, numbered.
            for (size_t n = 0; n < hovered->pv.size() && n < 9; ++n)
                marks.push_back({hovered->pv[n], std::to_string(n + 1), n == 0});
        } else {
            for (const AnalysisReading::Candidate& c : shown) marks.push_back(candidateMark(c, shown.front()));
        }
        if (ownershipOn) ownership = analysisShown->ownership;
    }
    // Where no live analysis is: the whole-game analysis's best line at the
    // move on screen, numbered, its first move ringed.
    if (marks.empty() && !countShown)
        for (size_t n = 0; n < bestLine.size(); ++n) marks.push_back({bestLine[n], std::to_string(n + 1), n == 0});
    pointerStone->clear();  // it may stand on a mark's point
    // Where no analysis is drawn: a letter on the point of each other
    // variation the record plays at the position on screen.
    variationsShown = false;
    if (marks.empty() && !countShown)
        for (const Move& m : otherMoves(flow->record()))
            if (m.vertex.isValid()) {
                marks.push_back({m.vertex, std::string(1, char('A' + marks.size() % 26)), false});
                variationsShown = true;
            }
    analysisView->show(marks, ownership, flow->getGame().getBoard(),
                       analysisShown ? analysisBlackToMove : flow->blackToMove());
    showPointerStone();
    updateScreen();
}

void SDL_Application::updateScreen() { datafile->updateScreen(*screen); }
