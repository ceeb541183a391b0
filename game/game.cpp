#include "game/game.h"

#include <poll.h>
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <vector>

#include "core/check.h"
#include "game/settingsmistakes.h"

Game::Game(const Options& opt) {
    // Before any engine starts: a clock mistyped is no reason to start them.
    if (const std::string line = timeMistake(opt); !line.empty()) vorel::fatal(line);
    explain(boardsizeMistake(opt));
    VOREL_CHECK((opt.getBoardsize() >= MINBOARDSIZE) && (opt.getBoardsize() <= MAXBOARDSIZE));
    explain(playerMistake(opt));
    VOREL_CHECK(opt.getController() > 0);
    VOREL_CHECK(opt.getComputer(opt.getController()) != "");
    VOREL_CHECK((opt.getBlackplayer() == 0) || (opt.getComputer(opt.getBlackplayer()) != ""));
    VOREL_CHECK((opt.getWhiteplayer() == 0) || (opt.getComputer(opt.getWhiteplayer()) != ""));
    const std::string mistake = setupMistake(opt);
    if (!mistake.empty()) vorel::fatal(mistake);
    setup = gameSetup(opt);
    komi = setup.komi;
    komiChosen = setup.komiChosen;
    // The engines inherit the environment: a wrapper turns this into its
    // engine's option (GNU Go's --chinese-rules, KataGo's kata-set-rules).
    setenv("VOREL_RULESET", setup.rules(), 1);
    // A new key: its mistake is one line and a stop, before any engine starts.
    if (const std::string mistake = analystMistake(opt); !mistake.empty()) vorel::fatal(mistake);

    int black = opt.getBlackplayer();
    int white = opt.getWhiteplayer();
    controller = start(opt.getComputer(opt.getController()));
    if (black != 0) programB = black == opt.getController() ? controller : start(opt.getComputer(black));
    if (white != 0) {
        if (white == opt.getController()) programW = controller;
        else if (white == black) programW = programB;
        else programW = start(opt.getComputer(white));
    }
    const int analystNumber = opt.getAnalyst();
    if (analystNumber != 0) {
        analyst = analystNumber == opt.getController() ? controller
                  : analystNumber == black             ? programB
                  : analystNumber == white             ? programW
                                                       : start(opt.getComputer(analystNumber));
    }
    for (auto& program : programs)
        if (program) program->boardsize(opt.getBoardsize());
    boardSize = opt.getBoardsize();
    board = std::make_unique<Board>(boardSize);
}

Game::~Game() {
    count.reset();  // it drops its tickets at the referee
    for (auto& program : programs) {
        if (!program) continue;
        program->quit();
        program.reset();
    }
}

namespace {

// The first line of an answer read whole; nothing for an error answer.
void takeAnswer(GTP& engine, int& ticket, std::string& into) {
    std::string answer;
    if (ticket == -1 || !engine.hasAnswer(ticket) || !engine.res_answer(ticket, answer)) return;
    ticket = -1;
    if (answer.compare(0, 1, "?") != 0) into = answer.substr(0, answer.find('\n'));
}

}  // namespace

void Game::askAbout() {
    // Asked once, at the first game, for About; nothing waits for the answers.
    askedAbout = true;
    for (size_t i = 0; i < programs.size(); ++i) {
        if (!programs[i]) continue;
        aboutTickets[i].name = programs[i]->cmd_name();
        aboutTickets[i].version = programs[i]->cmd_version();
        aboutTickets[i].about.program = programs[i]->getProgram();
        aboutTickets[i].about.referee = programs[i].get() == controller;
    }
}

std::vector<Game::EngineAbout> Game::engines(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::vector<EngineAbout> all;
    for (size_t i = 0; i < programs.size(); ++i) {
        if (!programs[i]) continue;
        GTP& engine = *programs[i];
        AboutTickets& tickets = aboutTickets[i];
        for (;;) {
            // Read as far as is there: an engine that has ended says so at its next command.
            engine.getOutput();
            takeAnswer(engine, tickets.name, tickets.about.name);
            takeAnswer(engine, tickets.version, tickets.about.version);
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if ((tickets.name == -1 && tickets.version == -1) || left.count() <= 0) break;
            pollfd answer{engine.answerDescriptor(), POLLIN, 0};
            if (poll(&answer, 1, static_cast<int>(left.count())) <= 0 || !(answer.revents & POLLIN)) break;
        }
        all.push_back(tickets.about);
    }
    return all;
}

