#pragma once
// The application controller: loads the settings, the theme and the engines,
// decides whose turn it is, starts and collects engine moves on the passes of
// the event loop, and copies what changed on the board view to the screen.

#include <memory>
#include <string>

#include "app/application.h"
#include "app/sdl_board.h"
#include "app/sdl_pushbutton.h"
#include "settings/options.h"

class Datafile;
class Game;

class SDL_Application : public Application {
public:
    static constexpr int BUTTONS = 6;

    SDL_Application();
    ~SDL_Application() override;

    bool handleEvent(SDL_Event& event) override;
    void init() override;
    void done() override;

    void updateScreen();
    // Starts a new game; while an engine move is out, once that move has
    // been collected and applied on a later pass, so the loop stays alive.
    void newGame();
    void loadSGF(const std::string& file);

private:
    void playClick(const Vertex& v);
    void stepEngines();
    void startNewGame();

    Options options;
    std::unique_ptr<Datafile> datafile;
    std::unique_ptr<SDL_PushButton> buttons[BUTTONS];
    std::unique_ptr<SDL_Board> boardWidget;
    std::unique_ptr<Game> game;
    bool blackToMove = true;
    bool computerThinking = false;
    bool newGamePending = false;  // New was pressed while an engine move was out
};
