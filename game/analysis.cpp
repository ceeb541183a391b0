/*
 * Reads the analysis lines an engine streams and keeps the latest reading for the current
 * position. step drives it: it stops the stream when the position changes, parses at most one line
 * per call, stores the reading under the position's key and starts a stream when nothing prevents
 * it. due tells beforehand whether a step is worth making. ended judges how a stream finished, and
 * its flags decide whether step asks again and with which command.
 */
#include "game/analysis.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace {

// The words of a line, one at a time, without copying it.
class Words {
public:
    explicit Words(std::string_view text) : rest(text) {}
    bool next(std::string_view& word) {
        if (!held.empty()) {
            word = held;
            held = {};
            return true;
        }
        const size_t from = rest.find_first_not_of(" \t");
        if (from == std::string_view::npos) return false;
        const size_t to = rest.find_first_of(" \t", from);
        word = rest.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from);
        rest = to == std::string_view::npos ? std::string_view() : rest.substr(to);
        return true;
    }
    // The word goes back, to be the next one again.
    void giveBack(std::string_view word) { held = word; }

private:
    std::string_view rest;
    std::string_view held;
};

bool number(std::string_view word, double& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also reads "inf" and "nan", which isfinite turns away; the end check refuses a
    // word such as "12x".
    return error == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

bool count(std::string_view word, int& value) {
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() && value >= 0;
}

// A board point, in either case; a pass or anything else is none.
bool point(std::string_view word, unsigned char size, Vertex& v) {
    if (word.empty() || word.size() > 4) return false;
    std::string upper(word);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Vertex read;
    if (!parseVertex(upper, read) || read.row() >= size || read.col() >= size) return false;
    v = read;
    return true;
}

}  // namespace

// Fills a local reading and hands it over only if a candidate was found, so on false the caller's
// reading stays untouched. An ownership grid alone is not enough.
bool parseAnalysis(std::string_view line, unsigned char size, bool blackToMove, bool percentTimes100,
                   AnalysisReading& reading) {
    AnalysisReading read;
    std::optional<AnalysisReading::Candidate> current;
    bool moveGiven = false;
    auto finish = [&]() {
        // The first candidate for a move wins; a repeat is dropped, as is one without a readable
        // board point, a pass included.
        const bool known = std::any_of(read.candidates.begin(), read.candidates.end(),
                                       [&](const auto& c) { return current && c.move == current->move; });
        if (current && moveGiven && !known) read.candidates.push_back(*current);
        current.reset();
        moveGiven = false;
    };
    Words words(line);
    std::string_view word;
    while (words.next(word)) {
        if (word == "info") {
            finish();
            current.emplace();
        } else if (word == "ownership") {
            finish();
            std::vector<float> values;
            double value = 0;
            while (values.size() < size_t(size) * size && words.next(word)) {
                if (!number(word, value)) {
                    words.giveBack(word);
                    break;
                }
                // Taken as the mover's value and stored as Black's: with White to move, 0.8
                // becomes -0.8.
                values.push_back(float(std::clamp(value, -1.0, 1.0) * (blackToMove ? 1 : -1)));
            }
            // A short grid is dropped whole; a word that cut it short is read again as a key.
            if (values.size() != size_t(size) * size) continue;
            // The stream goes row by row from the top; the board counts rows from the bottom.
            read.ownership.assign(values.size(), 0);
            // On a 9x9 board i = 0 lands at index 72 and i = 80 at index 8.
            for (size_t i = 0; i < values.size(); ++i)
                read.ownership[(size - 1 - i / size) * size + i % size] = values[i];
        } else if (!current) {
            continue;  // words outside a candidate
        } else if (word == "move") {
            moveGiven = words.next(word) && point(word, size, current->move);
        } else if (word == "visits") {
            // A word that is no count may be the next key, so it goes back: after "visits info" a
            // new candidate still begins.
            if (words.next(word) && !count(word, current->visits)) words.giveBack(word);
        } else if (word == "order") {
            if (words.next(word) && !count(word, current->order)) words.giveBack(word);
        } else if (word == "winrate") {
            double value = 0;
            if (!words.next(word)) break;
            // With percentTimes100 the word 5234 becomes 0.5234.
            if (number(word, value)) current->winrate = std::clamp(percentTimes100 ? value / 10000 : value, 0.0, 1.0);
            else words.giveBack(word);
        } else if (word == "scoreLead") {
            double value = 0;
            if (!words.next(word)) break;
            if (number(word, value) && std::fabs(value) <= 1000) current->scoreLead = value;
            else words.giveBack(word);
        } else if (word == "pv") {
            Vertex v;
            bool passed = false;
            // A pass ends the kept moves, but the moves after it are still consumed.
            while (words.next(word) && (point(word, size, v) || word == "pass" || word == "PASS")) {
                passed = passed || word == "pass" || word == "PASS";
                if (!passed) current->pv.push_back(v);
            }
            // With nothing after "pv", word still holds "pv" itself; giving it back would read it
            // again for ever.
            if (word != "pv") words.giveBack(word);
        }
        // Any other word is a field not used here, or its value.
    }
    finish();
    if (read.candidates.empty()) return false;
    std::stable_sort(read.candidates.begin(), read.candidates.end(),
                     [](const auto& a, const auto& b) { return a.order < b.order; });
    reading = std::move(read);
    return true;
}

