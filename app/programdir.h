#pragma once
// Finding the program's own directory, where its settings, theme and font live.

#include <string>

// The directory part of argv[0]: everything before its last '/'. Empty when
// argv[0] holds no '/' or only a leading one.
std::string directoryPart(const std::string& argv0);

// Changes the working directory to the program's own directory. A program
// started through PATH has no '/' in argv[0]; its directory is then taken
// from /proc/self/exe.
void changeToProgramDirectory(const char* argv0);

// The working directory, or the empty string when it cannot be told (it has
// been removed, or its path is too long).
std::string currentDirectory();
