#pragma once
// Reads text lines from a descriptor that it switches to non-blocking mode,
// through a buffer of its own: one read call takes whatever the pipe holds,
// and lines are handed out of the buffer without further system calls.

#include <chrono>
#include <string>
#include <string_view>

class LineReader {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t READ_SIZE = 4096;

    explicit LineReader(int fd);

    // The next complete line in the buffer, without its newline; false when
    // the buffer holds none. The view is valid until the next fill().
    bool nextLine(std::string_view& line);
    // Bytes of a line whose newline has not arrived yet are buffered.
    bool hasPartialLine() const { return start < buffer.size(); }
    // How many, once nextLine has handed out every complete line.
    size_t partialLineSize() const { return buffer.size() - start; }
    // Those bytes; valid until the next fill().
    std::string_view partialLine() const { return std::string_view(buffer).substr(start); }

    enum class Fill { Got, Nothing, Ended };
    // One read of whatever is ready (at most READ_SIZE bytes): Nothing when no byte is, Ended at the
    // end of input (or a read error), after which nothing more is read.
    Fill fill();
    bool ended() const { return atEnd; }

    // Blocks until bytes (or the end of input) can be read, or until the
    // deadline has passed, which gives false. Clock::time_point::max() waits
    // for ever.
    bool waitReadable(Clock::time_point deadline) const;

private:
    int fd;
    std::string buffer;
    size_t start = 0;    // first byte not handed out yet
    size_t scanned = 0;  // bytes before this hold no newline beyond 'start'
    bool atEnd = false;
};
