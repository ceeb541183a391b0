#pragma once
// Helpers for the tests that run engines: scratch directories, wrapper scripts
// for the scripted engine, and files to read back.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// GNU Go at a fast level, through the wrapper the program ships.
inline const std::string GNUGO_FAST = VOREL_SOURCE_DIR "/engines/gnugo-fast";

// A scratch directory, removed with everything in it at the end of the test.
struct TempDir {
    std::string path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vorel-test-XXXXXX").string();
        path = mkdtemp(pattern.data()) ? pattern : "";
        EXPECT_NE(path, "");
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

// Changes the working directory for the life of the object.
struct WorkingDirectory {
    std::filesystem::path previous = std::filesystem::current_path();
    explicit WorkingDirectory(const std::string& dir) { std::filesystem::current_path(dir); }
    ~WorkingDirectory() { std::filesystem::current_path(previous); }
};

// Sets (or, given nullptr, unsets) an environment variable for the life of
// the object, e.g. XDG_CONFIG_HOME, so that no user's own settings reach a test.
struct EnvironmentVariable {
    std::string name;
    bool wasSet;
    std::string previous;
    EnvironmentVariable(const std::string& variable, const char* value)
        : name(variable), wasSet(std::getenv(variable.c_str()) != nullptr),
          previous(wasSet ? std::getenv(variable.c_str()) : "") {
        if (value) setenv(name.c_str(), value, 1);
        else unsetenv(name.c_str());
    }
    ~EnvironmentVariable() {
        if (wasSet) setenv(name.c_str(), previous.c_str(), 1);
        else unsetenv(name.c_str());
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;
};

inline void writeFile(const std::string& path, const std::string& text, mode_t mode = 0644) {
    std::ofstream(path, std::ios::binary) << text;
    chmod(path.c_str(), mode);
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// An engine program: a wrapper that runs the scripted engine with 'script'
// (see tests/engines/scripted_engine.cpp), which logs every command it gets
// to <dir>/<name>.log. Returns the wrapper's path.
inline std::string scriptedEngine(const TempDir& dir, const std::string& name, const std::string& script = "") {
    std::string base = dir.path + "/" + name;
    writeFile(base + ".script", "log " + base + ".log\n" + script);
    writeFile(base, "#!/bin/sh\nexec '" VOREL_SCRIPTED_ENGINE "' --script '" + base + ".script'\n", 0755);
    return base;
}

// The command lines an engine made by scriptedEngine() has received so far.
inline std::vector<std::string> received(const TempDir& dir, const std::string& name) {
    std::vector<std::string> all = lines(readFile(dir.path + "/" + name + ".log"));
    if (!all.empty()) all.erase(all.begin());  // "pid N"
    return all;
}

inline pid_t loggedPid(const TempDir& dir, const std::string& name) {
    std::vector<std::string> all = lines(readFile(dir.path + "/" + name + ".log"));
    return all.empty() ? 0 : std::atoi(all[0].c_str() + 4);
}
