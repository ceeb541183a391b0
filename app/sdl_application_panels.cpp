// The Options and About panels of the application controller, and what
// Options changes: the settings file, and the game after New.

#include <filesystem>
#include <iostream>
#include <sstream>

#include "app/confirmpanel.h"
#include "app/listpanel.h"
#include "app/optionrows.h"
#include "app/optionspanel.h"
#include "app/enginepresets.h"
#include "app/sdl_application.h"
#include "app/stopscreen.h"
#include "app/textpanel.h"
#include "board/datafile.h"
#include "core/check.h"
#include "engine/gtp.h"
#include "game/gamerecords.h"
#include "game/reviewline.h"
#include "game/savedgames.h"
#include "settings/settingstable.h"
#include "settings/settingswriter.h"

namespace {

// Whether two settings make the same game: else New needs a new flow.
bool sameGame(const Options& a, const Options& b) {
    for (const SettingRow& row : settingRows())
        if (row.takes == SettingTakes::AtNew && a.value(row.key) != b.value(row.key)) return false;
    return true;
}

std::string absolute(const std::string& file) {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(file, error);
    return error ? file : path.string();
}

}  // namespace

PanelStyle SDL_Application::panelStyle() const {
    return PanelStyle{datafile->getOwnerBlack(), datafile->getOwnerWhite(), datafile->getFontPath()};
}

void SDL_Application::openPanel(std::unique_ptr<Panel> opened, std::function<void(Panel&)> closed) {
    panel = std::move(opened);
    panelClosed = std::move(closed);
    // The game waits for the player: no clock runs behind a panel.
    flow->pause();
    PanelStyle::dim(*screen);
    panel->draw(*screen);
    screen->update();
}

bool SDL_Application::handlePanel(SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        quit();
        return true;
    }
    if (event.type == SDL_USEREVENT) return false;  // the idle pass: nothing is stepped
    if (event.type == SDL_VIDEORESIZE) {
        // The panel is laid out for the screen it opened on: the view follows
        // the window once it closes (SDL stretches the screen till then).
        resizeAfterPanel = std::make_pair(int(event.resize.w), int(event.resize.h));
        return true;
    }
    if (panel->handle(event)) {
        panel->draw(*screen);
        screen->update();
        return true;
    }
    const std::unique_ptr<Panel> closed = std::move(panel);
    const std::function<void(Panel&)> then = std::move(panelClosed);
    panelClosed = nullptr;
    flow->resume();
    // The board view is as it was: copying it back restores every pixel.
    datafile->getSurface()->blit(*screen, Point(0, 0));
    screen->update();
    if (resizeAfterPanel) {
        const auto [width, height] = *resizeAfterPanel;
        resizeAfterPanel.reset();
        resizeTo(width, height);
    }
    if (then) then(*closed);
    return true;
}

void SDL_Application::openOptions(const std::string& note, const Options* wanted) {
    if (!TTFont::readable(datafile->getFontPath())) {
        std::cerr << "vorel: cannot open the font \"" << datafile->getFontPath() << "\": the Options panel needs it" << std::endl;
        return;
    }
    openPanel(optionsPanel(note, wanted, true), [this](Panel& closed) {
        const auto& chosen = static_cast<OptionsPanel&>(closed);
        if (chosen.accepted()) acceptOptions(changedRows(chosen.getRows(), nextOptions ? *nextOptions : options));
    });
}

void SDL_Application::askResign() {
    if (flow->state() != FlowState::HumanToMove || !TTFont::readable(datafile->getFontPath())) return;
    const std::string side = flow->blackToMove() ? "Black" : "White";
    openPanel(std::make_unique<ConfirmPanel>(
                  std::vector<std::string>{"Resign the game as " + side + "?", "", "Return or Y resigns; Escape plays on."},
                  panelStyle(), screen->width(), screen->height()),
              [this](Panel& closed) {
                  if (static_cast<ConfirmPanel&>(closed).confirmed()) flow->resign();
              });
}

