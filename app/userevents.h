#pragma once
// The codes of the SDL user events that widgets report to the application.

constexpr int BUTTON_QUIT = 0;
constexpr int BUTTON_PASS = 1;
constexpr int BUTTON_NEW = 2;
constexpr int BUTTON_DONE = 3;
constexpr int BUTTON_OPTIONS = 4;
constexpr int BUTTON_ABOUT = 5;
// A click on a board point; data1 carries a Vertex allocated with new, which
// the receiver deletes.
constexpr int BOARD_CLICK = 11;
