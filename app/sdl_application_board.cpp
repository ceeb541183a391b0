// The application controller's additions to the board: the stone under the
// pointer, move numbers, the sounds of moves and of the clock's last
// seconds, and the keys M and S that keep their choice in the settings.

#include <chrono>

#include "app/sdl_application.h"
#include "board/datafile.h"

void SDL_Application::soundOf(const FlowEvent& event) {
    // A resignation is told as played too, with no move more.
    const bool newMove = event.kind == FlowEvent::Kind::Played && event.moveNumber > movesHeard;
    if (event.kind != FlowEvent::Kind::Ended) movesHeard = event.moveNumber;
    if (!newMove) return;
    const Move& move = event.move;
    sounds.play(!move.vertex.isValid()  ? SoundPlayer::PASS
                : !event.captured.empty() ? SoundPlayer::CAPTURE
                                          : SoundPlayer::STONE);
}

void SDL_Application::moveRefused(const std::string& why) {
    news = why;
    showStatus();
}

void SDL_Application::showPointerStone() {
    // Only where a click would play: a human to move on an empty point.
    Vertex v;
    if (pointer && flow->state() == FlowState::HumanToMove && !countShown) {
        v = datafile->getVertex(*pointer);
        if (v.isValid() && flow->getGame().getBoard().getVertex(v) != Board::EMPTY) v = Vertex();
    }
    pointerStone->show(v, flow->blackToMove());
}

void SDL_Application::showNumbers() {
    numbers->show(numberedStones(flow->getGame().getMoves(), flow->getGame().getBoard(), numbering));
}

void SDL_Application::cycleNumbers() {
    numbering = nextNumbering(numbering);
    keepChoice("movenumbers", numberingWord(numbering));
    pointerStone->clear();
    showNumbers();
    showPointerStone();
    updateScreen();
}

void SDL_Application::toggleSound() {
    sounds.setOn(!sounds.isOn());
    keepChoice("sound", sounds.isOn() ? "on" : "off");
}

void SDL_Application::keepChoice(const std::string& key, const std::string& word) {
    // This game's settings, those a New still to come takes, and the user's file.
    options.loadLine(key + " " + word, "");
    if (nextOptions) nextOptions->loadLine(key + " " + word, "");
    writeChanges({{key, word}});
}

void SDL_Application::tickClock() {
    if (!flow->clockRuns()) return;
    const bool black = flow->blackToMove();
    const GameClock::Left left = flow->clockLeft(black, std::chrono::steady_clock::now());
    const long long ms = (left.overtime ? left.period : left.main).count();
    const long long second = (ms + 999) / 1000;  // as the clock shows it
    if (left.out || second < 1 || second > 10) return;
    // Once a second, and afresh at every move.
    const long long tick = (long long)(flow->moveNumber()) * 100 + second;
    if (tick == lastTick) return;
    lastTick = tick;
    sounds.play(SoundPlayer::TICK);
}
