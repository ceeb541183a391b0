// The benchmarks' entry point. The GTP client traces every command and
// answer on standard output, as the program does; here that trace goes where
// a user would send it, /dev/null (or the file named by $VOREL_TRACE), and
// the report goes to the terminal that standard output was.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/duplexpipe.h"

int main(int argc, char** argv) {
    ignoreBrokenPipes();
    int terminal = dup(1);
    const char* trace = std::getenv("VOREL_TRACE");
    int sink = open(trace ? trace : "/dev/null", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (terminal < 0 || sink < 0 || dup2(sink, 1) < 0) return 1;
    close(sink);
    std::ofstream report("/proc/self/fd/" + std::to_string(terminal));

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::ConsoleReporter console;
    console.SetOutputStream(&report);
    console.SetErrorStream(&report);
    benchmark::RunSpecifiedBenchmarks(&console);
    benchmark::Shutdown();
    return 0;
}
