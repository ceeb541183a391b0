#pragma once
// The application controller: loads the settings, the theme and the game,
// turns SDL's input into calls on the game's flow, shows what the flow
// reports and copies what changed on the board view to the screen.

#include <memory>
#include <optional>
#include <string>

#include "app/application.h"
#include "app/caption.h"
#include "app/commandline.h"
#include "app/panel.h"
#include "app/sdl_board.h"
#include "app/sdl_pushbutton.h"
#include "board/analysisview.h"
#include "board/infoarea.h"
#include "game/gameflow.h"
#include "game/gamestatus.h"
#include "settings/options.h"
#include "settings/settingswriter.h"

class Datafile;
class GameRecords;

class SDL_Application : public Application, private GameView {
public:
    static constexpr int BUTTONS = 6;

    // The settings come as the command line says (its defaults: the settings files alone).
    explicit SDL_Application(CommandLine commandLine = CommandLine());
    ~SDL_Application() override;

    // Routes one event; the idle event that ends every pass of the loop also
    // steps the game's flow and copies what changed to the screen.
    bool handleEvent(SDL_Event& event) override;
    void init() override;
    void done() override;
    // Nothing while a human is to move; the answer pipe of an engine that
    // thinks or of a referee that counts; a pass at once when an engine move
    // is due or an answer is in.
    Pending pending() override;

    void updateScreen();
    // Opens a game record (a bad one stops the program) to play on from its
    // end; the record's board size must be the game's.
    void loadSGF(const std::string& file) { flow->openRecord(file); }
    // A game record (an absolute file name) that init opens to play on
    // from its end, in place of the first new game.
    void setRecordToOpen(const std::string& file) { recordToOpen = file; }

    const GameFlow& gameFlow() const { return *flow; }

private:
    void showBoard(const Board& board, const Vertex& last) override;
    void showResult(const std::string& result, const Board* owner) override;
    void clearResult(bool hadOwner) override;
    // A flow with its engines started for the options, and its first game
    // begun on a view just repainted.
    void makeFlow();
    void beginGame(const std::string& record = "", const SgfGame* opened = nullptr);
    // What is drawn over the view: the status, the clocks, the analysis.
    void makeOverlays();

    // The window's size (sdl_application_fit.cpp): the view laid out anew
    // for a window the user resized, and full screen and back.
    void resizeTo(int width, int height);
    void toggleFullscreen();
    void fitScreen(int width, int height, bool fullscreen);
    void showAnalysis(const AnalysisReading* reading, bool blackToMove) override;
    // The analysis drawn again: the marks, and the ownership map when it is on.
    void drawAnalysis();
    // The status in the window and the caption, redrawn when it changed.
    void showStatus();
    void setCaption();

    // The panels (sdl_application_panels.cpp): while one is open it takes
    // every input, the flow is not stepped and no engine hears a thing.
    PanelStyle panelStyle() const;
    void openPanel(std::unique_ptr<Panel> opened);
    bool handlePanel(SDL_Event& event);
    void openOptions();
    void openAbout();
    void acceptOptions(const std::vector<SettingsChange>& changes);
    // New: a new game, or, after Options changed the game's settings, a new
    // flow with new engines on the chosen board.
    void newGame();

    CommandLine commandLine;
    Options options;
    std::unique_ptr<Datafile> datafile;
    std::unique_ptr<SDL_PushButton> buttons[BUTTONS];
    std::unique_ptr<SDL_Board> boardWidget;
    std::unique_ptr<GameRecords> records;
    std::unique_ptr<GameFlow> flow;
    std::string recordToOpen;
    std::unique_ptr<InfoArea> info;
    std::unique_ptr<AnalysisView> analysisView;
    std::optional<AnalysisReading> analysisShown;  // the reading on the board, if any
    bool analysisBlackToMove = true;
    bool ownershipOn = false;   // the O key
    bool countShown = false;    // the count's discs are on the board: no analysis drawn over them
    std::unique_ptr<InfoArea> clocks;  // above the buttons, while a clock is set
    SeatNames seatNames;
    Caption caption;
    std::string captionShown = "Vorel";
    std::optional<Board> ownerShown;  // the count's owners, while on the board
    // The window's size before full screen, and one a panel put off.
    int windowedWidth = 0, windowedHeight = 0;
    std::optional<std::pair<int, int>> resizeAfterPanel;
    std::unique_ptr<Panel> panel;
    bool optionsOpen = false;            // the panel open is the Options panel
    std::optional<Options> nextOptions;  // what Options chose for the next New
};
