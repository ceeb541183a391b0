// Where game records go, how they are named, and what a directory that
// cannot hold them costs.

#include "game/gamerecords.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "enginetesting.h"

namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

// Sets an environment variable (or unsets it, for null) for the life of the object.
struct Environment {
    std::string name;
    std::string previous;
    bool had;
    Environment(const char* n, const char* value) : name(n), had(std::getenv(n) != nullptr) {
        if (had) previous = std::getenv(n);
        if (value) setenv(n, value, 1);
        else unsetenv(n);
    }
    ~Environment() {
        if (had) setenv(name.c_str(), previous.c_str(), 1);
        else unsetenv(name.c_str());
    }
};

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(GameRecords, TheDirectoryTheSettingNames) {
    const struct {
        const char* setting;
        const char* xdg;
        const char* home;
        const char* directory;
    } cases[] = {
        {"off", "/data", "/home/u", ""},
        {"games", "/data", "/home/u", "games"},
        {"/srv/go", nullptr, nullptr, "/srv/go"},
        {"", "/data", "/home/u", "/data/vorel/games"},
        {"", nullptr, "/home/u", "/home/u/.local/share/vorel/games"},
        {"", "relative", "/home/u", "/home/u/.local/share/vorel/games"},  // the XDG rules ignore it
    };
    for (const auto& c : cases) {
        Environment xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        EXPECT_EQ(GameRecords::directoryFor(c.setting), c.directory) << c.setting << " " << (c.xdg ? c.xdg : "-");
    }
    Environment xdg("XDG_DATA_HOME", nullptr), home("HOME", nullptr);
    CaptureStderr();
    EXPECT_EQ(GameRecords::directoryFor(""), "");
    EXPECT_EQ(GetCapturedStderr(), "vorel: no home directory (HOME is not set): playing on without game records\n");
}

TEST(GameRecords, NamedByStartAndSizeMadeOnDemandReplacedWhole) {
    Environment tz("TZ", "UTC");
    tzset();
    TempDir dir;
    const std::string games = dir.path + "/deep/games";
    GameRecords records(games);
    const std::time_t start = 1797822902;  // 2026-12-21 03:15:02 UTC
    records.save("ignored: no game started");
    records.startGame(start, 19);
    EXPECT_FALSE(std::filesystem::exists(games));  // an empty game leaves nothing
    records.save("one");
    records.save("one two");
    EXPECT_EQ(records.currentFile(), games + "/2026-12-21-031502-19x19.sgf");
    EXPECT_EQ(readFile(records.currentFile()), "one two");
    records.discard();  // taken back to the start: no record, until a move comes again
    EXPECT_TRUE(filesIn(games).empty());
    records.save("one two");
    // Games started within one second, by this program or another, get a counter.
    records.startGame(start, 19);
    records.save("second");
    GameRecords other(games);
    other.startGame(start, 19);
    other.save("third");
    records.startGame(start, 9);
    records.save("small");
    EXPECT_EQ(filesIn(games), (std::vector<std::string>{"2026-12-21-031502-19x19-2.sgf", "2026-12-21-031502-19x19-3.sgf",
                                                        "2026-12-21-031502-19x19.sgf", "2026-12-21-031502-9x9.sgf"}));
    EXPECT_EQ(readFile(games + "/2026-12-21-031502-19x19.sgf"), "one two");
    EXPECT_EQ(readFile(games + "/2026-12-21-031502-19x19-3.sgf"), "third");
    unsetenv("TZ");
    tzset();
}

