#pragma once
// Where the running program's executable lies, for programs that keep their
// files beside it.

#include <string>

// The executable's absolute path (/proc/self/exe); "" when it cannot be told.
std::string executablePath();
