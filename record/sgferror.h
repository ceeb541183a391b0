#pragma once
// What is wrong with a game record, and how large one may be.

#include <cstddef>
#include <stdexcept>

// One line, e.g. "byte 41: a move off the board (B[zz])".
struct SgfError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Records longer than this are no game of Go.
constexpr std::size_t MAX_SGF_SIZE = 16 << 20;
