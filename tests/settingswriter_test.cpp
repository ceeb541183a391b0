/*
 * Checks how chosen settings are merged into the text of a settings file and how the result
 * reaches the disk. The merging is tested on plain strings, from a table of texts before and
 * after. The disk tests each get a temporary directory of their own, call writeSettings there and
 * compare the files it leaves with what they put in. They cover a plain replacement, a first file
 * made from shipped settings, a symbolic link, and targets that cannot be written or read.
 */
#include "settings/settingswriter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "settings/options.h"

namespace {

// One row of the table: original with changes applied must equal expected byte for byte, line
// endings included. The name is printed only when the row fails.
struct TextCase {
    const char* name;
    const char* original;
    std::vector<SettingsChange> changes;
    const char* expected;
};

TEST(SettingsWriter, ChangesOnlyTheKeysLastLines) {
    // Changed lines keep their place in the file, whatever order the changes come in: graphics is
    // given before controller below, yet controller stays first. Keys the file lacks are appended
    // in the order given. A key with no value still counts as a key line, so the bare "boardsize"
    // becomes "boardsize 9" while "boardsizes 7" stays.
    const TextCase cases[] = {
        {"keeps comments, blanks and other keys",
         "# mine\nboardsize 19\n\nwhite 1\n  # indented\ngraphics plain.vgf\n",
         {{"boardsize", "9"}},
         "# mine\nboardsize 9\n\nwhite 1\n  # indented\ngraphics plain.vgf\n"},
        {"replaces the last of two lines, the one that counts",
         "boardsize 13\nblack 0\nboardsize 19\n", {{"boardsize", "9"}}, "boardsize 13\nblack 0\nboardsize 9\n"},
        {"appends a key the file lacks", "black 0\n", {{"white", "2"}}, "black 0\nwhite 2\n"},
        {"a last line without its newline gets one", "black 0", {{"white", "2"}}, "black 0\nwhite 2\n"},
        {"an empty file", "", {{"boardsize", "9"}, {"black", "1"}}, "boardsize 9\nblack 1\n"},
        {"a key is the word before the first space, not a prefix",
         "boardsizes 7\nboardsize\n", {{"boardsize", "9"}}, "boardsizes 7\nboardsize 9\n"},
        {"a commented-out line is no key line", "#boardsize 13\n", {{"boardsize", "9"}}, "#boardsize 13\nboardsize 9\n"},
        {"several changes", "controller 1\ngraphics default.vgf\n",
         {{"graphics", "plain.vgf"}, {"controller", "2"}}, "controller 2\ngraphics plain.vgf\n"},
        {"no change keeps the text", "a b\r\nc d\n", {}, "a b\r\nc d\n"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(changedSettingsText(c.original, c.changes), c.expected) << c.name;
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/vorel-settings.XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Binary mode keeps the bytes as stored. A file that cannot be opened reads as an empty
    // string.
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // caller's next step. Earlier content is replaced.
    static void write(const std::string& file, const std::string& text) { std::ofstream(file) << text; }
    size_t entries() const {
        size_t n = 0;
        std::error_code error;  // a link loop is no regular file
        for (auto& e : std::filesystem::recursive_directory_iterator(dir)) n += e.is_regular_file(error) ? 1 : 0;
        return n;
    }

    std::string dir;
};

TEST_F(SettingsFile, ReplacesTheFileAndReadsBackAsChosen) {
    const std::string file = dir + "/settings";
    write(file, "# keep me\nboardsize 19\ncomputer1 gnugo-fast\n");
    // Narrower than the usual mode of a new file, so a replacement that did not carry the mode
    // over would normally show below.
    chmod(file.c_str(), 0600);
    std::string error;
    ASSERT_TRUE(writeSettings(file, "", {{"boardsize", "9"}}, error)) << error;
    EXPECT_EQ(read(file), "# keep me\nboardsize 9\ncomputer1 gnugo-fast\n");
    EXPECT_EQ(entries(), 1u) << "no temporary file is left";
    struct stat status;
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "the file keeps its permissions";
    Options options;
    options.loadFile(file);
    EXPECT_EQ(options.getBoardsize(), 9);
    EXPECT_EQ(options.getComputer(1), "gnugo-fast");
}

TEST_F(SettingsFile, ANewFileStartsFromTheSettingsReadAndMakesItsFolder) {
    // Neither config nor config/vorel exists yet, so writeSettings has to make both levels.
    const std::string shipped = dir + "/.Vorel", file = dir + "/config/vorel/settings";
    write(shipped, "boardsize 19\nwhite 1\n");
    std::string error;
    ASSERT_TRUE(writeSettings(file, shipped, {{"boardsize", "9"}}, error)) << error;
    EXPECT_EQ(read(file), "boardsize 9\nwhite 1\n");
    EXPECT_EQ(read(shipped), "boardsize 19\nwhite 1\n") << "the shipped settings are never written";
}

TEST_F(SettingsFile, ALinkStaysALinkToTheFileItNames) {
    const std::string real = dir + "/real", link = dir + "/settings";
    write(real, "black 0\n");
    std::filesystem::create_symlink(real, link);
    std::string error;
    ASSERT_TRUE(writeSettings(link, "", {{"black", "1"}}, error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read(real), "black 1\n");
}

TEST_F(SettingsFile, AFailedWriteLeavesTheFileAsItWas) {
    // A settings folder that is a file: nothing can be made in it.
    const std::string notAFolder = dir + "/vorel";
    write(notAFolder, "boardsize 19\n");
    std::string error;
    // The parent of this path is a regular file, which the system reports as ENOTDIR; the expected
    // message is that error's text.
    EXPECT_FALSE(writeSettings(notAFolder + "/settings", "", {{"boardsize", "9"}}, error));
    EXPECT_EQ(error, "Not a directory");
    EXPECT_EQ(read(notAFolder), "boardsize 19\n");
    EXPECT_EQ(entries(), 1u);
}

// A settings file that is there but cannot be read may hold the user's own
// lines: it is left alone, and the error says why, rather than being taken
// for no file and made anew from the shipped settings.
TEST_F(SettingsFile, AFileThatCannotBeReadIsLeftAsItIs) {
    const std::string shipped = dir + "/.Vorel";
    write(shipped, "boardsize 19\n");
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*make)(const std::string& file);
        bool needsNonRoot;  // permissions do not stop root
        const char* reason;
    };
    const Case cases[] = {
        {"write-only", [](const std::string& f) { write(f, "# mine\n"), chmod(f.c_str(), 0200); }, true,
         "Permission denied"},
        {"a link to itself", [](const std::string& f) { std::filesystem::create_symlink(f, f); }, false,
         "Too many levels of symbolic links"},
        {"a folder", [](const std::string& f) { std::filesystem::create_directory(f); }, false, "Is a directory"},
    };
    for (const Case& c : cases) {
        if (c.needsNonRoot && geteuid() == 0) continue;
        SCOPED_TRACE(c.name);
        const std::string file = dir + "/settings";
        std::filesystem::remove_all(file);
        c.make(file);
        // symlink_status looks at the entry itself; following the link to itself would throw.
        const auto before = std::filesystem::symlink_status(file).type();
        std::string error;
        EXPECT_FALSE(writeSettings(file, shipped, {{"boardsize", "9"}}, error));
        EXPECT_EQ(error, std::string("it cannot be read (") + c.reason + "), so it is left as it is");
        EXPECT_EQ(std::filesystem::symlink_status(file).type(), before);
        EXPECT_EQ(entries(), 1u) << "no temporary file is left";
        // All cases share one path, so a folder or link left here would get in the way of the
        // next.
        std::filesystem::remove_all(file);
    }
}

}  // namespace