// The first candidate is shown whatever its visits; any other needs a twentieth of the total: of
// 1000 visits, 50 are enough and 49 are not. With most = 0 the list is empty.
std::vector<AnalysisReading::Candidate> AnalysisReading::shown(size_t most) const {
    long total = 0;
    for (const Candidate& c : candidates) total += c.visits;
    std::vector<Candidate> fair;
    for (const Candidate& c : candidates) {
        if (fair.size() == most) break;
        if (fair.empty() || long(c.visits) * 20 >= total) fair.push_back(c);
    }
    return fair;
}

std::string AnalysisReading::summary(bool blackToMove) const {
    if (candidates.empty()) return "";
    const Candidate& best = candidates.front();
    char text[48];
    std::snprintf(text, sizeof text, "%c %d%%", blackToMove ? 'B' : 'W', int(std::lround(best.winrate * 100)));
    std::string result = text;
    if (best.scoreLead) {
        std::snprintf(text, sizeof text, " %+.1f", *best.scoreLead);
        result += text;
    }
    return result;
}

Analysis::Analysis(GTP* engine, unsigned char boardSize) : analyst(engine), size(boardSize) {}

void Analysis::toggle() {
    if (!analyst || refusedBoth) return;
    on = !on;
    if (on) {
        const auto known = kept.find(position.key);
        if (known != kept.end()) latest = known->second;
        return;
    }
    // Clearing started keeps the next step from calling ended for a stream that was stopped here
    // on purpose.
    analyst->stopStream();
    started = false;
    latest.reset();
}

bool Analysis::step(const std::string& key, bool blackToMove, bool mayStart) {
    if (!analyst) return false;
    // A stream that finished since the last call is settled before the positions are compared, so
    // a givenUp it sets counts for the old position and is cleared below when that changes.
    if (started && !running()) ended();
    bool changed = false;
    Position now{key, blackToMove};
    if (!(now == position)) {
        // A pass reaches no engine: a stream may still run on the position before it.
        analyst->stopStream();
        if (started) ended();
        position = std::move(now);
        givenUp = false;
        // Taking the old reading away is a change too, even when none is kept for the new
        // position.
        changed = latest.has_value();
        latest.reset();
        const auto known = kept.find(position.key);
        if (on && known != kept.end()) {
            latest = known->second;
            changed = true;
        }
    }
    if (running() && analyst->takeStreamLine(line)) {
        AnalysisReading reading;
        if (parseAnalysis(line, size, position.blackToMove, leelaZero, reading)) {
            // The map gets its copy first, because the next statement moves the reading away.
            kept.insert_or_assign(position.key, reading);
            latest = std::move(reading);
            changed = true;
        }
    }
    if (started && !running()) ended();
    // Comes last, so that when ended has just switched to the other command, this same call can
    // already ask with it.
    if (mayStart && on && !running() && !givenUp && !analyst->busy()) start();
    return changed;
}

bool Analysis::due() const {
    if (!analyst || !on) return false;
    if (running()) return analyst->streamLineWaiting();
    return !givenUp && !analyst->ticketDue();
}

void Analysis::start() {
    const std::string colour = position.blackToMove ? "b " : "w ";
    const std::string interval = std::to_string(INTERVAL_CS);
    analyst->startStream(leelaZero ? "lz-analyze " + colour + interval
                                   : "kata-analyze " + colour + interval + " ownership true");
    started = true;
}

// Called once started is set and the stream no longer runs. A first refusal only switches the
// command and leaves givenUp alone, so step may ask again; a second turns the analysis off, and
// refusedBoth then blocks toggle.
void Analysis::ended() {
    started = false;
    const std::string& refusal = analyst->streamRefusal();
    if (!refusal.empty()) {
        if (!leelaZero) {
            leelaZero = true;  // perhaps Leela Zero: its command next
            return;
        }
        refusedBoth = true;
        on = false;
        std::cerr << "vorel: the analyst \"" << analyst->getProgram() << "\" answered \"" << refusal
                  << "\" to \"kata-analyze\" and to \"lz-analyze\"; it gives no live analysis, so the analysis stays off"
                  << std::endl;
    } else if (analyst->streamEndedByEngine()) {
        givenUp = true;  // an engine that ends its stream unasked would be asked again at every pass
    }
}
