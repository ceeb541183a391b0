#include "game/gameflow.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <iostream>
#include <sstream>

#include "core/check.h"

using SteadyClock = std::chrono::steady_clock;

GameFlow::GameFlow(const Options& opt, GameView& v, GameRecords& r)
    : options(opt),
      view(v),
      records(r),
      game(std::make_unique<Game>(opt)),
      analysis(game->getAnalyst(), opt.getBoardsize()) {
    TimeSettings settings;
    if (options.getTime().empty() || !TimeSettings::parse(options.getTime(), settings).empty()) return;
    clock.emplace(settings);
    game->setClock(settings);
}

void GameFlow::begin(const std::string& file, const SgfGame* opened) {
    newGame();
    if (opened) playOn(file, *opened);
}

SgfGame GameFlow::readRecord(const std::string& file) {
    try {
        if (!gtpCanCarry(file))
            throw SgfError("engines take no blank or control character in a file name (GTP): rename it or move it");
        SgfGame game = readSgfFile(file);
        for (const std::string& warning : game.warnings)
            std::cerr << "vorel: the game record \"" << file << "\": " << warning << std::endl;
        return game;
    } catch (const SgfError& e) {
        vorel::fatal("the game record \"" + file + "\" cannot be opened: " + e.what());
    }
}

bool GameFlow::humanToMove() const {
    return !game->moveOut() && !game->isOver() && seat(blackMoves) == 0;
}

bool GameFlow::engineToMove() const {
    return !game->moveOut() && !game->isOver() && seat(blackMoves) != 0;
}

void GameFlow::click(const Vertex& v) {
    // While an engine move is out a click would let one side move twice.
    const SteadyClock::time_point now = SteadyClock::now();
    if (!humanToMove() || heldClick || !inTime(now)) return;
    // Its legality question would wait behind the count; the clock stops at the click.
    if (refereeBusy()) {
        heldClick = v;
        clickedAt = now;
    } else {
        playClick(v, now);
    }
}

void GameFlow::playClick(const Vertex& v, SteadyClock::time_point at) {
    if (!(blackMoves ? game->blackM(v) : game->whiteM(v))) return;
    chargeMove(blackMoves, at);
    blackMoves = !blackMoves;
    showMove();
}

void GameFlow::pass() {
    // A pass is a move: out of turn it would give one side two moves in a row.
    const SteadyClock::time_point now = SteadyClock::now();
    if (!humanToMove() || heldClick || !inTime(now)) return;
    if (blackMoves) game->blackP();
    else game->whiteP();
    chargeMove(blackMoves, now);
    blackMoves = !blackMoves;
    showMove();
}

void GameFlow::step() {
    game->readAnswers();
    const SteadyClock::time_point now = SteadyClock::now();
    if (!inTime(now)) return;
    followAnalysis();
    if (game->moveOut()) {
        if (game->computerFinished()) collectMove(now);
        return;
    }
    if (heldClick && !refereeBusy()) {
        const Vertex v = *heldClick;
        heldClick.reset();
        playClick(v, clickedAt);
    }
    if (game->isOver()) {
        if (!resultShown && game->countFinished()) showResult();
        return;
    }
    if (!engineToMove()) return;
    askedAt = now;
    if (clock) {
        turnSince = now;
        game->tellTimeLeft(blackMoves, clock->left(blackMoves));
    }
    if (blackMoves) game->blackC();
    else game->whiteC();
}

void GameFlow::toggleAnalysis() {
    if (!humanToMove() && !game->isOver()) return;
    analysis.toggle();
    view.showAnalysis(analysis.reading(), blackMoves);
}

void GameFlow::followAnalysis() {
    // The analyst's own move, asked for or about to be: a stream now would
    // be stopped at once, or analyse a position about to change.
    const bool analystMoves = (engineToMove() || game->moveOut()) && seat(blackMoves) == options.getAnalyst();
    if (analysis.step(moveNumber(), blackMoves, !analystMoves))
        view.showAnalysis(analysis.reading(), analysis.readingBlackToMove());
}

void GameFlow::collectMove(SteadyClock::time_point at) {
    chargeMove(blackMoves, at);
    blackMoves = !blackMoves;
    showMove();
    if (newGamePending) startNewGame();
}