std::unique_ptr<OptionsPanel> SDL_Application::optionsPanel(const std::string& note, const Options* wanted,
                                                            bool askEngines) {
    OptionSources sources;
    if (flow && askEngines)
        for (const Game::EngineAbout& engine : flow->engines(std::chrono::milliseconds(200)))
            sources.engineNames[engine.program] = engine.name;
    sources.themes = themesIn(".");
    sources.refused = refused;
    sources.presets = readPresets("presets");
    checkPresets(sources.presets);
    std::vector<OptionRow> rows = optionRows(nextOptions ? *nextOptions : options, sources);
    if (wanted) chooseAs(rows, *wanted);
    // A long refusal (an engine's words with it) is cut to what the panel
    // has room for; standard error has it whole.
    std::vector<std::string> lines = note.empty() ? std::vector<std::string>() : stopscreen::wrap(note, 56);
    if (lines.size() > NOTE_LINES) {
        lines.resize(NOTE_LINES);
        lines.back() += " ...";
    }
    return std::make_unique<OptionsPanel>(std::move(rows), panelStyle(), screen->width(), screen->height(), lines);
}

void SDL_Application::offerRestart() {
    // The engines have ended by then: the panel asks them nothing, and the
    // choices are written at once, since the next start tries them.
    stopscreen::offerRestart({[this] { return optionsPanel("", nullptr, false); },
                              [this](const OptionsPanel& chosen) { writeChanges(changedRows(chosen.getRows(), options)); },
                              commandLine.arguments});
}

void SDL_Application::acceptOptions(const std::vector<SettingsChange>& changes) {
    if (changes.empty()) return;
    const std::string file = settingsFileToWrite();
    if (!nextOptions) nextOptions = options;
    for (const auto& [key, value] : changes) {
        nextOptions->loadLine(key + " " + value, file.empty() ? "chosen in Options" : "in " + file);
        // What takes hold only at the next start cannot be tried now, and
        // what takes hold at once asks nothing of an engine: either is
        // written at once. The rest waits until New has tried it.
        const SettingRow* row = findSetting(key);
        if (row && row->takes != SettingTakes::AtNew) writeChanges({{key, value}});
        else untried[key] = value;
    }
    // The sounds are no game's: they follow at once.
    sounds.setOn(nextOptions->getSound() == "on");
}

std::string SDL_Application::settingsFileToWrite() const {
    return commandLine.settingsFile.empty() ? Options::userSettingsFile() : commandLine.settingsFile;
}

void SDL_Application::writeChanges(const std::vector<SettingsChange>& changes) {
    if (changes.empty()) return;
    const std::string file = settingsFileToWrite();
    std::string error;
    if (file.empty())
        std::cerr << "vorel: no settings file to keep the options in (HOME is not set); they hold until the program ends"
                  << std::endl;
    // A user without a file of their own starts from the shipped settings,
    // which are never written.
    else if (!writeSettings(file, commandLine.settingsFile.empty() ? ".Vorel" : "", changes, error))
        std::cerr << "vorel: cannot write the settings file \"" << file << "\": " << error
                  << "; the options hold until the program ends" << std::endl;
}

void SDL_Application::newGame() {
    if (!nextOptions) {
        flow->newGame();
        return;
    }
    const Options before = options;
    Options tried = *nextOptions;
    nextOptions.reset();
    std::vector<SettingsChange> changes(untried.begin(), untried.end());
    untried.clear();
    if (sameGame(before, tried)) {
        options = tried;
        flow->newGame();
        writeChanges(changes);
        return;
    }
    // Seats, engines and the board size are fixed for a flow's life: the old
    // one goes (its engines quit) and a new one starts them as at start-up,
    // on trial: what an engine refuses of it stops nothing, and the file is
    // written only once every engine has taken it.
    flow.reset();
    const std::string refusal = tryGame(tried, before);
    if (refusal.empty()) {
        writeChanges(changes);
        return;
    }
    std::cerr << "vorel: " << refusal << "; the settings file is left as it was" << std::endl;
    Refusal what;
    if (readRefusal(refusal, tried, what)) refused.insert(what);
    startGame(before);
    openOptions(refusal, &tried);
}

std::string SDL_Application::tryGame(const Options& tried, const Options& before) {
    const bool newReferee = tried.getComputer(tried.getController()) != before.getComputer(before.getController());
    vorel::ScopedStopHandler trying(vorel::throwingStopHandler);
    try {
        startGame(tried);
        // Whether a new referee can referee is asked once, here: a game
        // whose referee the settings file names asks nothing.
        std::string lacks = newReferee ? flow->refereeLacks() : "";
        // An engine still loading (a large network) may take its time; one
        // that has not answered by the first answer's limit took nothing.
        if (lacks.empty() && !flow->settle(GTP::FIRST_ANSWER_TIME_LIMIT))
            lacks = "the engines gave no answer to the new settings within " +
                    std::to_string(GTP::FIRST_ANSWER_TIME_LIMIT.count() / 1000) + " seconds";
        if (lacks.empty()) return "";
        flow.reset();
        return lacks;
    } catch (const vorel::StopError& stop) {
        flow.reset();
        return stop.what();
    }
}

