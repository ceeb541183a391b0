/*
 * Drives a LineReader over a real pipe, with writer and reader in the same thread. fill() takes in
 * whatever bytes have arrived, and nextLine() then hands out the complete lines one at a time,
 * without the newline.
 */
#include "engine/linereader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

struct Pipe {
    int fds[2];
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe() {
        close(fds[0]);
        if (fds[1] >= 0) close(fds[1]);
    }
    void put(const std::string& text) { EXPECT_EQ(write(fds[1], text.data(), text.size()), ssize_t(text.size())); }
    void closeWriter() {
        close(fds[1]);
        // Marks the end as closed, so the destructor does not close the same descriptor number
        // twice.
        fds[1] = -1;
    }
};

TEST(LineReader, HandsOutCompleteLinesOnly) {
    Pipe p;
    LineReader reader(p.fds[0]);
    std::string_view line;
    // Nobody else could write here, so a fill() that blocked on an empty pipe would hang the test.
    EXPECT_EQ(reader.fill(), LineReader::Fill::Nothing);
    EXPECT_FALSE(reader.waitReadable(LineReader::Clock::now()));

    p.put("=1 D4\n\n=2 be");
    EXPECT_TRUE(reader.waitReadable(LineReader::Clock::time_point::max()));
    EXPECT_EQ(reader.fill(), LineReader::Fill::Got);
    ASSERT_TRUE(reader.nextLine(line));
    EXPECT_EQ(line, "=1 D4");
    ASSERT_TRUE(reader.nextLine(line));
    EXPECT_EQ(line, "");
    EXPECT_FALSE(reader.nextLine(line));
    EXPECT_TRUE(reader.hasPartialLine());

    p.put("gun\n");
    EXPECT_EQ(reader.fill(), LineReader::Fill::Got);
    ASSERT_TRUE(reader.nextLine(line));
    EXPECT_EQ(line, "=2 begun");
    EXPECT_FALSE(reader.hasPartialLine());
}

TEST(LineReader, EndOfInputAfterTheLastCompleteLine) {
    Pipe p;
    LineReader reader(p.fds[0]);
    p.put("=3 last\nunfinished");
    p.closeWriter();
    std::string_view line;
    EXPECT_EQ(reader.fill(), LineReader::Fill::Got);
    // The end shows only on the fill() after the data; the complete line is still handed out
    // afterwards, the unfinished one is not.
    EXPECT_EQ(reader.fill(), LineReader::Fill::Ended);
    EXPECT_TRUE(reader.ended());
    ASSERT_TRUE(reader.nextLine(line));
    EXPECT_EQ(line, "=3 last");
    EXPECT_FALSE(reader.nextLine(line));
    EXPECT_TRUE(reader.waitReadable(LineReader::Clock::time_point::max()));  // at once
    EXPECT_EQ(reader.fill(), LineReader::Fill::Ended);
}

}  // namespace
