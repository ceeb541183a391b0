/*
 * Plays the missing games of a match in forked child processes and, separately, prints a report
 * over result folders. A run locks the folder, compares its identity with the plan, reads the rows
 * already there and lists what is still to play. It then keeps up to plan.jobs children going;
 * each plays one game in its own work folder and leaves a row file, which the parent checks before
 * it moves the record out and rewrites the results. Parent and child talk only through the work
 * folder, the exit status and signals.
 */
#include "match/matchrunner.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>

#include "engine/duplexpipe.h"
#include "match/matchfolder.h"
#include "match/matchgame.h"
#include "match/matchstats.h"

namespace {

volatile std::sig_atomic_t interrupted = 0;
volatile std::sig_atomic_t gameStop = 0;

void onInterrupt(int) { interrupted = 1; }
// Empty, yet it must be installed: SIGCHLD is ignored by default, and an ignored signal would not
// wake sigsuspend in run.
void onChild(int) {}
void onGameStop(int) { gameStop = 1; }

void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

void complain(const std::string& line) { std::cerr << "vorel-match: " << line << std::endl; }

// Sends a descriptor's output to a file of the game's folder.
void redirect(int fd, const std::string& file) {
    const int to = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (to < 0 || dup2(to, fd) < 0) _exit(1);
    close(to);
}

// Runs in the forked child and must not return, or the child would go on in the match's own loop.
// Exit status 0 says only that the row file was written; collect still looks at whether that row
// is a failed one.
[[noreturn]] void runGame(const MatchPlan& plan, int game, const std::string& work, const sigset_t& mask) {
    // Its own process group: a Ctrl-C at the terminal reaches the match,
    // which ends the games in order. A match that dies ends them too.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The fork copied the match's handlers, which only set a flag that nothing in the game reads,
    // so they are undone here.
    handle(SIGINT, SIG_DFL);
    handle(SIGHUP, SIG_DFL);
    handle(SIGCHLD, SIG_DFL);
    handle(SIGTERM, onGameStop);
    // The mask is still the match's blocking one up to here, so a SIGTERM sent early waits until
    // onGameStop is in place.
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    redirect(1, work + "/trace");
    redirect(2, work + "/errors");
    const ResultRow row = playMatchGame(plan, game, work, gameStop);
    std::cout.flush();
    std::exit(replaceFile(work + "/row", formatRow(row) + "\n") ? 0 : 1);
}

// The last line the game's process wrote on its standard error, without the
// program's name: the reason it stopped.
std::string lastError(const std::string& file) {
    std::istringstream lines(readFile(file));
    std::string last;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) last = line;
    // rfind from position 0 tests the start of the line only; the prefix is 7 characters long.
    if (last.rfind("vorel: ", 0) == 0) last = last.substr(7);
    return last;
}

// The map is ordered by game number, so the file is too, whatever order the games ended in.
std::string rowsText(const std::map<int, ResultRow>& rows) {
    std::string text = std::string(RESULTS_HEADER) + "\n";
    for (const auto& [game, row] : rows) text += formatRow(row) + "\n";
    return text;
}

class Match {
public:
    explicit Match(const MatchPlan& p) : plan(p), folder{p.out}, terminal(isatty(1)) {}

    int run();

private:
    bool prepare();
    void start(int game);
    void finish(pid_t pid, int status);
    ResultRow collect(int game, int status);
    ResultRow failedRow(int game, const std::string& error) const;
    // Keeps a game's row and tells it.
    void keep(const ResultRow& row);
    void progress();
    int interrupt();

    const MatchPlan& plan;
    MatchFolder folder;
    bool terminal;
    // Never closed here: the flock lasts until the last copy of the descriptor is gone. The forked
    // games hold copies as well, while O_CLOEXEC keeps it from the programs they execute.
    int lock = -1;
    // All rows of the folder, also those outside this shard, because keep writes the whole file
    // anew from this map.
    std::map<int, ResultRow> rows;
    // Turned round by run, so that the next game is at the back.
    std::vector<int> todo;
    std::map<pid_t, int> running;  // game by process
    // The signal mask from before run blocked its signals; sigsuspend waits with it and each game
    // gets it back.
    sigset_t unblocked{};
    // Games ended in this run, failed ones included, but not the rows read from the folder: the
    // time estimate rests on it.
    int played = 0;
    std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
};