std::vector<GTP*> Game::running() const {
    std::vector<GTP*> all;
    for (const auto& program : programs)
        if (program) all.push_back(program.get());
    return all;
}

GTP* Game::start(const std::string& program) {
    // The controller and two seats never need more than the three slots.
    auto slot = std::find(programs.begin(), programs.end(), nullptr);
    *slot = std::make_unique<GTP>(program);
    return slot->get();
}

bool Game::blackM(const Vertex& v) { return humanMove(v, true); }
bool Game::whiteM(const Vertex& v) { return humanMove(v, false); }

bool Game::humanMove(const Vertex& v, bool black) {
    if (!(black ? controller->cmd_blackLegal(v) : controller->cmd_whiteLegal(v))) return false;
    tellOthers(v, black, nullptr);
    updateBoard(v);
    last = v;
    moves.push_back({v, black});
    keepBoard();
    return true;
}

void Game::tellOthers(const Vertex& v, bool black, const GTP* except) {
    analystHome();
    for (auto& program : programs) {
        if (!program || program.get() == except) continue;
        if (black) program->moveBlack(v);
        else program->moveWhite(v);
        told(*program, {v, black});
    }
}

std::vector<int> Game::awaitedDescriptors() const {
    std::vector<int> descriptors;
    for (const auto& program : programs)
        if (program && program->answerDue()) descriptors.push_back(program->answerDescriptor());
    return descriptors;
}

void Game::readAnswers() {
    for (auto& program : programs)
        if (program && program->answerDue()) program->getOutput();
}

bool Game::settle(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        std::vector<pollfd> due;
        for (auto& program : programs) {
            if (!program) continue;
            program->getOutput();
            if (program->tellingDue()) due.push_back({program->answerDescriptor(), POLLIN, 0});
        }
        if (due.empty()) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || poll(due.data(), due.size(), int(left.count())) < 0) return false;
    }
}

std::string Game::refereeLacks() {
    for (const char* command : {"is_legal", "color"})
        if (!controller->knows(command))
            return "the engine \"" + controller->getProgram() + "\" cannot referee: it does not know \"" + command +
                   "\"; choose another Referee";
    return "";
}

void Game::blackP() { pass(true); }
void Game::whiteP() { pass(false); }

void Game::pass(bool black) {
    last = Vertex();
    moves.push_back({Vertex(), black});
    keepBoard();
    if (isOver()) count = std::make_unique<Count>(*controller, *board);
}

bool Game::isOver() const {
    const size_t n = moves.size();
    return resignation || (n >= 2 && !moves[n - 1].vertex.isValid() && !moves[n - 2].vertex.isValid());
}

bool Game::countFinished() {
    if (!count || !count->finished()) return !count;
    if (result.empty()) result = count->getResult();
    return true;
}

void Game::blackC() {
    VOREL_CHECK(programB != NULL);
    startComputer(programB, true);
}

void Game::whiteC() {
    VOREL_CHECK(programW != NULL);
    startComputer(programW, false);
}

void Game::startComputer(GTP* program, bool black) {
    VOREL_CHECK(lastCommand == -1);
    analystHome();
    lastCommand = black ? program->cmd_genmoveBlack() : program->cmd_genmoveWhite();
    lastProgram = program;
    lastIsBlack = black ? 1 : 0;
}

bool Game::computerFinished() {
    if (lastCommand == -1) return true;
    Vertex v;
    bool resigned = false;
    if (!lastProgram->res_genmove(lastCommand, v, &resigned)) return false;
    const bool black = lastIsBlack == 1;
    lastCommand = -1;
    if (resigned) {
        resignation = black;
        result = black ? "W+R" : "B+R";
        return true;
    }
    if (v.isValid() && (v.col() >= boardSize || v.row() >= boardSize)) {
        // An engine playing on another board size: its move reaches nobody.
        std::cerr << "vorel: the engine \"" << lastProgram->getProgram() << "\" played " << v
                  << ", off the board of size " << int(boardSize) << "; taken as a pass" << std::endl;
        v = Vertex();
    }
    told(*lastProgram, {v, black});  // the engine played it on its own board, a pass too
    if (!v.isValid()) {
        pass(black);
        return true;
    }
    tellOthers(v, black, lastProgram);
    updateBoard(v);
    last = v;
    moves.push_back({v, black});
    keepBoard();
    return true;
}