GameFlow::Waiting GameFlow::waiting() const {
    Waiting work;
    work.now = engineToMove() || game->computerAnswered() || (counting() && game->countAnswered()) ||
               (heldClick && !game->refereeTicketDue());
    if (game->moveOut()) work.descriptors.push_back(game->computerDescriptor());
    if (analysis.due()) work.now = true;
    if (analysis.descriptor() != -1) work.descriptors.push_back(analysis.descriptor());
    if (counting() || heldClick) work.descriptors.push_back(game->countDescriptor());
    const SteadyClock::time_point now = SteadyClock::now();
    if (clockRuns()) {
        const GameClock::Ms thought = std::chrono::duration_cast<GameClock::Ms>(now - turnSince);
        work.wakeInMs = int(std::min<long long>(clock->untilChange(blackMoves, thought).count(), 1 << 30));
    }
    if (game->moveOut()) {
        // The status counts the thinking engine's seconds: a pass at each one.
        const auto thought = std::chrono::duration_cast<std::chrono::milliseconds>(now - askedAt);
        const int nextSecond = int(1000 - thought.count() % 1000);
        if (work.wakeInMs < 0 || nextSecond < work.wakeInMs) work.wakeInMs = nextSecond;
    }
    for (int fd : game->awaitedDescriptors()) work.descriptors.push_back(fd);
    std::sort(work.descriptors.begin(), work.descriptors.end());
    work.descriptors.erase(std::unique(work.descriptors.begin(), work.descriptors.end()), work.descriptors.end());
    return work;
}

GameClock::Left GameFlow::clockLeft(bool black, SteadyClock::time_point now) const {
    const bool running = clockRuns() && black == blackMoves;
    return clock->left(black, running ? std::chrono::duration_cast<GameClock::Ms>(now - turnSince) : GameClock::Ms(0));
}

bool GameFlow::inTime(SteadyClock::time_point now) {
    if (!clockRuns()) return true;
    const auto thought = std::chrono::duration_cast<GameClock::Ms>(now - turnSince);
    if (thought <= clock->untilOut(blackMoves)) return true;
    clock->play(blackMoves, thought);  // leaves it at none
    game->lostOnTime(blackMoves);
    showResult();
    if (newGamePending) startNewGame();
    return false;
}

void GameFlow::chargeMove(bool black, SteadyClock::time_point at) {
    if (!clock) return;
    GameClock::Left played;
    // In time: the flow asked inTime at 'at' before the move.
    clock->play(black, std::chrono::duration_cast<GameClock::Ms>(at - turnSince), &played);
    turnSince = SteadyClock::now();
    if (game->getMoves().size() <= moveTimes.size()) return;  // a resignation is no move
    moveTimes.resize(game->getMoves().size());
    const GameClock::Ms kept = played.overtime ? played.period : played.main;
    moveTimes.back().seconds = kept.count() / 1000.0;
    if (played.overtime) moveTimes.back().count = played.count;
}

void GameFlow::takeBack() {
    // The time a side has used is not given back, and one that ran out stays out.
    const bool timeOut = clock && (clock->left(true).out || clock->left(false).out);
    if (game->moveOut() || counting() || heldClick || refereeBusy() || timeOut) return;
    const size_t turns = game->turns();
    for (size_t count = 1; count <= turns; ++count) {
        const bool black = game->blackToPlayAfter(turns - count);
        if (seat(black) != 0) continue;
        clearResult();
        game->takeBack(count);
        moveTimes.resize(std::min(moveTimes.size(), game->getMoves().size()));
        turnSince = SteadyClock::now();
        blackMoves = black;
        showMove();
        return;
    }
}

void GameFlow::newGame() {
    // Waiting here for a slow or hung engine would freeze the window and
    // leave Quit unanswered: the passes of the loop collect the move instead.
    if (game->moveOut()) newGamePending = true;
    else startNewGame();
}

void GameFlow::startNewGame() {
    saveRecord();  // the move that was out ends the old game's record
    clearResult();
    // A count still out is forgotten: its answers are dropped as they come,
    // and a click waits for them rather than blaming the referee.
    game->newGame();
    heldClick.reset();
    setupStones = {int(game->getHandicapStones().size()), 0};
    if (clock) clock.emplace(clock->settings());
    moveTimes.clear();
    turnSince = SteadyClock::now();
    startRecord(nullptr);
    view.showBoard(game->getBoard(), game->getLast());
    blackMoves = game->blackToPlayAfter(0);  // white, after handicap stones
    newGamePending = false;
    resultShown = false;
}

void GameFlow::openRecord(const std::string& file) { playOn(file, readRecord(file)); }

