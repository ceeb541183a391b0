#pragma once
// The program's ends of an engine's two pipes.

#include <ostream>
#include <streambuf>

// The read end of the answer pipe. It only holds the descriptor: the GTP
// client reads it directly, through a buffer of its own.
class PipeReadEnd {
public:
    explicit PipeReadEnd(int fd) : descriptor(fd) {}
    ~PipeReadEnd();
    PipeReadEnd(const PipeReadEnd&) = delete;
    PipeReadEnd& operator=(const PipeReadEnd&) = delete;

    int fd() const { return descriptor; }

private:
    int descriptor;
};

// An output stream on the write end of the command pipe; text reaches the
// engine when the stream is flushed. A write that fails (the engine has ended:
// SIGPIPE is ignored, so the write reports EPIPE) sets the stream's badbit.
class PipeWriteStream : public std::ostream {
public:
    explicit PipeWriteStream(int fd);
    ~PipeWriteStream() override;

    // For a caller that writes without blocking, around the stream.
    int fd() const { return buffer.fd(); }

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(int fd);
        ~Buffer() override;
        int fd() const { return descriptor; }

    protected:
        int_type overflow(int_type c) override;
        int sync() override;

    private:
        bool writeOut();

        int descriptor;
        char bytes[1024];
    };

    Buffer buffer;
};
