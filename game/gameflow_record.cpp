// The flow's record and review: the game's tree, saved whole after every
// change, and going to any node of it.

#include <ctime>
#include <iostream>
#include <sstream>

#include "core/check.h"
#include "game/gameflow.h"
#include "record/sgfreader.h"

void GameFlow::saveRecord() {
    // A result that came in, or went with a take back, changes the record too.
    tree.setRootText("RE", game->getResult());
    std::string text = tree.text();
    if (text == savedText) return;
    if (!tree.hasMoves() && game->getResult().empty()) records.discard();
    else records.save(text);
    savedText = std::move(text);
}

void GameFlow::startRecord(const std::string& file) {
    const std::time_t now = std::time(nullptr);
    records.startGame(now, options.getBoardsize());
    if (!file.empty()) {
        try {
            tree.open(readSgfTreeFile(file).tree);
        } catch (const SgfError& e) {
            vorel::fatal("the game record \"" + file + "\" cannot be opened: " + e.what());
        }
        // The komi played, as every program reads it (Fox's KM[375] is 7.5).
        tree.setRootText("KM", game->getKomi());
        savedText = tree.text();
        return;
    }
    char date[16];
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    RecordHeader recordHeader;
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
    if (!game->getHandicapStones().empty()) {
        recordHeader.addBlack = game->getHandicapStones();
        recordHeader.handicap = std::to_string(game->getHandicapStones().size());
    }
    tree.start(recordHeader);
    savedText = tree.text();
}

bool GameFlow::mayLeave() const {
    const FlowState now = state();
    return now == FlowState::HumanToMove || now == FlowState::EngineDue || now == FlowState::Ended ||
           now == FlowState::Viewing;
}

bool GameFlow::goTo(SgfNodeId node) {
    if (!node.isValid() || node == tree.current() || !mayLeave()) return false;
    if (refereeBusy()) return false;
    clearResult();
    game->goTo(tree.movesTo(node));
    tree.goTo(node);
    blackMoves = tree.blackToMove(node);
    endAgainAt(node);
    turnSince = now();
    toMove();
    if (phase == FlowState::EngineDue) enter(FlowState::Viewing);
    FlowEvent event;
    event.kind = FlowEvent::Kind::Jumped;
    show(event);
    return true;
}

void GameFlow::playHere() {
    if (state() == FlowState::Viewing) toMove();
}

std::string GameFlow::recordKomi(const std::string& file, const SgfGame& opened) {
    if (opened.komi.empty()) {
        // A record without one plays with the settings' komi, or with the
        // komi they would give the record's own handicap: not with the one
        // of the settings' handicap, which the record does not have.
        double settingsKomi = 0;
        if (readKomi(options.getKomi(), settingsKomi)) return "";
        int stones = 0;
        std::istringstream(opened.handicap) >> stones;
        return defaultKomi(game->getSetup().chinese, stones >= GameSetup::MIN_HANDICAP ? stones : 0);
    }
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
