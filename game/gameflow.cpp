#include "game/gameflow.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "core/check.h"
#include "game/illegalmove.h"
#include "game/reviewline.h"

GameFlow::GameFlow(const Options& opt, GameView& v, GameRecords& r, const FlowClock& clockToUse)
    : options(opt),
      view(v),
      records(r),
      time(clockToUse),
      game(std::make_unique<Game>(opt)),
      analysis(game->getAnalyst(), opt.getBoardsize()),
      gameAnalysis(*game, opt.getBoardsize(), opt.getReviewVisits()) {
    TimeSettings settings;
    if (options.getTime().empty() || !TimeSettings::parse(options.getTime(), settings).empty()) return;
    clock.emplace(settings);
    game->setClock(settings);
}

void GameFlow::begin(const std::string& file, const SgfGame* opened) {
    if (!opened) {
        newGame();
        return;
    }
    // The record's own setup stands in place of the settings' handicap.
    startNewGame(false);
    playOn(file, *opened);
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

FlowClock::TimePoint GameFlow::now() const { return (paused ? pausedAt : time.now()) - pausedFor; }

void GameFlow::pause() {
    if (paused) return;
    pausedAt = time.now();
    paused = true;
}

void GameFlow::resume() {
    if (!paused) return;
    pausedFor += time.now() - pausedAt;
    paused = false;
}

void GameFlow::toMove() {
    if (game->isOver()) enter(FlowState::Counting);  // a resignation's "count" is in at once
    else if (game->handicapDue()) enter(FlowState::HandicapDue);
    else enter(seat(blackMoves) == 0 ? FlowState::HumanToMove : FlowState::EngineDue);
}

bool GameFlow::clockRuns() const {
    return clock && (phase == FlowState::HumanToMove || phase == FlowState::EngineDue ||
                     phase == FlowState::EngineThinking);
}

void GameFlow::click(const Vertex& v) {
    // While an engine move is out a click would let one side move twice.
    if (state() != FlowState::HumanToMove) return;
    const TimePoint at = now();
    if (!inTime(at)) return;
    // Its legality question would wait behind the count; the clock stops at the click.
    if (refereeBusy()) {
        heldClick = v;
        clickedAt = at;
        enter(FlowState::ClickHeld);
    } else {
        playClick(v, at);
    }
}

void GameFlow::playClick(const Vertex& v, TimePoint at) {
    const Board before = game->getBoard();
    if (!(blackMoves ? game->blackM(v) : game->whiteM(v))) {
        view.moveRefused(whyIllegal(before, v, blackMoves));
        toMove();  // still the same side's
        return;
    }
    turnPlayed(at, before);
}

void GameFlow::pass() {
    // A pass is a move: out of turn it would give one side two moves in a row.
    if (state() != FlowState::HumanToMove) return;
    const TimePoint at = now();
    if (!inTime(at)) return;
    const Board before = game->getBoard();
    if (blackMoves) game->blackP();
    else game->whiteP();
    turnPlayed(at, before);
}

void GameFlow::resign() {
    if (state() != FlowState::HumanToMove) return;
    const TimePoint at = now();
    if (!inTime(at)) return;
    const Board before = game->getBoard();
    game->resign(blackMoves);
    turnPlayed(at, before);  // as after an engine's resignation: the next step shows the result
}

void GameFlow::turnPlayed(TimePoint at, const Board& before) {
    chargeMove(blackMoves, at);
    blackMoves = !blackMoves;
    moved(before);
}

void GameFlow::moved(const Board& before) {
    FlowEvent event;
    event.kind = FlowEvent::Kind::Played;
    const std::vector<Move>& moves = game->getMoves();
    if (!moves.empty()) event.move = moves.back();
    const Board& after = game->getBoard();
    for (unsigned char r = 0; r < after.getSize(); ++r)
        for (unsigned char c = 0; c < after.getSize(); ++c)
            if (before.getVertex(Vertex(r, c)) != Board::EMPTY && after.getVertex(Vertex(r, c)) == Board::EMPTY)
                event.captured.push_back(Vertex(r, c));
    if (game->getMoves().size() > tree.movesTo(tree.current()).size()) tree.play(moves.back(), lastMoveTime);
    toMove();
    show(event);
}

void GameFlow::step() {
    if (paused) return;
    game->readAnswers();
    const TimePoint at = now();
    if (!inTime(at)) return;
    followAnalysis();
    followGameAnalysis();
    switch (phase) {
    case FlowState::EngineDue: askEngine(at); break;
    case FlowState::EngineThinking: {
        // Asked on every pass: an engine that has ended says so here.
        const Board before = game->getBoard();
        if (game->computerFinished()) collectMove(at, before);
        break;
    }
    case FlowState::ClickHeld:
        if (!refereeBusy()) playClick(heldClick, clickedAt);
        break;
    case FlowState::HandicapDue:
        if (refereeBusy()) break;
        game->placeHandicap();
        settleStart();
        break;
    case FlowState::Counting:
        if (game->countFinished()) showResult();
        break;
    case FlowState::HumanToMove:
    case FlowState::Ended:
    case FlowState::Viewing:
    case FlowState::Paused: break;
    }
}

void GameFlow::askEngine(TimePoint at) {
    askedAt = at;
    if (clock) {
        turnSince = at;
        game->tellTimeLeft(blackMoves, clock->left(blackMoves));
    }
    if (blackMoves) game->blackC();
    else game->whiteC();
    enter(FlowState::EngineThinking);
}

void GameFlow::toggleAnalysis() {
    const FlowState now = state();
    if (now != FlowState::HumanToMove && now != FlowState::Counting && now != FlowState::Ended) return;
    analysis.toggle();
    view.showAnalysis(analysis.reading(), blackMoves);
}

void GameFlow::followAnalysis() {
    if (!game->getAnalyst()) return;  // and no position key to make
    // The whole-game analysis has the analyst's one stream meanwhile.
    if (gameAnalysis.running()) return;
    // The analyst's own move, asked for or about to be: a stream now would
    // be stopped at once, or analyse a position about to change.
    if (analysis.step(game->positionSeen(blackMoves), blackMoves, !analystToMove()))
        view.showAnalysis(analysis.reading(), analysis.readingBlackToMove());
}

bool GameFlow::analystToMove() const {
    return (phase == FlowState::EngineDue || phase == FlowState::EngineThinking) &&
           seat(blackMoves) == options.getAnalyst();
}

void GameFlow::analyseGame() {
    if (gameAnalysis.running()) {
        stopGameAnalysis();
        return;
    }
    if (!mayLeave() || paused) return;
    const std::vector<Move> line = lineMoves();
    analysisNodes = lineNodes(tree);
    std::vector<LinePosition> positions;
    std::vector<size_t> todo;
    for (size_t n = 0; n <= line.size() && n < analysisNodes.size(); ++n) {
        LinePosition at;
        at.moves.assign(line.begin(), line.begin() + std::ptrdiff_t(n));
        at.blackToMove = tree.blackToMove(analysisNodes[n]);
        if (!readEvaluation(tree.tree(), analysisNodes[n], options.getBoardsize())) todo.push_back(n);
        positions.push_back(std::move(at));
    }
    if (gameAnalysis.start(std::move(positions), std::move(todo))) view.analysed();
}

void GameFlow::stopGameAnalysis() {
    if (!gameAnalysis.running()) return;
    gameAnalysis.stop();
    saveRecord();
    view.analysed();
}

std::pair<size_t, size_t> GameFlow::analysisProgress() const {
    const size_t all = lineLength(tree) + 1;
    return {all - std::min(all, gameAnalysis.left()), all};
}

LineEvaluations GameFlow::evaluations() const {
    std::vector<std::optional<PositionEvaluation>> positions;
    for (SgfNodeId node : lineNodes(tree)) positions.push_back(readEvaluation(tree.tree(), node, options.getBoardsize()));
    return lineEvaluations(std::move(positions), lineMoves());
}

void GameFlow::followGameAnalysis() {
    if (!gameAnalysis.running()) return;
    // The analyst's own move comes first; the search starts again after it.
    const size_t left = gameAnalysis.left();
    const std::optional<GameAnalysis::Finished> done = gameAnalysis.step(!analystToMove());
    if (gameAnalysis.left() == left) return;
    // Nodes stay what they are while the line on screen changes.
    if (done)
        tree.annotate(analysisNodes[done->position], evaluationProperties(done->evaluation, options.getBoardsize()));
    // The record is written now and then while it runs, and at its end.
    const TimePoint at = now();
    if (!gameAnalysis.running() || at - analysisSavedAt >= std::chrono::seconds(5)) {
        saveRecord();
        analysisSavedAt = at;
    }
    view.analysed();
}

void GameFlow::collectMove(TimePoint at, const Board& before) {
    turnPlayed(at, before);
    if (newGamePending) startNewGame();
}

GameFlow::Waiting GameFlow::waiting() const {
    Waiting work;
    if (paused) return work;  // only the window's input matters
    switch (phase) {
    case FlowState::EngineDue: work.now = true; break;
    case FlowState::EngineThinking:
        work.now = game->computerAnswered();
        work.descriptors.push_back(game->computerDescriptor());
        break;
    case FlowState::ClickHeld:
    case FlowState::HandicapDue:
        work.now = !game->refereeTicketDue();
        work.descriptors.push_back(game->countDescriptor());
        break;
    case FlowState::Counting:
        work.now = game->countAnswered();
        work.descriptors.push_back(game->countDescriptor());
        break;
    case FlowState::HumanToMove:
    case FlowState::Ended:
    case FlowState::Viewing:
    case FlowState::Paused: break;
    }
    if (analysis.due() || gameAnalysis.due()) work.now = true;
    if (analysis.descriptor() != -1) work.descriptors.push_back(analysis.descriptor());
    if (gameAnalysis.descriptor() != -1) work.descriptors.push_back(gameAnalysis.descriptor());
    const TimePoint at = now();
    if (clockRuns()) {
        const GameClock::Ms thought = std::chrono::duration_cast<GameClock::Ms>(at - turnSince);
        work.wakeInMs = int(std::min<long long>(clock->untilChange(blackMoves, thought).count(), 1 << 30));
    }
    if (phase == FlowState::EngineThinking) {
        // The status counts the thinking engine's seconds: a pass at each one.
        const auto thought = std::chrono::duration_cast<std::chrono::milliseconds>(at - askedAt);
        const int nextSecond = int(1000 - thought.count() % 1000);
        if (work.wakeInMs < 0 || nextSecond < work.wakeInMs) work.wakeInMs = nextSecond;
    }
    for (int fd : game->awaitedDescriptors()) work.descriptors.push_back(fd);
    std::sort(work.descriptors.begin(), work.descriptors.end());
    work.descriptors.erase(std::unique(work.descriptors.begin(), work.descriptors.end()), work.descriptors.end());
    return work;
}

GameClock::Left GameFlow::clockLeft(bool black, TimePoint at) const {
    const bool running = clockRuns() && black == blackMoves;
    return clock->left(black, running ? std::chrono::duration_cast<GameClock::Ms>(at - turnSince) : GameClock::Ms(0));
}

bool GameFlow::inTime(TimePoint at) {
    if (!clockRuns()) return true;
    const auto thought = std::chrono::duration_cast<GameClock::Ms>(at - turnSince);
    if (thought <= clock->untilOut(blackMoves)) return true;
    clock->play(blackMoves, thought);  // leaves it at none
    game->lostOnTime(blackMoves);
    showResult();
    if (newGamePending) startNewGame();
    return false;
}

void GameFlow::chargeMove(bool black, TimePoint at) {
    if (!clock) return;
    GameClock::Left played;
    // In time: the flow asked inTime at 'at' before the move.
    clock->play(black, std::chrono::duration_cast<GameClock::Ms>(at - turnSince), &played);
    turnSince = now();
    const GameClock::Ms kept = played.overtime ? played.period : played.main;
    lastMoveTime = MoveTime();
    lastMoveTime.seconds = kept.count() / 1000.0;
    if (played.overtime) lastMoveTime.count = played.count;
}

void GameFlow::takeBack() {
    // The time a side has used is not given back, and one that ran out stays out.
    if (!mayLeave()) return;
    const bool timeOut = clock && (clock->left(true).out || clock->left(false).out);
    if (refereeBusy() || timeOut) return;
    const size_t turns = game->turns();
    for (size_t count = 1; count <= turns; ++count) {
        const bool black = game->blackToPlayAfter(turns - count);
        if (seat(black) != 0) continue;
        const TimePoint at = this->now();
        // The side to move keeps thinking on the same turn; one whose turn
        // it no longer is has spent what it thought.
        if (clockRuns() && black != blackMoves)
            clock->spend(blackMoves, std::chrono::duration_cast<GameClock::Ms>(at - turnSince));
        if (!clockRuns() || black != blackMoves) turnSince = at;
        clearResult();
        ending.reset();  // a resignation taken back is not made again by stepping there
        const size_t before = game->getMoves().size();
        game->takeBack(count);
        SgfNodeId back = tree.current();
        for (size_t n = game->getMoves().size(); n < before; ++n) back = tree.tree().parent(back);
        tree.goTo(back);
        blackMoves = black;
        toMove();
        FlowEvent event;
        event.kind = FlowEvent::Kind::TakenBack;
        show(event);
        return;
    }
}

void GameFlow::newGame() {
    // Waiting here for a slow or hung engine would freeze the window and
    // leave Quit unanswered: the passes of the loop collect the move instead.
    if (phase == FlowState::EngineThinking) newGamePending = true;
    else startNewGame();
}

void GameFlow::startNewGame(bool handicap) {
    stopGameAnalysis();
    saveRecord();  // the move that was out ends the old game's record
    clearResult();
    // A count still out is forgotten: its answers are dropped as they come,
    // and a click, or the handicap's placement, waits for them rather than
    // blaming the referee.
    game->newGame(handicap);
    ending.reset();
    if (clock) clock.emplace(clock->settings());
    openedFacts = RecordFacts();
    turnSince = now();
    blackMoves = game->blackToPlayAfter(0);  // white, after handicap stones
    newGamePending = false;
    if (game->handicapDue()) {
        view.showBoard(game->getBoard(), game->getLast());  // the old game's stones go meanwhile
        enter(FlowState::HandicapDue);
        return;
    }
    settleStart();
}

void GameFlow::settleStart() {
    setupStones = {int(game->getHandicapStones().size()), 0};
    turnSince = now();
    startRecord();
    view.showBoard(game->getBoard(), game->getLast());
    toMove();
    FlowEvent event;
    event.kind = FlowEvent::Kind::NewGame;
    view.told(event);
}

void GameFlow::openRecord(const std::string& file) { playOn(file, readRecord(file)); }

void GameFlow::playOn(const std::string& file, const SgfGame& opened) {
    stopGameAnalysis();
    if (opened.size != options.getBoardsize())
        vorel::fatal("the game record \"" + file + "\" is of a board of " + std::to_string(opened.size) +
                     " lines, this game's of " + std::to_string(options.getBoardsize()));
    game->awaitComputer();
    newGamePending = false;
    clearResult();
    ending.reset();
    openedFacts = opened.facts;
    const bool blackFirst = opened.moves.empty() ? opened.blackToMove : opened.moves.front().black;
    if (opened.enginesCanRead)
        game->loadSGF(file, opened.moves, blackFirst, recordKomi(file, opened), opened.addBlack, opened.addWhite);
    else
        game->openPosition(opened.moves, blackFirst, recordKomi(file, opened), opened.addBlack, opened.addWhite);
    // A new record that holds the opened one's whole tree; the opened file
    // is never written. It is made by the next move.
    startRecord(file);
    setupStones = {int(opened.addBlack.size()), int(opened.addWhite.size())};
    restoreClock(opened);
    blackMoves = opened.blackToMove;
    view.showBoard(game->getBoard(), game->getLast());
    toMove();
    // A game that has ended is opened to be looked through.
    if (phase == FlowState::EngineDue && !opened.facts.result.empty()) enter(FlowState::Viewing);
    FlowEvent event;
    event.kind = FlowEvent::Kind::NewGame;
    event.moveNumber = moveNumber();
    view.told(event);
}

void GameFlow::restoreClock(const SgfGame& opened) {
    std::vector<MoveTime> moveTimes = opened.moveTimes;
    moveTimes.resize(opened.moves.size());
    turnSince = now();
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

void GameFlow::show(FlowEvent event) {
    view.showBoard(game->getBoard(), game->getLast());
    event.moveNumber = moveNumber();
    view.told(event);
    saveRecord();
}

void GameFlow::showResult() {
    const std::string& result = game->getResult();
    const bool noMoveEndedIt = result.size() > 2 && (result.back() == 'R' || result.back() == 'T');
    if (noMoveEndedIt) ending = Ending{tree.current(), result};
    std::cout << "  result " << (result.empty() ? "unknown" : result) << std::endl;
    view.showResult(result, game->getOwnership());
    enter(FlowState::Ended);
    FlowEvent event;
    event.kind = FlowEvent::Kind::Ended;
    event.moveNumber = moveNumber();
    view.told(event);
    saveRecord();
}

void GameFlow::endAgainAt(SgfNodeId node) {
    if (!ending || !(ending->node == node)) return;
    const bool blackLost = ending->result.front() == 'W';
    if (ending->result.back() == 'R') game->resign(blackLost);
    else game->lostOnTime(blackLost);
    blackMoves = !blackLost;  // as after the resignation
}

void GameFlow::clearResult() {
    // Before the state leaves Ended.
    if (phase != FlowState::Ended) return;
    view.clearResult(game->getOwnership() != nullptr);
}
