#include "app/programdir.h"

#include <unistd.h>

#include <climits>

std::string directoryPart(const std::string& argv0) {
    std::string::size_type slash = argv0.rfind('/');
    return slash == std::string::npos ? std::string() : argv0.substr(0, slash);
}

void changeToProgramDirectory(const char* argv0) {
    std::string path = argv0 ? argv0 : "";
    if (path.find('/') == std::string::npos) {
        char exe[PATH_MAX];
        ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n <= 0) return;  // keep the current directory
        path.assign(exe, static_cast<size_t>(n));
    }
    // "/prog" gives an empty directory part; chdir fails and the directory stays.
    if (chdir(directoryPart(path).c_str()) != 0) return;
}

std::string currentDirectory() {
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? std::string(path) : std::string();
}