// A save that only adds before the record's closing parenthesis is written
// into the record in place (the same file); any other change replaces the
// record whole (a new file renamed over it). Either way it then holds the text.
TEST(GameRecords, AMoveAddedIsWrittenInPlaceAnyOtherChangeReplacesTheRecord) {
    const struct {
        const char* before;
        const char* after;
        bool inPlace;
    } cases[] = {
        {"(;FF[4]SZ[9];B[cc])\n", "(;FF[4]SZ[9];B[cc];W[gg])\n", true},
        {"(;FF[4]SZ[9];B[cc])\n", "(;FF[4]SZ[9];B[cc];W[gg]BL[12.5]\n)\n", true},  // a line break after the tenth
        {"(;FF[4](;B[cc])(;B[dd]))\n", "(;FF[4](;B[cc])(;B[dd];W[ee]))\n", true},   // a tree's last branch
        {"(;FF[4]SZ[9];B[cc];W[gg])\n", "(;FF[4]SZ[9];B[cc])\n", false},            // a take back
        {"(;FF[4]SZ[9];B[cc])\n", "(;FF[4]SZ[9]RE[B+R];B[cc])\n", false},           // the result, in the root
        {"(;FF[4]SZ[9];B[cc])\n", "(;FF[4]SZ[9];B[dd];W[gg])\n", false},            // another move before the end
        {"(;FF[4]SZ[9];B[cc])\n", "(;FF[4]SZ[9];B[cc];W[gg])", false},               // the end changed
        {"no parenthesis", "no parenthesis at all", false},
    };
    for (const auto& c : cases) {
        TempDir dir;
        GameRecords records(dir.path);
        records.startGame(1797822902, 9);
        records.save(c.before);
        struct stat before {};
        ASSERT_EQ(stat(records.currentFile().c_str(), &before), 0);
        records.save(c.after);
        struct stat after {};
        ASSERT_EQ(stat(records.currentFile().c_str(), &after), 0);
        EXPECT_EQ(readFile(records.currentFile()), c.after) << c.before << " then " << c.after;
        EXPECT_EQ(after.st_ino == before.st_ino, c.inPlace) << c.before << " then " << c.after;
        EXPECT_EQ(filesIn(dir.path).size(), 1u) << "a temporary file left";
        // After a whole save the record is open again for the next move.
        std::string more = c.after;
        const size_t end = more.rfind(')');
        more.insert(end == std::string::npos ? more.size() : end, ";B[aa]");
        records.save(more);
        EXPECT_EQ(readFile(records.currentFile()), more);
    }
}

TEST(GameRecords, ADirectoryThatCannotBeMadeWarnsOnceAndPlayGoesOn) {
    TempDir dir;
    writeFile(dir.path + "/file", "in the way");
    for (const std::string& games : {dir.path + "/file", dir.path + "/file/games"}) {
        GameRecords records(games);
        records.startGame(0, 9);
        CaptureStderr();
        records.save("a");
        records.save("a b");
        records.startGame(1, 9);
        records.save("c");
        std::string warnings = GetCapturedStderr();
        EXPECT_EQ(lines(warnings).size(), 1u) << warnings;
        EXPECT_EQ(warnings.rfind("vorel: cannot keep game records in \"" + games + "\": ", 0), 0u) << warnings;
        EXPECT_NE(warnings.find("; playing on without them"), std::string::npos) << warnings;
        EXPECT_EQ(records.currentFile(), "");
    }
    EXPECT_EQ(readFile(dir.path + "/file"), "in the way");
}

// Sets a file's modification time 'seconds' into the past.
void age(const std::string& path, long seconds) {
    const timespec past{std::time(nullptr) - seconds, 0};
    const timespec times[2] = {past, past};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// A crash in mid-save leaves a hidden temporary file; the next start removes
// it once it is old, unless another program still holds it open for writing.
TEST(GameRecords, LeftOverTemporariesAreRemovedAtStart) {
    TempDir dir;
    struct Leftover {
        std::string name;
        long ageSeconds;
        bool lockedByAWriter;
        bool removed;
    };
    const Leftover cases[] = {
        {".vorel-record-a1B2c3", 10 * 60, false, true},  // a crash's: old and unlocked
        {".vorel-record-d4E5f6", 10, false, false},      // young: perhaps being written
        {".vorel-record-g7H8i9", 10 * 60, true, false},  // a slow save in another program
        {"2026-12-21-031502-19x19.sgf", 10 * 60, false, false},
        {".vorel-recordless", 10 * 60, false, false},
    };
    std::vector<int> writers;
    for (const Leftover& c : cases) {
        const std::string path = dir.path + "/" + c.name;
        writeFile(path, "(;FF[4]");
        age(path, c.ageSeconds);
        if (!c.lockedByAWriter) continue;
        writers.push_back(open(path.c_str(), O_WRONLY | O_CLOEXEC));
        ASSERT_EQ(flock(writers.back(), LOCK_EX), 0);
    }
    std::filesystem::create_directory(dir.path + "/.vorel-record-folder");
    age(dir.path + "/.vorel-record-folder", 10 * 60);

    GameRecords records(dir.path);
    for (const Leftover& c : cases)
        EXPECT_EQ(std::filesystem::exists(dir.path + "/" + c.name), !c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(dir.path + "/.vorel-record-folder"));
    for (int fd : writers) close(fd);

    GameRecords none("");  // no records: nothing is looked at
    GameRecords notYetMade(dir.path + "/games");
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/games"));
}

}  // namespace
