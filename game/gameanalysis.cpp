#include "game/gameanalysis.h"

#include <iostream>

PositionEvaluation evaluate(const AnalysisReading& reading, bool blackToMove, size_t line) {
    PositionEvaluation evaluation;
    if (reading.candidates.empty()) return evaluation;
    const AnalysisReading::Candidate& best = reading.candidates.front();
    evaluation.blackWinrate = (blackToMove ? best.winrate : 1 - best.winrate) * 100;
    if (best.scoreLead) evaluation.blackScore = blackToMove ? *best.scoreLead : -*best.scoreLead;
    evaluation.best = best.pv.empty() ? std::vector<Vertex>{best.move} : best.pv;
    if (evaluation.best.size() > line) evaluation.best.resize(line);
    return evaluation;
}

GameAnalysis::GameAnalysis(Game& g, unsigned char boardSize, int searchVisits)
    : game(g), analyst(g.getAnalyst()), size(boardSize), visits(searchVisits) {}

bool GameAnalysis::start(std::vector<LinePosition> all, std::vector<size_t> which) {
    stop();
    if (unable) return false;  // told once
    unable = true;
    if (!analyst) {
        std::cerr << "vorel: there is no analyst to analyse the game: set one with the analyst line" << std::endl;
        return false;
    }
    if (!game.placeAnalyst(game.getMoves())) {
        std::cerr << "vorel: the analyst \"" << analyst->getProgram()
                  << "\" is also the referee, whose position must stay the game's: it cannot analyse the game"
                  << std::endl;
        return false;
    }
    unable = false;
    if (which.empty()) return true;
    // Asked each time: the answer is at once, and the engine may differ after New.
    leelaZero = !analyst->knows("kata-search_analyze_cancellable");
    if (leelaZero && !analyst->knows("lz-analyze")) {
        std::cerr << "vorel: the analyst \"" << analyst->getProgram()
                  << "\" knows neither \"kata-search_analyze_cancellable\" nor \"lz-analyze\"; it cannot analyse "
                     "the game"
                  << std::endl;
        unable = true;
        return false;
    }
    if (!leelaZero) {
        const std::string old = analyst->question("kata-get-param maxVisits");
        oldVisits = !old.empty() && old[0] != '?' ? old : "";
        analyst->setting("kata-set-param maxVisits " + std::to_string(visits));
    }
    positions = std::move(all);
    todo = std::move(which);
    tries = 0;
    return true;
}

void GameAnalysis::stop() {
    if (!running()) return;
    todo.clear();
    finish();
}

void GameAnalysis::finish() {
    if (started) analyst->stopStream();
    started = false;
    latest.reset();
    if (!leelaZero && !oldVisits.empty()) analyst->setting("kata-set-param maxVisits " + oldVisits);
    oldVisits.clear();
    // The live analysis follows the game's position.
    game.analystHome();
}

std::optional<GameAnalysis::Finished> GameAnalysis::step(bool mayStart) {
    if (!running()) return std::nullopt;
    std::optional<Finished> finished;
    // The last line may have been read off the pipe, and the stream ended,
    // by another reader (the game reads every engine's answers): it is kept.
    if (started && analyst->takeStreamLine(line)) {
        AnalysisReading reading;
        const LinePosition& at = positions[todo.front()];
        if (parseAnalysis(line, size, at.blackToMove, leelaZero, reading)) latest = std::move(reading);
        if (leelaZero && latest) {
            long total = 0;
            for (const auto& c : latest->candidates) total += c.visits;
            if (total >= visits) analyst->stopStream();
        }
    }
    if (started && !searching()) finished = ended();
    if (running() && !started && mayStart && !analyst->busy()) search();
    return finished;
}

void GameAnalysis::search() {
    const LinePosition& at = positions[todo.front()];
    game.placeAnalyst(at.moves);
    const std::string colour = at.blackToMove ? "b" : "w";
    analyst->startStream(leelaZero ? "lz-analyze " + colour + " 10" : "kata-search_analyze_cancellable " + colour);
    started = true;
    latest.reset();
}

std::optional<GameAnalysis::Finished> GameAnalysis::ended() {
    started = false;
    const std::string& refusal = analyst->streamRefusal();
    if (!refusal.empty()) {
        std::cerr << "vorel: the analyst \"" << analyst->getProgram() << "\" answered \"" << refusal
                  << "\" to its search of a position; the analysis of the game stops" << std::endl;
        stop();
        return std::nullopt;
    }
    // KataGo's search ends by itself; Leela Zero's stream is stopped here
    // once it holds the visits. Anything else cut the search short: again.
    long total = 0;
    if (latest)
        for (const auto& c : latest->candidates) total += c.visits;
    const bool byEngine = analyst->streamEndedByEngine();
    // An engine that ends its search by itself short of a reading (KataGo
    // at one visit prints none) or of the visits would do so again: after a
    // few tries the position takes what was read, or is left out.
    const bool givenUp = byEngine && ++tries >= (leelaZero ? 3 : 1);
    if (givenUp && !latest) {
        todo.erase(todo.begin());
        tries = 0;
        if (todo.empty()) finish();
        return std::nullopt;
    }
    const bool whole = latest && (leelaZero ? total >= visits || givenUp : byEngine);
    if (!whole) return std::nullopt;
    tries = 0;
    Finished done{todo.front(), evaluate(*latest, positions[todo.front()].blackToMove)};
    todo.erase(todo.begin());
    latest.reset();
    if (todo.empty()) finish();
    return done;
}

bool GameAnalysis::due() const {
    if (!running()) return false;
    if (searching()) return analyst->streamLineWaiting();
    return !analyst->ticketDue();
}

int GameAnalysis::descriptor() const { return searching() ? analyst->answerDescriptor() : -1; }
