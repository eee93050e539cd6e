// A function-unit library that reports a version below the program's
// minimum.
#include <cstdio>

extern "C" int NLFU_GetDLLVersion(char* version) {
    std::snprintf(version, 256, "%s", "02.01.09");
    return 0;
}
