#include "game/gamestatus.h"

#include "game/gameflow.h"

namespace {

std::string moveText(size_t move, size_t of) {
    return "move " + std::to_string(move) + (of ? " of " + std::to_string(of) : "");
}

}  // namespace

std::string GameStatus::caption() const {
    if (doing.empty()) return "";
    std::string text = moveText(move, of) + ", " + (side.empty() ? doing : side + " " + doing);
    if (capturedByBlack || capturedByWhite)
        text += ", captured B " + std::to_string(capturedByBlack) + " W " + std::to_string(capturedByWhite);
    return text;
}

std::vector<std::string> GameStatus::lines(const std::string& result) const {
    // While reviewing the move and the line's length alone: the line has little room.
    return {side, (of ? "" : (doing.empty() ? result : doing) + " · ") + moveText(move, of),
            "Captured: B " + std::to_string(capturedByBlack) + ", W " + std::to_string(capturedByWhite)};
}

GameStatus describe(const GameFlow& flow, const SeatNames& names) { return describe(flow, names, flow.now()); }

GameStatus describe(const GameFlow& flow, const SeatNames& names, std::chrono::steady_clock::time_point now) {
    GameStatus status;
    status.move = flow.moveNumber();
    status.capturedByBlack = flow.captured(true);
    status.capturedByWhite = flow.captured(false);
    if (const GameClock* clock = flow.getClock()) {
        for (bool black : {true, false}) {
            const bool running = flow.clockRuns() && flow.blackToMove() == black;
            const std::string time = clock->text(flow.clockLeft(black, now));
            // The marked line's "> " is about as wide as the three spaces.
            status.clocks.push_back((running ? "> " : "   ") + std::string(black ? "Black " : "White ") + time);
            if (!status.clockCaption.empty()) status.clockCaption += ", ";
            status.clockCaption += (running ? ">" : "") + std::string(black ? "B " : "W ") + time;
        }
    }
    if (flow.counting()) {
        status.doing = "counting";
    } else if (!flow.isOver()) {
        const bool black = flow.blackToMove();
        status.side = std::string(black ? "Black" : "White") + " (" + names[flow.seat(black)] + ")";
        if (flow.engineThinking()) {
            status.doing = "thinking";
            // Whole seconds, once there is one: a quick engine shows no count.
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - flow.thinkingSince()).count();
            if (seconds >= 1) status.doing += " " + std::to_string(seconds) + " s";
        } else {
            status.doing = "to play";
        }
    }
    return status;
}
