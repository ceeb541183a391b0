#include "app/programdir.h"

#include <unistd.h>

#include <climits>

#include "core/executable.h"

std::string directoryPart(const std::string& argv0) {
    std::string::size_type slash = argv0.rfind('/');
    return slash == std::string::npos ? std::string() : argv0.substr(0, slash);
}

void changeToProgramDirectory(const char* argv0) {
    std::string path = argv0 ? argv0 : "";
    if (path.find('/') == std::string::npos) {
        path = executablePath();
        if (path.empty()) return;  // keep the current directory
    }
    // "/prog" gives an empty directory part; chdir fails and the directory stays.
    if (chdir(directoryPart(path).c_str()) != 0) return;
}

std::string currentDirectory() {
    char path[PATH_MAX];
    return getcwd(path, sizeof path) ? std::string(path) : std::string();
}
