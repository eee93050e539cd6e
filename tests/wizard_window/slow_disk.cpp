// A disk that is slow to open one file, for the window test: preloaded into
// the program (LD_PRELOAD), it lets every opening of the file whose name
// ends with $NLDM_SLOW_OPEN_NAME (by open or by fopen, as the toolkit opens
// its settings) take $NLDM_SLOW_OPEN_MS milliseconds more. What the program
// shows while it reads that file then stands long enough to be looked at,
// and what it shows after stands later, however fast the machine reads.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using OpenFunction = int (*)(const char*, int, ...);
using FopenFunction = FILE* (*)(const char*, const char*);

void WaitWhenSlow(const char* path) {
    const char* name = std::getenv("NLDM_SLOW_OPEN_NAME");
    const char* ms = std::getenv("NLDM_SLOW_OPEN_MS");
    if (!path || !name || !*name || !ms) return;
    const std::size_t pathLength = std::strlen(path), nameLength = std::strlen(name);
    if (pathLength < nameLength || std::strcmp(path + pathLength - nameLength, name) != 0) return;
    const long wait = std::strtol(ms, nullptr, 10);
    timespec left{wait / 1000, (wait % 1000) * 1000000L};
    while (nanosleep(&left, &left) != 0) {
    }
}

mode_t ModeOf(int flags, va_list arguments) {
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

}  // namespace

extern "C" int open(const char* path, int flags, ...) {
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeOf(flags, arguments);
    va_end(arguments);
    static const auto real = reinterpret_cast<OpenFunction>(dlsym(RTLD_NEXT, "open"));
    WaitWhenSlow(path);
    return real(path, flags, mode);
}

// The same function under its large-file name.
extern "C" int open64(const char* path, int flags, ...) __attribute__((alias("open")));

extern "C" FILE* fopen(const char* path, const char* mode) {
    static const auto real = reinterpret_cast<FopenFunction>(dlsym(RTLD_NEXT, "fopen"));
    WaitWhenSlow(path);
    return real(path, mode);
}

extern "C" FILE* fopen64(const char* path, const char* mode) __attribute__((alias("fopen")));
