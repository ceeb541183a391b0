// What a theme costs the program: file size, load time (the median of many
// loads of the file from the page cache), the time to select each special
// size, and the resident memory a loaded theme holds, before and after its
// 19 x 19 board is selected (when it has one). Each theme is measured in a fresh child
// process, so that one theme's memory does not hide another's.
// Usage (in a directory holding the themes and timrom.ttf):
//   theme_cost THEME...
#include <SDL.h>
#include <SDL_ttf.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "board/datafile.h"

namespace {

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

template <class F>
double medianMs(int runs, F f) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        f();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(ms.begin(), ms.begin() + runs / 2, ms.end());
    return ms[runs / 2];
}

void measure(const std::string& theme) {
    std::streambuf* saved = std::cout.rdbuf(nullptr);  // the special-size notes
    // Memory first, while the process has touched nothing else.
    long loaded = 0, with19 = 0;
    const long before = residentKiB();
    {
        Datafile d(theme);
        loaded = residentKiB();
        if (d.getSpecialPos(19) != 0) d.setBoardSize(19);
        with19 = residentKiB();
    }
    const double load = medianMs(41, [&] { Datafile d(theme); });
    std::string select;
    Datafile d(theme);
    for (int n = 1; n <= MAXBOARDSIZE; ++n)
        if (d.getSpecialPos(static_cast<unsigned char>(n)) != 0)
            select += " " + std::to_string(n) + ": " +
                      std::to_string(medianMs(9, [&] { d.setBoardSize(static_cast<unsigned char>(n)); })).substr(0, 5) + " ms";
    std::cout.rdbuf(saved);
    std::printf("%-12s %8ju bytes  load %6.2f ms  resident +%6ld KiB loaded, +%6ld KiB with 19 x 19 selected;  select%s\n",
                theme.c_str(), std::uintmax_t(std::filesystem::file_size(theme)), load, loaded - before, with19 - before,
                select.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    for (int i = 1; i < argc; ++i) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            SDL_Init(SDL_INIT_VIDEO);
            TTF_Init();
            measure(argv[i]);
            std::fflush(stdout);
            _exit(0);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) != child || status != 0) return 1;
    }
    return 0;
}