// The lock comes before anything is read or removed, since a second run would otherwise delete the
// work folders of games that the first is still playing.
bool Match::prepare() {
    if (mkdir(folder.path.c_str(), 0755) != 0 && errno != EEXIST) {
        complain("cannot make the folder " + folder.path + ": " + std::strerror(errno));
        return false;
    }
    lock = open(folder.lockFile().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (lock < 0 || flock(lock, LOCK_EX | LOCK_NB) != 0) {
        complain(lock < 0 ? "cannot write into " + folder.path + ": " + std::strerror(errno)
                          : "another vorel-match is playing into " + folder.path);
        return false;
    }
    const std::string identity = readFile(folder.identityFile());
    if (identity.empty()) {
        if (!replaceFile(folder.identityFile(), plan.identity())) {
            complain("cannot write " + folder.identityFile());
            return false;
        }
    } else if (identity != plan.identity()) {
        complain(folder.path + " holds another match (see its match.txt): give another --out");
        return false;
    }
    // Games a run cut short left in progress are played again from the start.
    removeTree(folder.playing());
    // Unlike above, an existing folder is an error here: it means that the removal did not succeed
    // and old work is still inside.
    if (mkdir(folder.playing().c_str(), 0755) != 0) {
        complain("cannot make " + folder.playing() + ": " + std::strerror(errno));
        return false;
    }
    readRows(folder.resultsFile(), rows);
    for (int game : plan.shardGames()) {
        auto row = rows.find(game);
        // A failed game counts as missing, so starting the same match again retries it.
        if (row == rows.end() || row->second.failed()) todo.push_back(game);
    }
    return true;
}

void Match::start(int game) {
    const std::string work = folder.work(game);
    removeTree(work);
    mkdir(work.c_str(), 0755);
    // Text still buffered at the fork would be in both processes and could be written twice.
    std::cout.flush();
    std::cerr.flush();
    const pid_t pid = fork();
    if (pid == 0) runGame(plan, game, work, unblocked);
    if (pid < 0) {
        // The error text is built before removeTree, which may change errno. The game gets a
        // failed row and is not tried again in this run.
        const std::string error = std::string("cannot start the game's process: ") + std::strerror(errno);
        removeTree(work);
        keep(failedRow(game, error));
        return;
    }
    running[pid] = game;
}

// A game counts only if its process exited with 0, its row parses without an error and its record
// could be moved. Anything else becomes a new failed row, with the reason taken from the errors
// file, the signal or the failed rename.
ResultRow Match::collect(int game, int status) {
    const std::string work = folder.work(game);
    ResultRow row;
    const bool ended = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const std::string text = ended ? readFile(work + "/row") : "";
    std::string error;
    if (ended && parseRow(text.substr(0, text.find('\n')), row) && !row.failed()) {
        // The record has to leave the work folder now, as finish deletes that folder right after,
        // and before keep writes the row that vouches for it.
        if (std::rename((work + "/" + GAME_RECORD).c_str(), folder.record(game).c_str()) == 0) return row;
        error = "cannot keep the game's record: " + std::string(std::strerror(errno));
    } else {
        error = lastError(work + "/errors");
        if (error.empty())
            error = WIFSIGNALED(status) ? "the game's process was ended by signal " + std::to_string(WTERMSIG(status))
                                        : "the game's process failed";
    }
    std::rename((work + "/errors").c_str(), folder.errors(game).c_str());
    row = failedRow(game, error);
    // The messages name an engine by its start script, which is gone: by its command line instead.
    for (const auto& [script, command] : {std::pair{work + "/black", row.black}, std::pair{work + "/white", row.white},
                                          std::pair{work + "/referee", plan.referee}})
        for (size_t at; (at = row.error.find(script)) != std::string::npos;) row.error.replace(at, script.size(), command);
    return row;
}

// Only the number, the engines and the error are set; in game 4, an even one, the second engine is
// entered as black.
ResultRow Match::failedRow(int game, const std::string& error) const {
    ResultRow row;
    row.game = game;
    const bool firstBlack = plan.firstIsBlack(game);
    row.black = firstBlack ? plan.first : plan.second;
    row.white = firstBlack ? plan.second : plan.first;
    row.error = error;
    return row;
}

void Match::finish(pid_t pid, int status) {
    auto found = running.find(pid);
    if (found == running.end()) return;
    const int game = found->second;
    // Taken out before keep, so that the progress line no longer counts this game among those
    // left.
    running.erase(found);
    const ResultRow row = collect(game, status);
    removeTree(folder.work(game));
    keep(row);
}

// Rewrites the whole results file after each game. If that fails the row stays in memory, and the
// next game's write includes it again.
void Match::keep(const ResultRow& row) {
    rows[row.game] = row;
    ++played;
    if (!replaceFile(folder.resultsFile(), rowsText(rows))) complain("cannot write " + folder.resultsFile());
    if (terminal) progress();
    else std::cout << formatRow(row) << std::endl;
}

void Match::progress() {
    std::map<int, ResultRow> mine;
    for (int game : plan.shardGames())
        if (auto row = rows.find(game); row != rows.end()) mine[game] = row->second;
    const MatchSummary s = summarize(mine);
    const size_t total = plan.shardGames().size();
    std::string line = "games " + std::to_string(mine.size()) + "/" + std::to_string(total) + ", first " +
                       std::to_string(s.firstWins) + " second " + std::to_string(s.secondWins);
    if (s.draws) line += " drawn " + std::to_string(s.draws);
    if (s.failed) line += ", failed " + std::to_string(s.failed);
    const size_t left = todo.size() + running.size();
    if (left > 0 && played > 0) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        // Time per ended game times the games left, rounded. With 4 games ended in 600 s and 6
        // left this is 900 s, shown as (900 + 30) / 60 = 15 min. Parallel jobs are already in the
        // measured rate.
        const int estimate = int(seconds / played * double(left) + 0.5);
        line += ", about " + (estimate < 60 ? std::to_string(estimate) + " s" : std::to_string((estimate + 30) / 60) + " min") +
                " left";
    }
    // Returns to the line's start and clears it, so each call overwrites the last; run and
    // interrupt add the line end.
    std::cout << "\r\033[K" << line << std::flush;
}

