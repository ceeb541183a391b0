/*
 * Turns a game's state into short texts for the player. describe reads the flow once, at a single
 * moment, into a GameStatus of plain values; caption and lines then join those values and ask the
 * flow nothing. An empty 'doing' is how describe says that the game has ended, and both readers
 * test it, so it must stay filled while play or counting goes on. describe leaves 'of' at 0.
 */
#include "game/gamestatus.h"

#include "game/gameflow.h"

namespace {

std::string moveText(size_t move, size_t of) {
    return "move " + std::to_string(move) + (of ? " of " + std::to_string(of) : "");
}

}  // namespace

std::string GameStatus::captures() const {
    return "Black has taken " + std::to_string(capturedByBlack) + ", White has taken " + std::to_string(capturedByWhite);
}

std::string GameStatus::caption(const std::string& news) const {
    // Once the game has ended there is no caption, even when there is news.
    if (doing.empty()) return "";
    std::string text = moveText(move, of) + ", " + (side.empty() ? doing : side + " " + doing);
    if (capturedByBlack || capturedByWhite) text += ", " + captures();
    if (!news.empty()) text += " · " + news;
    return text;
}

std::vector<std::string> GameStatus::lines(const std::string& result, const std::string& news) const {
    // An ended game whose result is still empty keeps 'side' as its first line.
    const bool ended = doing.empty() && !result.empty();
    // While reviewing the move and the line's length alone: the line has little room.
    return {ended ? resultInWords(result) : side,
            (of ? "" : (doing.empty() ? result : doing) + " · ") + moveText(move, of),
            !news.empty() ? news : !periods.empty() ? periods : captures()};
}

std::string resultInWords(const std::string& result) {
    if (result.empty()) return "Result unknown";
    if (result == "0") return "A draw";
    // The shortest result put into words has three characters, as "B+R". Others, such as "Void" or
    // "B+", are shown as they stand.
    if (result.size() < 3 || (result[0] != 'B' && result[0] != 'W') || result[1] != '+') return result;
    const bool black = result[0] == 'B';
    const std::string winner = black ? "Black" : "White", loser = black ? "White" : "Black";
    const std::string how = result.substr(2);
    if (how == "R" || how == "Resign") return loser + " resigned";
    if (how == "T" || how == "Time") return winner + " wins on time";
    return winner + " wins by " + how;
}

GameStatus describe(const GameFlow& flow, const SeatNames& names) { return describe(flow, names, flow.now()); }

GameStatus describe(const GameFlow& flow, const SeatNames& names, std::chrono::steady_clock::time_point now) {
    GameStatus status;
    status.move = flow.moveNumber();
    status.capturedByBlack = flow.captured(true);
    status.capturedByWhite = flow.captured(false);
    // Without a clock the clock texts and the periods stay empty, and lines falls through to the
    // captures.
    if (const GameClock* clock = flow.getClock()) {
        for (bool black : {true, false}) {
            const bool running = flow.clockRuns() && flow.blackToMove() == black;
            const std::string time = clock->text(flow.clockLeft(black, now));
            // The marked line's "> " is about as wide as the three spaces.
            status.clocks.push_back((running ? "> " : "   ") + std::string(black ? "Black " : "White ") + time);
            if (!status.clockCaption.empty()) status.clockCaption += ", ";
            status.clockCaption += (running ? ">" : "") + std::string(black ? "B " : "W ") + time;
        }
        // Periods are told for the side to move alone, and only once its main time is used up and
        // while it still has time.
        const GameClock::Left left = flow.clockLeft(flow.blackToMove(), now);
        const TimeSettings& settings = clock->settings();
        if (!flow.isOver() && left.overtime && !left.out && settings.overtime == TimeSettings::Overtime::ByoYomi)
            status.periods = std::to_string(left.count) + (left.count == 1 ? " period" : " periods") + " of " +
                             std::to_string(settings.periodSeconds) + " s left";
    }
    // Counting is tested before the end of the game, so 'doing' is filled while the referee
    // counts. When neither branch is taken, 'side' and 'doing' both stay empty.
    if (flow.counting()) {
        status.doing = "counting";
    } else if (!flow.isOver()) {
        const bool black = flow.blackToMove();
        status.side = std::string(black ? "Black" : "White") + " (" + names[flow.seat(black)] + ")";
        if (flow.engineThinking()) {
            status.doing = "thinking";
            // Whole seconds, once there is one: a quick engine shows no count.
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - flow.thinkingSince()).count();
            // The cast cuts off fractions: 0.9 s shows "thinking", 2.9 s shows "thinking 2 s".
            if (seconds >= 1) status.doing += " " + std::to_string(seconds) + " s";
        } else {
            status.doing = "to play";
        }
    }
    return status;
}
