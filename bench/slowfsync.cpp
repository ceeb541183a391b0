// Preloaded (LD_PRELOAD) into a program, makes every fsync and fdatasync
// take VOREL_FSYNC_MS milliseconds (default 50) longer, as on a slow disk,
// before doing the real one.
#include <dlfcn.h>
#include <time.h>

#include <cstdlib>

namespace {

void slowDisk() {
    const char* ms = std::getenv("VOREL_FSYNC_MS");
    const long delay = ms ? std::atol(ms) : 50;
    timespec t{delay / 1000, (delay % 1000) * 1000000};
    while (nanosleep(&t, &t) != 0) {
    }
}

template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static const auto next = real<int (*)(int)>("fsync");
    slowDisk();
    return next(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto next = real<int (*)(int)>("fdatasync");
    slowDisk();
    return next(fd);
}
