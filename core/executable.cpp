/*
 * Asks the kernel, not argv, for the path.
 */
#include "core/executable.h"

#include <unistd.h>

#include <climits>

std::string executablePath() {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink writes no terminating null, so n sets the length.
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}
