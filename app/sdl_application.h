#pragma once
// The application controller: loads the settings, the theme and the engines,
// decides whose turn it is, starts and collects engine moves on the passes of
// the event loop, and copies what changed on the board view to the screen.

#include <memory>
#include <string>

#include "app/application.h"
#include "app/commandline.h"
#include "app/sdl_board.h"
#include "app/sdl_pushbutton.h"
#include "game/sgfrecord.h"
#include "settings/options.h"

class Datafile;
class Game;
class GameRecords;
struct SgfGame;

class SDL_Application : public Application {
public:
    static constexpr int BUTTONS = 6;

    // The settings come as the command line says (its defaults: the settings files alone).
    explicit SDL_Application(CommandLine commandLine = CommandLine());
    ~SDL_Application() override;

    bool handleEvent(SDL_Event& event) override;
    void init() override;
    void done() override;

    void updateScreen();
    void newGame();
    // Opens a game record (a bad one stops the program) to play on from its
    // end; the record's board size must be the game's.
    void loadSGF(const std::string& file);
    // A game record (an absolute file name) that init opens to play on
    // from its end, in place of the first new game.
    void setRecordToOpen(const std::string& file) { recordToOpen = file; }

private:
    void playClick(const Vertex& v);
    void stepEngines();
    // Shows a move on the board and saves the game's record.
    void showMove();
    void saveRecord();
    void startRecord(const SgfGame* opened);
    void playOn(const std::string& file, const SgfGame& opened);
    std::string playerName(int seat) const;
    // Backspace: takes back the last move, or as many as it takes for a
    // human to be to move again.
    void takeBack();
    // The end of the game on screen: the result in the caption and on
    // standard output, the ownership discs; and taking them away again.
    void showResult();
    void clearResult();

    CommandLine commandLine;
    Options options;
    std::unique_ptr<Datafile> datafile;
    std::unique_ptr<SDL_PushButton> buttons[BUTTONS];
    std::unique_ptr<SDL_Board> boardWidget;
    std::unique_ptr<Game> game;
    bool blackToMove = true;
    bool computerThinking = false;
    std::string recordToOpen;
    std::unique_ptr<GameRecords> records;
    RecordHeader recordHeader;
    size_t movesSaved = 0;
    bool resultShown = false;  // the game has ended and showResult has run
};
