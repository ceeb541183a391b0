// The floor for the whole-program figures: the window the program opens and
// the loop it runs (one poll, one engine step, a 10 ms delay per pass) with
// nothing else: no theme, no widgets, no drawing. Its engine step is the
// program's: start a generated move, look for the answer without blocking,
// tell the other engine, follow the referee's colours outward from the move,
// and trace every command and every answer used on standard output.
//
//   reference_loop idle                 a human to move: poll and delay only
//   reference_loop think ENGINE         black's engine thinks; polled every pass
//   reference_loop play ENGINE1 ENGINE2 ENGINE1 referees and plays black,
//                                       ENGINE2 plays white
// It runs until its window is closed or it is sent SIGTERM.
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int SIZE = 19;

struct Engine {
    pid_t pid = -1;
    int to = -1, from = -1;
    unsigned next = 0;
    std::string buffer;

    explicit Engine(const char* program) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) std::exit(1);
        pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            execl(program, "gnugo", "--mode", "gtp", "--quiet", static_cast<char*>(nullptr));
            _exit(1);
        }
        close(in[0]);
        close(out[1]);
        to = in[1];
        from = out[0];
        fcntl(from, F_SETFL, O_NONBLOCK);
    }
    // An engine that thinks for ever would outlive the loop: end it.
    ~Engine() {
        close(to);
        close(from);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    unsigned send(const std::string& command) {
        unsigned nr = next++;
        std::string line = std::to_string(nr) + ' ' + command + '\n';
        if (write(to, line.data(), line.size()) < 0) std::exit(1);
        std::printf("o%s", line.c_str());
        std::fflush(stdout);
        return nr;
    }

    // The answer text to command 'nr' once its line is in; other lines are
    // dropped. Without 'wait' it returns false at once when it is not there.
    bool answer(unsigned nr, bool wait, std::string& text) {
        const std::string prefix = '=' + std::to_string(nr);
        for (;;) {
            size_t newline;
            while ((newline = buffer.find('\n')) != std::string::npos) {
                std::string line = buffer.substr(0, newline);
                buffer.erase(0, newline + 1);
                if (line.compare(0, prefix.size(), prefix) == 0 &&
                    (line.size() == prefix.size() || line[prefix.size()] == ' ')) {
                    text = line.size() > prefix.size() ? line.substr(prefix.size() + 1) : "";
                    std::printf("i%s\n", text.c_str());
                    std::fflush(stdout);
                    return true;
                }
            }
            char bytes[4096];
            ssize_t n = read(from, bytes, sizeof bytes);
            if (n > 0) {
                buffer.append(bytes, n);
            } else if (n == 0) {
                std::exit(1);
            } else if (wait) {
                pollfd p{from, POLLIN, 0};
                poll(&p, 1, -1);
            } else {
                return false;
            }
        }
    }

    std::string ask(const std::string& command) {
        std::string text;
        answer(send(command), true, text);
        return text;
    }
};

std::string name(int row, int col) { return std::string(1, "ABCDEFGHJKLMNOPQRSTUV"[col]) + std::to_string(row + 1); }

struct Play {
    Engine* engines[2];  // black (the referee), white
    char board[SIZE][SIZE] = {};
    bool blackToMove = true;
    bool out = false;
    unsigned ticket = 0;

    void walk(int row, int col) {
        std::string colour = engines[0]->ask("color " + name(row, col));
        char c = colour == "black" ? 1 : colour == "white" ? 2 : 0;
        if (board[row][col] == c) return;
        board[row][col] = c;
        if (row > 0) walk(row - 1, col);
        if (col > 0) walk(row, col - 1);
        if (row < SIZE - 1) walk(row + 1, col);
        if (col < SIZE - 1) walk(row, col + 1);
    }

    void step() {
        Engine* mover = engines[blackToMove ? 0 : 1];
        if (!out) {
            ticket = mover->send(blackToMove ? "genmove_black" : "genmove_white");
            out = true;
            return;
        }
        std::string move;
        if (!mover->answer(ticket, false, move)) return;
        out = false;
        const char* colour = blackToMove ? "black " : "white ";
        blackToMove = !blackToMove;
        if (move == "PASS" || move.size() < 2) return;
        int col = move[0] - 'A' - (move[0] > 'I' ? 1 : 0), row = std::atoi(move.c_str() + 1) - 1;
        if (engines[0] != engines[1]) (mover == engines[0] ? engines[1] : engines[0])->send(colour + move);
        walk(row, col);
    }
};

volatile std::sig_atomic_t stop = 0;

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (!(mode == "idle" || (mode == "think" && argc == 3) || (mode == "play" && argc == 4))) {
        std::fprintf(stderr, "usage: reference_loop idle | think ENGINE | play ENGINE1 ENGINE2\n");
        return 2;
    }
    std::signal(SIGTERM, [](int) { stop = 1; });
    // The program's own settings for SDL.
    setenv("SDL_RENDER_DRIVER", "software", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    SDL_Init(SDL_INIT_VIDEO);
    SDL_WM_SetCaption("reference", nullptr);
    if (!SDL_SetVideoMode(800, 600, 32, 0)) return 2;

    Play play{};
    unsigned thinking = 0;
    Engine* engine = nullptr;
    if (mode == "think") {
        engine = new Engine(argv[2]);
        engine->send("boardsize 19");
        thinking = engine->send("genmove_black");
    } else if (mode == "play") {
        play.engines[0] = new Engine(argv[2]);
        play.engines[1] = new Engine(argv[3]);
        for (Engine* e : play.engines) e->send("boardsize 19");
    }

    SDL_Event event;
    while (!stop) {
        if (SDL_PollEvent(&event) && event.type == SDL_QUIT) break;
        std::string move;
        if (mode == "think" && engine->answer(thinking, false, move)) thinking = engine->send("genmove_black");
        if (mode == "play") play.step();
        SDL_Delay(10);
    }
    delete engine;
    for (Engine* e : play.engines) delete e;
    SDL_Quit();
    return 0;
}