void GameFlow::playOn(const std::string& file, const SgfGame& opened) {
    if (opened.size != options.getBoardsize())
        vorel::fatal("the game record \"" + file + "\" is of a board of " + std::to_string(opened.size) +
                     " lines, this game's of " + std::to_string(options.getBoardsize()));
    game->awaitComputer();
    newGamePending = false;
    heldClick.reset();
    game->loadSGF(file, opened.moves, opened.moves.empty() ? opened.blackToMove : opened.moves.front().black,
                  recordKomi(file, opened));
    // A new record that begins with the opened one's moves; the opened file
    // is never written. It is made by the next move.
    startRecord(&opened);
    setupStones = {int(opened.addBlack.size()), int(opened.addWhite.size())};
    movesSaved = game->getMoves().size();
    restoreClock(opened);
    blackMoves = opened.blackToMove;
    view.showBoard(game->getBoard(), game->getLast());
}

void GameFlow::restoreClock(const SgfGame& opened) {
    moveTimes = opened.moveTimes;
    moveTimes.resize(opened.moves.size());
    turnSince = SteadyClock::now();
    if (!clock) return;
    clock.emplace(clock->settings());
    // Each side plays on from where its last move with a time left its clock.
    for (bool black : {true, false})
        for (size_t n = opened.moves.size(); n-- > 0;) {
            if (opened.moves[n].black != black || !moveTimes[n].seconds) continue;
            clock->restore(black, GameClock::Ms(std::llround(*moveTimes[n].seconds * 1000)), moveTimes[n].count);
            break;
        }
}

int GameFlow::captured(bool byBlack) const {
    int placed = setupStones[byBlack ? 1 : 0];
    for (const Move& m : game->getMoves())
        if (m.vertex.isValid() && m.black != byBlack) ++placed;
    const Board& board = game->getBoard();
    const Board::Colour victim = byBlack ? Board::WHITE : Board::BLACK;
    int left = 0;
    for (unsigned char r = 0; r < board.getSize(); ++r)
        for (unsigned char c = 0; c < board.getSize(); ++c)
            if (board.getVertex(Vertex(r, c)) == victim) ++left;
    return placed - left;
}

void GameFlow::showMove() {
    view.showBoard(game->getBoard(), game->getLast());
    saveRecord();
}

void GameFlow::showResult() {
    const std::string& result = game->getResult();
    std::cout << "  result " << (result.empty() ? "unknown" : result) << std::endl;
    view.showResult(result, game->getOwnership());
    resultShown = true;
    saveRecord();
}

void GameFlow::clearResult() {
    if (!resultShown) return;
    view.clearResult(game->getOwnership() != nullptr);
    resultShown = false;
}

void GameFlow::saveRecord() {
    // A move taken back, or a result that came in, changes the record too.
    const std::vector<Move>& moves = game->getMoves();
    if (moves.size() == movesSaved && game->getResult() == recordHeader.result) return;
    recordHeader.result = game->getResult();
    if (moves.empty() && recordHeader.result.empty()) records.discard();
    else records.save(sgfText(recordHeader, moves, moveTimes));
    movesSaved = moves.size();
}

void GameFlow::startRecord(const SgfGame* opened) {
    const std::time_t now = std::time(nullptr);
    records.startGame(now, options.getBoardsize());
    char date[16];
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    recordHeader = RecordHeader();
    recordHeader.size = options.getBoardsize();
    recordHeader.date = date;
    recordHeader.black = playerName(options.getBlackplayer());
    recordHeader.white = playerName(options.getWhiteplayer());
    recordHeader.rules = game->getSetup().recordRules();
    recordHeader.komi = game->getKomi();
    if (clock) {
        recordHeader.timeLimit = std::to_string(clock->settings().mainSeconds);
        recordHeader.overtime = clock->settings().overtimeText();
    }
    if (opened) {
        // The new record holds the whole game: what the opened one began with too.
        recordHeader.addBlack = opened->addBlack;
        recordHeader.addWhite = opened->addWhite;
        recordHeader.handicap = opened->handicap;
    } else if (!game->getHandicapStones().empty()) {
        recordHeader.addBlack = game->getHandicapStones();
        recordHeader.handicap = std::to_string(game->getHandicapStones().size());
    }
    movesSaved = 0;
}

std::string GameFlow::recordKomi(const std::string& file, const SgfGame& opened) {
    if (opened.komi.empty()) return "";
    double komi = 0;
    if (readKomi(opened.komi, komi)) return komiText(komi);
    std::cerr << "vorel: the game record \"" << file << "\" gives the komi \"" << opened.komi
              << "\", which is no number of half points; playing on with the komi " << game->getKomi() << std::endl;
    return "";
}

std::string GameFlow::playerName(int seat) const {
    // The name the settings give an engine: the one it answers may come
    // after the record is begun, or never.
    return seat == 0 ? "Human" : options.getComputer(seat);
}