void SDL_Application::startGame(const Options& chosen, const std::string& record, const SgfGame* opened) {
    options = chosen;
    datafile->setBoardSize(options.getBoardsize());
    datafile->repaint();
    makeFlow();
    beginGame(record, opened);
    updateScreen();
}

void SDL_Application::openComment() {
    const std::string summary = flow->recordFacts().summary(), comment = shownComment(flow->record());
    if ((summary.empty() && comment.empty()) || !TTFont::readable(datafile->getFontPath())) return;
    const std::string title = "Move " + std::to_string(flow->moveNumber()) + (summary.empty() ? "" : ": " + summary);
    openPanel(std::make_unique<ListPanel>(title, panelLines(comment, panelStyle(), screen->width()), false,
                                          panelStyle(), screen->width(), screen->height()));
}

void SDL_Application::openSavedGames() {
    if (!TTFont::readable(datafile->getFontPath())) {
        std::cerr << "vorel: cannot open the font \"" << datafile->getFontPath() << "\": the list of saved games needs it"
                  << std::endl;
        return;
    }
    const std::string dir = GameRecords::directoryFor(options.getRecords());
    std::vector<SavedGame> games = savedGames(dir);
    std::vector<std::string> lines;
    for (const SavedGame& game : games) lines.push_back(game.line());
    const std::string title = dir.empty()             ? std::string("No saved games: records are off")
                              : games.empty() ? "No saved games in " + dir
                                              : "Saved games in " + dir;
    openPanel(std::make_unique<ListPanel>(title, lines, true, panelStyle(), screen->width(), screen->height()),
              [this, games = std::move(games)](Panel& closed) {
                  const std::optional<size_t> chosen = static_cast<ListPanel&>(closed).chosen();
                  if (chosen) openSavedGame(games[*chosen].file);
              });
}

void SDL_Application::openSavedGame(const std::string& file) {
    SgfGame opened;
    try {
        if (!gtpCanCarry(file))
            throw SgfError("engines take no blank or control character in a file name (GTP): rename it or move it");
        opened = readSgfFile(file);
    } catch (const SgfError& e) {
        std::cerr << "vorel: the game record \"" << file << "\" cannot be opened: " << e.what() << std::endl;
        return;
    }
    if (opened.size == options.getBoardsize()) {
        flow->openRecord(file, opened);
        showStatus();
        return;
    }
    Options chosen = options;
    std::istringstream size("boardsize " + std::to_string(opened.size));
    chosen.load(size);
    flow.reset();  // its engines quit before the new ones start
    startGame(chosen, file, &opened);
}

void SDL_Application::openAbout() {
    if (!TTFont::readable(datafile->getFontPath())) {
        std::cerr << "vorel: cannot open the font \"" << datafile->getFontPath() << "\": the About panel needs it" << std::endl;
        return;
    }
    std::vector<std::string> lines{"Vorel " VOREL_VERSION ", a Go board for GTP engines", "", "Engines:"};
    for (const Game::EngineAbout& engine : flow->engines(std::chrono::milliseconds(500))) {
        std::string line = "    " + engine.program;
        if (!engine.name.empty()) line += ": " + engine.name + (engine.version.empty() ? "" : " " + engine.version);
        lines.push_back(line + (engine.referee ? " (referee)" : ""));
    }
    if (const std::string facts = flow->recordFacts().summary(); !facts.empty())
        lines.insert(lines.begin() + 1, {"", "Game: " + facts});
    const std::string recordDir = GameRecords::directoryFor(options.getRecords());
    lines.insert(lines.end(), {"", "Theme: " + absolute(options.getGraphicsFile()),
                               "Records: " + (recordDir.empty() ? std::string("off") : recordDir), "",
                               "Backspace or Undo takes back; Alt+Return toggles full screen."});
    lines.push_back("Arrows, Page Up, Page Down, Home, End: step through the game; V: variations.");
    lines.push_back("C shows the whole comment; L the saved games.");
    lines.push_back("M numbers the moves; S turns the sounds on or off; R resigns.");
    if (options.getAnalyst() != 0) lines.push_back("A shows the analysis and hides it again; O the ownership map.");
    lines.insert(lines.end(), {"", "Click or press a key to go on."});
    openPanel(std::make_unique<TextPanel>(lines, panelStyle(), screen->width(), screen->height()));
}
