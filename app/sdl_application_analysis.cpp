/*
 * Brings the graph, its text, the caption and the best line up to date from one snapshot of the
 * flow's evaluations. showMove() steps the flow to a move and sets evaluationsChanged;
 * showEvaluations() clears that flag and works out all four parts again for the move on view.
 */
#include "app/sdl_application.h"

#include <algorithm>
#include <string>
#include <vector>

#include "board/datafile.h"
#include "game/evaluations.h"
#include "game/reviewline.h"

// The whole-game analysis in the window: the graph above the buttons, its
// line of text, the caption's part, the best line on the board.

void SDL_Application::showMove(size_t moves) {
    // Asking for the move already on view also starts reviewing, even when goTo() returns false.
    if (flow->goTo(nodeAtMove(flow->record(), moves)) || moves == flow->moveNumber()) reviewing = true;
    evaluationsChanged = true;
    showStatus();
}

void SDL_Application::showEvaluations() {
    evaluationsChanged = false;
    const LineEvaluations line = flow->evaluations();
    const bool any = std::any_of(line.positions.begin(), line.positions.end(), [](const auto& p) { return p.has_value(); });
    const size_t viewed = flow->moveNumber();
    std::string text;
    if (flow->analysingGame()) {
        const auto [done, all] = flow->analysisProgress();
        text = "analysing " + std::to_string(done) + " / " + std::to_string(all);
        caption.review = text;
    } else {
        const std::vector<Move> moves = flow->lineMoves();
        text = lossText(line, moves, viewed, false);
        caption.review = lossText(line, moves, viewed, true);
    }
    std::vector<Vertex> best;
    // Without an evaluation for the viewed move, best stays empty, and the comparison below then
    // clears a line drawn for another move.
    if (viewed < line.positions.size() && line.positions[viewed]) best = line.positions[viewed]->best;
    if (best != bestLine) {
        bestLine = best;
        drawAnalysis();
    }
    if (!graph->visible()) return;
    // With nothing evaluated and no analysis running, the graph gives its area back to the board
    // view; the review line and comment area are told, since the repaint covers their place.
    if (!any && !flow->analysingGame()) {
        if (graph->shown()) {
            graph->hide();
            datafile->repaintArea(clocks ? clocks->below() : datafile->aboveButtons());
            reviewLine->repainted();
            commentArea->repainted();
        }
        return;
    }
    GraphPoints points;
    points.viewed = viewed;
    for (size_t n = 0; n < line.positions.size(); ++n) {
        const auto& p = line.positions[n];
        points.winrate.push_back(p ? std::optional<float>(float(p->blackWinrate)) : std::nullopt);
        points.score.push_back(p && p->blackScore ? std::optional<float>(float(*p->blackScore)) : std::nullopt);
        // losses[n - 1] belongs to the move that led to position n, so point 3 reads losses[2];
        // position 0 has no move before it and is never a mistake.
        points.mistake.push_back(n > 0 && line.losses[n - 1] && *line.losses[n - 1] >= options.getMistake());
    }
    graph->show(points);
    reviewLine->show({text});
}