// All games are signalled before the first wait, so they wind up side by side. The work folders go
// only once every child is gone, as a living one could still write there. No row is collected
// here.
int Match::interrupt() {
    for (const auto& [pid, game] : running) kill(pid, SIGTERM);
    for (const auto& [pid, game] : running) waitpid(pid, nullptr, 0);
    const size_t discarded = running.size();
    running.clear();
    removeTree(folder.playing());
    if (terminal) std::cout << std::endl;
    complain("interrupted: of the games, " + std::to_string(discarded) + " in progress discarded, " +
             std::to_string(todo.size() + discarded) + " to play");
    // 128 plus 2, the number of SIGINT, as shells report it; SIGTERM and SIGHUP end here with the
    // same status.
    return 130;
}

int Match::run() {
    // The signals come only while the match waits, so none is missed between
    // a look and the wait.
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaddset(&blocked, s);
    sigprocmask(SIG_BLOCK, &blocked, &unblocked);
    for (int s : {SIGINT, SIGTERM, SIGHUP}) handle(s, onInterrupt);
    handle(SIGCHLD, onChild);
    if (!prepare()) return 1;
    // Games 1, 3, 5 become 5, 3, 1, and taking from the back starts the lowest first.
    std::reverse(todo.begin(), todo.end());
    if (terminal) progress();
    while (!todo.empty() || !running.empty()) {
        while (!interrupted && !todo.empty() && running.size() < size_t(plan.jobs)) {
            start(todo.back());
            todo.pop_back();
        }
        int status = 0;
        pid_t pid;
        bool reaped = false;
        // Loops until nothing is left to reap, because several children ending close together may
        // raise a single SIGCHLD.
        while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
            finish(pid, status);
            reaped = true;
        }
        // Looked at after the reaping, so games that were found ended are kept and only the rest
        // is discarded.
        if (interrupted) return interrupt();
        // Sleeps only if nothing was reaped, as a reaped game frees a place to fill. Without a
        // running game no SIGCHLD would come, for instance when every fork failed.
        if (!reaped && !running.empty()) sigsuspend(&unblocked);
    }
    removeTree(folder.playing());
    if (terminal) std::cout << std::endl;
    bool failed = false;
    // Judges the whole shard, including rows that earlier runs left.
    for (int game : plan.shardGames())
        if (auto row = rows.find(game); row == rows.end() || row->second.failed()) failed = true;
    return failed ? 1 : 0;
}

}  // namespace

int runMatch(const MatchPlan& plan) {
    ignoreBrokenPipes();
    return Match(plan).run();
}

// A folder without results or with other engines is left out and turns the status to 1, but the
// report over the rest is still printed. The first usable folder sets the engines that the others
// must match.
int reportMatch(const std::vector<std::string>& folders) {
    std::map<int, ResultRow> rows;
    std::string first, second;
    int status = 0;
    for (const std::string& path : folders) {
        const MatchFolder folder{path};
        const std::string identity = readFile(folder.identityFile());
        if (identity.empty() || access(folder.resultsFile().c_str(), R_OK) != 0) {
            complain(path + " holds no match results (match.txt and results.tsv)");
            status = 1;
            continue;
        }
        if (first.empty()) {
            first = identityValue(identity, "first");
            second = identityValue(identity, "second");
        } else if (identityValue(identity, "first") != first || identityValue(identity, "second") != second) {
            complain(path + " holds a match of other engines than " + folders.front() + "'s");
            status = 1;
            continue;
        }
        std::map<int, ResultRow> theirs;
        readRows(folder.resultsFile(), theirs);
        for (const auto& [game, row] : theirs) {
            if (rows.count(game)) complain("game " + std::to_string(game) + " is in more than one folder: " + path + "'s is taken");
            // For a game found twice the later folder's row wins; this warns but leaves the status
            // alone.
            rows[game] = row;
        }
    }
    std::cout << reportText(summarize(rows), first, second);
    return status;
}
