// The Options and About panels of the application controller, and what
// Options changes: the settings file, and the game after New.

#include <filesystem>
#include <iostream>

#include "app/optionrows.h"
#include "app/optionspanel.h"
#include "app/presetchoices.h"
#include "app/sdl_application.h"
#include "app/textpanel.h"
#include "board/datafile.h"
#include "game/gamerecords.h"
#include "settings/settingswriter.h"

namespace {

// Whether two settings make the same game: else New needs a new flow.
bool sameGame(const Options& a, const Options& b) {
    return a.getBoardsize() == b.getBoardsize() && a.getBlackplayer() == b.getBlackplayer() &&
           a.getWhiteplayer() == b.getWhiteplayer() && a.getController() == b.getController() &&
           a.getHandicap() == b.getHandicap() && a.getKomi() == b.getKomi() && a.getRulset() == b.getRulset() &&
           a.getTime() == b.getTime() && a.getAnalyst() == b.getAnalyst() && a.getComputer(1) == b.getComputer(1) &&
           a.getComputer(2) == b.getComputer(2) && a.getComputer(3) == b.getComputer(3);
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

void SDL_Application::openPanel(std::unique_ptr<Panel> opened) {
    panel = std::move(opened);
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
    if (optionsOpen) {
        const auto& shown = static_cast<OptionsPanel&>(*panel);
        if (shown.accepted()) {
            std::vector<SettingsChange> changes = changedRows(shown.getRows());
            for (const SettingsChange& seat : presetChanges(shown.getRows(), nextOptions ? *nextOptions : options))
                changes.push_back(seat);
            acceptOptions(changes);
        }
    }
    panel.reset();
    optionsOpen = false;
    flow->resume();
    // The board view is as it was: copying it back restores every pixel.
    datafile->getSurface()->blit(*screen, Point(0, 0));
    screen->update();
    if (resizeAfterPanel) {
        const auto [width, height] = *resizeAfterPanel;
        resizeAfterPanel.reset();
        resizeTo(width, height);
    }
    return true;
}

void SDL_Application::openOptions() {
    if (!TTFont::readable(datafile->getFontPath())) {
        std::cerr << "vorel: cannot open the font \"" << datafile->getFontPath() << "\": the Options panel needs it" << std::endl;
        return;
    }
    OptionSources sources;
    for (const Game::EngineAbout& engine : flow->engines(std::chrono::milliseconds(200)))
        sources.engineNames[engine.program] = engine.name;
    sources.themes = themesIn(".");
    sources.presets = readPresets("presets");
    checkPresets(sources.presets);
    openPanel(std::make_unique<OptionsPanel>(optionRows(nextOptions ? *nextOptions : options, sources), panelStyle(),
                                             screen->width(), screen->height()));
    optionsOpen = true;
}

void SDL_Application::acceptOptions(const std::vector<SettingsChange>& changes) {
    if (changes.empty()) return;
    const std::string file = commandLine.settingsFile.empty() ? Options::userSettingsFile() : commandLine.settingsFile;
    if (!nextOptions) nextOptions = options;
    for (const auto& [key, value] : changes)
        nextOptions->loadLine(key + " " + value, file.empty() ? "chosen in Options" : "in " + file);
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
    const bool restart = !sameGame(options, *nextOptions);
    options = *nextOptions;
    nextOptions.reset();
    if (!restart) {
        flow->newGame();
        return;
    }
    // Seats, engines and the board size are fixed for a flow's life: the old
    // one goes (its engines quit) and a new one starts them as at start-up.
    flow.reset();
    datafile->setBoardSize(options.getBoardsize());
    datafile->repaint();
    makeFlow();
    beginGame();
    updateScreen();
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
    const std::string recordDir = GameRecords::directoryFor(options.getRecords());
    lines.insert(lines.end(), {"", "Theme: " + absolute(options.getGraphicsFile()),
                               "Records: " + (recordDir.empty() ? std::string("off") : recordDir), "",
                               "Backspace or Undo takes back; Alt+Return toggles full screen."});
    if (options.getAnalyst() != 0) lines.push_back("A shows the analysis and hides it again; O the ownership map.");
    lines.insert(lines.end(), {"", "Click or press a key to go on."});
    openPanel(std::make_unique<TextPanel>(lines, panelStyle(), screen->width(), screen->height()));
}