void Game::awaitComputer() {
    while (!computerFinished()) lastProgram->awaitOutput();
}

void Game::newGame(bool handicap) {
    count.reset();  // a count still out is answered into nothing
    setupBlack.clear();
    setupWhite.clear();
    boards.clear();
    komi = setup.komi;
    komiChosen = setup.komiChosen;
    for (auto& program : programs)
        if (program) startPosition(*program);
    handicapStones.clear();
    handicapPending = handicap && setup.handicap != 0;
    if (handicapPending && !controller->ticketDue()) placeStones();
    if (!askedAbout) askAbout();
    board->clearBoard();
    if (!handicapStones.empty()) readPosition(*controller);
    blackFirst = !handicap || setup.handicap == 0;  // white moves first after a handicap
    moves.clear();
    resignation.reset();
    result.clear();
    if (!handicapPending) keepBoard();
}

void Game::placeStones() {
    // The referee knows the standard placement and refuses a size where
    // there is none; the others get its points, so that all hold the same.
    handicapPending = false;
    handicapStones = controller->cmd_fixedHandicap(setup.handicap, boardSize);
    for (auto& program : programs)
        if (program && program.get() != controller) program->setFreeHandicap(handicapStones);
}

void Game::placeHandicap() {
    VOREL_CHECK(handicapPending);
    placeStones();
    readPosition(*controller);
    keepBoard();
}

void Game::startPosition(GTP& engine) {
    engine.boardsize(boardSize);
    engine.komi(komi, komiChosen);
    tellTimeSettings(engine);
    held[slotOf(engine)].emplace();
}

void Game::setClock(const TimeSettings& settings) {
    clock = settings;
    for (size_t n = 0; n < programs.size(); ++n) {
        GTP* engine = programs[n].get();
        if (!engine || (engine != programB && engine != programW) || !engine->knows("time_settings")) continue;
        // Byo-yomi's periods are told only by the KGS command; time_settings
        // can tell a period for one stone, which each period is.
        const bool kgs = settings.overtime == TimeSettings::Overtime::ByoYomi && engine->knows("kgs-time_settings");
        timeTold[n] = kgs ? TimeTold::KgsByoYomi : TimeTold::Standard;
    }
}

Game::TimeTold Game::toldOf(const GTP& engine) const {
    const auto slot = std::find_if(programs.begin(), programs.end(), [&](const auto& p) { return p.get() == &engine; });
    return timeTold[size_t(slot - programs.begin())];
}

void Game::tellTimeSettings(GTP& engine) {
    if (!clock) return;
    switch (toldOf(engine)) {
    case TimeTold::Nothing: break;
    case TimeTold::KgsByoYomi: engine.kgsByoYomi(clock->mainSeconds, clock->periodSeconds, clock->count); break;
    case TimeTold::Standard:
        // Absolute time is a period of none; byo-yomi's a period for one stone.
        engine.timeSettings(clock->mainSeconds, clock->periodSeconds,
                            clock->overtime == TimeSettings::Overtime::Canadian ? clock->count
                            : clock->overtime == TimeSettings::Overtime::ByoYomi ? 1
                                                                                 : 0);
        break;
    }
}

void Game::tellTimeLeft(bool black, const GameClock::Left& left) {
    GTP* engine = black ? programB : programW;
    if (!engine || !clock) return;
    const TimeTold told = toldOf(*engine);
    if (told == TimeTold::Nothing) return;
    // Whole seconds, rounded down: the engine had better not count on more.
    const auto seconds = [](GameClock::Ms t) { return int(t.count() / 1000); };
    if (!left.overtime) engine->timeLeft(black, seconds(left.main), 0);
    else if (clock->overtime == TimeSettings::Overtime::ByoYomi && told == TimeTold::Standard)
        engine->timeLeft(black, seconds(left.period), 1);
    else engine->timeLeft(black, seconds(left.period), left.count);  // periods left (KGS), or stones
}

