#pragma once
// A game clock as players know it: main time, then nothing more (absolute),
// periods that come back whole after every move played in time (byo-yomi),
// or a period for a number of stones that comes back whole once they are
// played (Canadian). A value: it is told how long each move took and says
// what is left; the flow of the game holds the real time.
//
// A move played with exactly no time left is in time; the time is out only
// once a side has thought longer than it had.

#include <chrono>
#include <optional>
#include <string>

struct TimeSettings {
    enum class Overtime { None, ByoYomi, Canadian };
    int mainSeconds = 0;
    Overtime overtime = Overtime::None;
    int periodSeconds = 0;  // a byo-yomi period, or the Canadian period for 'count' stones
    int count = 0;          // byo-yomi periods, or Canadian stones a period

    // The settings text: "600", "600 byoyomi 30 5" or "600 canadian 300 25".
    // Empty with 'settings' set when it parses, else what is wrong.
    static std::string parse(const std::string& text, TimeSettings& settings);
    // The record's overtime (OT): "5x30 byo-yomi", "25/300 Canadian"; empty for none.
    std::string overtimeText() const;
};

class GameClock {
public:
    using Ms = std::chrono::milliseconds;

    // Where a side's clock stands.
    struct Left {
        Ms main{0};          // main time left
        bool overtime = false;  // main time is used up
        Ms period{0};        // the byo-yomi or Canadian period left, in overtime
        int count = 0;       // byo-yomi periods left, or Canadian stones to play in this period
        bool out = false;    // the time has run out
    };

    explicit GameClock(const TimeSettings& settings);

    const TimeSettings& settings() const { return rules; }
    // A side's clock once it has thought 'thinking' on the move it has not played yet.
    Left left(bool black, Ms thinking = Ms(0)) const;
    // How long the side to move may think before its time runs out.
    Ms untilOut(bool black) const;
    // A side played its move after thinking this long. False when that was
    // longer than it had: its time ran out and the clock stands at none left.
    // Where it stood when the move was played (before a period comes back)
    // is what a record keeps, 'played'.
    bool play(bool black, Ms thinking, Left* played = nullptr);
    // A side thought this long on a move that was then taken back: the time
    // is gone, but no move was played, so no period comes back.
    void spend(bool black, Ms thinking) { side(black) = charged(side(black), thinking); }
    // Sets a side's clock as a record left it: the time left at its last
    // move and, in overtime, the periods or stones left ('count').
    void restore(bool black, Ms timeLeft, std::optional<int> count);

    // "9:58" in main time; "0:27 (3)" in byo-yomi, 3 periods left; "4:12 / 18"
    // in Canadian overtime, 18 stones left. Seconds are rounded up, so that
    // "0:00" shows only once the time is out.
    std::string text(const Left& left) const;
    // Milliseconds until text(left(black, thinking)) changes or the time runs out.
    Ms untilChange(bool black, Ms thinking) const;

private:
    // A side's clock after 'thinking', the move not played yet.
    Left charged(const Left& from, Ms thinking) const;
    Left& side(bool black) { return black ? blackLeft : whiteLeft; }
    const Left& side(bool black) const { return black ? blackLeft : whiteLeft; }
    Left fresh() const;

    TimeSettings rules;
    Left blackLeft;
    Left whiteLeft;
};
