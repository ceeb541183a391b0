#pragma once
// The application controller: loads the settings, the theme and the game,
// turns SDL's input into calls on the game's flow, shows what the flow
// reports and copies what changed on the board view to the screen.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <optional>
#include <string>

#include "app/application.h"
#include "app/caption.h"
#include "app/commandline.h"
#include "app/optionrows.h"
#include "app/optionspanel.h"
#include "app/panel.h"
#include "app/sdl_board.h"
#include "app/sdl_pushbutton.h"
#include "board/analysisgraph.h"
#include "board/analysisview.h"
#include "board/infoarea.h"
#include "board/movenumbers.h"
#include "board/pointerstone.h"
#include "game/gameflow.h"
#include "game/gamestatus.h"
#include "settings/options.h"
#include "settings/settingswriter.h"
#include "sound/soundplayer.h"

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
    // After every change of the position: the variation marks, a move's sound.
    void told(const FlowEvent& event) override;
    // The keys and the wheel that step through the game; false for other input.
    bool stepInput(const SDL_Event& event);
    // The program's keys; false for a key it leaves to the widgets.
    bool keyDown(const SDL_keysym& key);
    // Shows the position after 'moves' moves of the line on screen, when the flow may leave the one shown.
    void showMove(size_t moves);
    void showResult(const std::string& result, const Board* owner) override;
    void clearResult(bool hadOwner) override;
    // The theme of the settings, or the shipped one in the place of one a
    // settings file names that cannot be used (with a line that says so).
    void loadTheme();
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
    // A move's sound, once for each move played.
    void soundOf(const FlowEvent& event);
    void moveRefused(const std::string& why) override;
    // The stone under the pointer, as the pointer, the board and the turn now stand.
    void showPointerStone();
    // The move numbers the M key chose, on the stones now on the board.
    void showNumbers();
    // Takes the pointer stone, the analysis marks and the move numbers off
    // the board, before it changes under them.
    void clearOverlays();
    // A choice made by a key (M, S): in effect now and kept in the user's settings.
    void keepChoice(const std::string& key, const std::string& word);
    // The M, S and R keys.
    void cycleNumbers();
    void toggleSound();
    void askResign();
    // A tick for each of the last ten seconds of the running clock's period.
    void tickClock();
    // The analysis drawn again: the marks, and the ownership map when it is on.
    void drawAnalysis();
    // The status in the window and the caption, redrawn when it changed.
    void showStatus();
    // The whole-game analysis changed: its graph, its line and the best line drawn again.
    void analysed() override { evaluationsChanged = true; }
    // The graph of the line on screen with its line of text, in place of the
    // comment while the line holds any evaluation; the best line at the move on screen.
    void showEvaluations();
    void setCaption();

    // The panels (sdl_application_panels.cpp): while one is open it takes
    // every input, the flow is not stepped and no engine hears a thing.
    PanelStyle panelStyle() const;
    // 'closed' runs once the panel has closed and the view is on the screen again.
    void openPanel(std::unique_ptr<Panel> opened, std::function<void(Panel&)> closed = {});
    bool handlePanel(SDL_Event& event);
    // The Options panel, showing the choices of 'wanted' where given, and
    // a note (why they were refused) below the rows.
    void openOptions(const std::string& note = "", const Options* wanted = nullptr);
    // The panel itself; 'askEngines' for the engines' own names. A note
    // has this many lines at most.
    static constexpr size_t NOTE_LINES = 3;
    std::unique_ptr<OptionsPanel> optionsPanel(const std::string& note, const Options* wanted, bool askEngines);
    // Under --show-stops, the lines about settings that could not be used,
    // in a panel over the first game until a key or a click.
    void showSettingsTold(const std::vector<std::string>& told);
    // What the stop screen offers: Options, then a start again.
    void offerRestart();
    void openAbout();
    // C, or a click on the comment: the whole comment in a panel that scrolls.
    void openComment();
    // L: the saved games of the records folder; the one chosen is opened.
    void openSavedGames();
    // A record chosen in the list (one that cannot be read costs a line):
    // played on from its end, or reviewed when it has ended, in a new flow
    // where its board size is another.
    void openSavedGame(const std::string& file);
    // OK in Options: the choices hold from New; only those that take hold at
    // the next start are written at once.
    void acceptOptions(const std::vector<SettingsChange>& changes);
    std::string settingsFileToWrite() const;
    // Writes changes into the settings file; a failure is told and lost.
    void writeChanges(const std::vector<SettingsChange>& changes);
    // New: a new game, or, after Options changed the game's settings, a new
    // flow with new engines on the chosen board, tried first: the choices
    // are written once the engines took them; a refusal brings back a game
    // of the settings before, and the panel with the engine's answer.
    void newGame();
    // A flow of the settings tried, its stops turned into the returned line
    // (empty: the engines took them all).
    std::string tryGame(const Options& tried, const Options& before);
    // A new flow of these settings, begun with a new game or the record given.
    void startGame(const Options& chosen, const std::string& record = "", const SgfGame* opened = nullptr);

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
    bool variationsShown = false;  // marks of the other variations are on the board
    bool reviewing = false;        // stepped since the last move, or a record with a result: "move 37 of 180"
    std::unique_ptr<InfoArea> clocks;  // above the buttons, while a clock is set
    // Above the buttons (below the clocks): the players an opened record
    // names and the comment at the position on screen.
    std::unique_ptr<InfoArea> commentArea;
    // Above the buttons, in the comment's place while the line on screen
    // has been analysed: the analysis's line of text, then its graph.
    std::unique_ptr<InfoArea> reviewLine;
    std::unique_ptr<AnalysisGraph> graph;
    bool evaluationsChanged = true;
    Vertex pointerPoint;  // the board point under the pointer, for a candidate's line
    std::vector<Vertex> bestLine;  // the analyst's best line at the move on screen, drawn when no live analysis is
    SeatNames seatNames;
    Caption caption;
    std::string captionShown = "Vorel";
    std::optional<Board> ownerShown;  // the count's owners, while on the board
    // The window's size before full screen, and one a panel put off.
    int windowedWidth = 0, windowedHeight = 0;
    std::optional<std::pair<int, int>> resizeAfterPanel;
    std::unique_ptr<Panel> panel;
    std::function<void(Panel&)> panelClosed;  // what closing the open panel does
    std::optional<Options> nextOptions;  // what Options chose for the next New
    std::unique_ptr<PointerStone> pointerStone;
    std::optional<Point> pointer;        // where the pointer is over the window, if it is
    std::unique_ptr<MoveNumbers> numbers;
    MoveNumbering numbering = MoveNumbering::Off;
    std::string news;                    // a move refused: "Illegal move: suicide"
    SoundPlayer sounds{"sounds"};
    long long lastTick = -1;             // the second of the period last ticked
    size_t movesHeard = 0;               // the moves whose sound has played, or were there before
    std::map<std::string, std::string> untried;  // its changes, key -> value, written once New has tried them
    std::set<Refusal> refused;           // what the engines refused of settings tried
};
