#include "game/gameflow.h"

#include <algorithm>
#include <ctime>
#include <iostream>
#include <sstream>

#include "core/check.h"

GameFlow::GameFlow(const Options& opt, GameView& v, GameRecords& r)
    : options(opt),
      view(v),
      records(r),
      game(std::make_unique<Game>(opt)),
      analysis(game->getAnalyst(), opt.getBoardsize()) {}

void GameFlow::begin(const std::string& file, const SgfGame* opened) {
    newGame();
    if (opened) playOn(file, *opened);
}

SgfGame GameFlow::readRecord(const std::string& file) {
    try {
        if (!gtpCanCarry(file))
            throw SgfError("engines take no blank or control character in a file name (GTP): rename it or move it");
        return readSgfFile(file);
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
    if (!humanToMove() || heldClick) return;
    if (refereeBusy()) heldClick = v;  // its legality question would wait behind the count
    else playClick(v);
}

void GameFlow::playClick(const Vertex& v) {
    if (!(blackMoves ? game->blackM(v) : game->whiteM(v))) return;
    blackMoves = !blackMoves;
    showMove();
}

void GameFlow::pass() {
    // A pass is a move: out of turn it would give one side two moves in a row.
    if (!humanToMove() || heldClick) return;
    if (blackMoves) game->blackP();
    else game->whiteP();
    blackMoves = !blackMoves;
    showMove();
}

void GameFlow::step() {
    game->readAnswers();
    followAnalysis();
    if (game->moveOut()) {
        if (game->computerFinished()) collectMove();
        return;
    }
    if (heldClick && !refereeBusy()) {
        const Vertex v = *heldClick;
        heldClick.reset();
        playClick(v);
    }
    if (game->isOver()) {
        if (!resultShown && game->countFinished()) showResult();
        return;
    }
    if (!engineToMove()) return;
    askedAt = std::chrono::steady_clock::now();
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

void GameFlow::collectMove() {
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
    for (int fd : game->awaitedDescriptors()) work.descriptors.push_back(fd);
    std::sort(work.descriptors.begin(), work.descriptors.end());
    work.descriptors.erase(std::unique(work.descriptors.begin(), work.descriptors.end()), work.descriptors.end());
    return work;
}

void GameFlow::takeBack() {
    if (game->moveOut() || counting() || heldClick || refereeBusy()) return;
    const size_t turns = game->turns();
    for (size_t count = 1; count <= turns; ++count) {
        const bool black = game->blackToPlayAfter(turns - count);
        if (seat(black) != 0) continue;
        clearResult();
        game->takeBack(count);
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
    setupStones = {0, 0};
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
    blackMoves = opened.blackToMove;
    view.showBoard(game->getBoard(), game->getLast());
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
    else records.save(sgfText(recordHeader, moves));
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
    // The name the settings give an engine: asking the engine its name would
    // add commands to the trace.
    return seat == 0 ? "Human" : options.getComputer(seat);
}
