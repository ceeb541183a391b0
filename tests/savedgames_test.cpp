// The list of saved games: the records folder's games, newest first, each
// told by its players, board size and result.

#include "game/savedgames.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include "enginetesting.h"

namespace {

void write(const std::string& file, const std::string& text, std::time_t written) {
    std::ofstream(file) << text;
    const timespec times[2] = {{written, 0}, {written, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST(SavedGames, NewestFirstWithPlayersSizeAndResult) {
    TempDir dir;
    const std::time_t day = 1'800'000'000;
    // Records as this program, a server and another program write them, a
    // broken one, and files that are no records.
    write(dir.path + "/2026-12-20-101500-19x19.sgf",
          "(;GM[1]FF[4]SZ[19]PB[Human]PW[GNU Go]RE[W+R];B[pd];W[dp])", day);
    write(dir.path + "/kgs-game.sgf", "(;FF[4]SZ[13]PW[Gennan]WR[8d]PB[Shusaku]BR[4d];B[dd])", day + 3600);
    write(dir.path + "/sabaki.sgf", "(;GM[1]SZ[9];B[ee])", day - 60);
    write(dir.path + "/cut.sgf", "(;GM[1]SZ[9];B[e", day + 7200);
    write(dir.path + "/notes.txt", "(;SZ[9])", day + 9000);
    std::filesystem::create_directory(dir.path + "/old.sgf");

    testing::internal::CaptureStderr();
    const std::vector<SavedGame> games = savedGames(dir.path);
    const std::string warnings = testing::internal::GetCapturedStderr();
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].file, dir.path + "/kgs-game.sgf");
    EXPECT_EQ(games[1].file, dir.path + "/2026-12-20-101500-19x19.sgf");
    EXPECT_EQ(games[2].file, dir.path + "/sabaki.sgf");
    EXPECT_EQ(games[0].players, "Shusaku 4d – Gennan 8d");
    EXPECT_EQ(games[0].size, 13);
    EXPECT_EQ(games[1].result, "W+R");
    // The one that cannot be read is named, once.
    EXPECT_NE(warnings.find("\"" + dir.path + "/cut.sgf\" is left out of the list"), std::string::npos) << warnings;
    EXPECT_EQ(warnings.find("notes"), std::string::npos);

    const std::string line = games[1].line();
    EXPECT_NE(line.find("  Human – GNU Go  19×19  W+R"), std::string::npos) << line;
    EXPECT_EQ(line.rfind("20", 0), 0u) << line;  // the date first
    const std::string unnamed = games[2].line(), tail = "  ?  9×9";  // no result: nothing after the size
    EXPECT_EQ(unnamed.substr(unnamed.size() - tail.size()), tail) << unnamed;
}

TEST(SavedGames, NoneWithoutAFolder) {
    EXPECT_TRUE(savedGames("").empty());
    EXPECT_TRUE(savedGames("/nonexistent/vorel/games").empty());
}

}  // namespace
