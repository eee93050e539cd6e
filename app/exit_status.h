// The process exit status of an exit code.
//
// The program's exit codes are 0, reader status bytes and negative error
// codes; a process hands on only their low byte (-109 becomes 147). A
// non-zero code whose low byte is 0 (-1024, -1280, -4096) would read as
// success, so it becomes 255 instead.
#pragma once

constexpr int kExitStatusOfFailureWithoutLowByte = 255;

constexpr int ExitStatus(int exitCode) {
    const int status = exitCode & 0xFF;
    return (exitCode != 0 && status == 0) ? kExitStatusOfFailureWithoutLowByte : status;
}
