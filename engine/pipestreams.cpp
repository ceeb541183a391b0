/*
 * Text collects in a 1024-byte buffer and goes to the descriptor when that fills or the stream is
 * flushed; both ways go through writeOut, whose failure becomes the stream's badbit.
 */
#include "engine/pipestreams.h"

#include <unistd.h>

#include <cerrno>

PipeReadEnd::~PipeReadEnd() { close(descriptor); }

// The base is built before the buffer member exists, so it starts with null; rdbuf then attaches
// the buffer and clears the badbit that null had set.
PipeWriteStream::PipeWriteStream(int fd) : std::ostream(nullptr), buffer(fd) { rdbuf(&buffer); }

PipeWriteStream::~PipeWriteStream() = default;

PipeWriteStream::Buffer::Buffer(int fd) : descriptor(fd) { setp(bytes, bytes + sizeof bytes); }

PipeWriteStream::Buffer::~Buffer() { ::close(descriptor); }

PipeWriteStream::Buffer::int_type PipeWriteStream::Buffer::overflow(int_type c) {
    if (!writeOut()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int PipeWriteStream::Buffer::sync() { return writeOut() ? 0 : -1; }

bool PipeWriteStream::Buffer::writeOut() {
    const char* next = pbase();
    bool ok = true;
    while (next < pptr()) {
        ssize_t n = ::write(descriptor, next, pptr() - next);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;  // the bytes are dropped: nobody will ever read them
            break;
        }
        next += n;
    }
    // Emptied after a failure too, so overflow has room for its character after a successful
    // write.
    setp(bytes, bytes + sizeof bytes);
    return ok;
}