void Game::lostOnTime(bool black) {
    if (lastCommand != -1) {
        // Its answer is dropped when it comes: the game has ended.
        lastProgram->forget(lastCommand);
        lastCommand = -1;
    }
    resignation = black;
    result = black ? "W+T" : "B+T";
}

void Game::resign(bool black) {
    VOREL_CHECK(lastCommand == -1);
    resignation = black;
    result = black ? "W+R" : "B+R";
}

bool Game::blackToPlayAfter(size_t kept) const {
    if (kept == 0) return blackFirst;
    return kept <= moves.size() ? !moves[kept - 1].black : !*resignation;
}

void Game::takeBack(size_t n) {
    VOREL_CHECK(lastCommand == -1);
    VOREL_CHECK(n <= turns());
    if (resignation) --n;  // goTo takes the resignation back
    goTo(std::vector<Move>(moves.begin(), moves.end() - std::ptrdiff_t(n)));
}

void Game::readPosition(GTP& source) {
    for (unsigned char r = 0; r < boardSize; ++r)
        for (unsigned char c = 0; c < boardSize; ++c)
            board->setVertex(Vertex(r, c), source.cmd_getVertex(Vertex(r, c)));
}

void Game::takeRecordStart(const std::vector<Vertex>& blackStones, const std::vector<Vertex>& whiteStones) {
    handicapStones.clear();  // the record's setup stones stand in their place
    handicapPending = false;
    setupBlack = blackStones;
    setupWhite = whiteStones;
    held.fill(std::nullopt);
    analystAway = false;
    boards.clear();
}

void Game::openPosition(const std::vector<Move>& recorded, bool blackToMoveFirst, const std::string& recordKomi,
                        const std::vector<Vertex>& blackStones, const std::vector<Vertex>& whiteStones) {
    if (!recordKomi.empty()) komi = recordKomi;
    takeRecordStart(blackStones, whiteStones);  // each engine starts afresh from the setup
    blackFirst = blackToMoveFirst;
    goTo(recorded);
    if (isOver()) count = std::make_unique<Count>(*controller, *board);  // a record of a finished game
}

void Game::loadSGF(std::string file, const std::vector<Move>& recorded, bool blackToMoveFirst,
                   const std::string& recordKomi, const std::vector<Vertex>& blackStones,
                   const std::vector<Vertex>& whiteStones) {
    if (!recordKomi.empty()) {
        komi = recordKomi;
        komiChosen = true;
    }
    for (auto& program : programs)
        if (program && !program->loadSGF(file)) return;
    for (auto& program : programs)
        if (program) program->komi(komi, komiChosen);
    takeRecordStart(blackStones, whiteStones);  // what an engine's loadsgf keeps in its history is its own
    // The referee judges every point, so the board shows what it holds.
    readPosition(*controller);
    moves = recorded;
    keepBoard();
    last = moves.empty() ? Vertex() : moves.back().vertex;
    blackFirst = blackToMoveFirst;
    if (isOver()) count = std::make_unique<Count>(*controller, *board);  // a record of a finished game
}

void Game::updateBoard(const Vertex& v) {
    std::vector<bool> changed(std::size_t(boardSize) * boardSize);
    walk(v, changed);
}

void Game::walk(const Vertex& v, std::vector<bool>& changed) {
    const Board::Colour colour = controller->cmd_getVertex(v);
    if (board->getVertex(v) == colour) return;
    // A referee that answers the same point alike changes it at most once;
    // one that does not would keep the walk going until the stack overflows.
    std::vector<bool>::reference seen = changed[std::size_t(v.row()) * boardSize + v.col()];
    if (seen)
        vorel::fatal("the engine \"" + controller->getProgram() + "\" gave " + toString(v) +
                     " two colours while the board was read");
    seen = true;
    board->setVertex(v, colour);
    if (v.row() > 0) walk(v.above(), changed);
    if (v.col() > 0) walk(v.left(), changed);
    if (v.row() < boardSize - 1) walk(v.below(), changed);
    if (v.col() < boardSize - 1) walk(v.right(), changed);
}
