// Real sockets and ptys for the transport and program tests (real clock).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace simtest {

using Bytes = std::vector<std::uint8_t>;

int ConnectTcp(std::uint16_t port);        // -1 when refused
int ConnectUnix(const std::string& path);  // -1 when absent
int OpenPtySlave(const std::string& path, unsigned baud = 38400);
void SetPtyBaud(int fd, unsigned baud);
bool WriteAll(int fd, const Bytes& data);
// One advanced reply frame, or empty after timeoutMs.
Bytes ReadFrame(int fd, int timeoutMs);
// True when the peer closed the connection within timeoutMs.
bool PeerClosed(int fd, int timeoutMs);
bool PathExists(const std::string& path);
std::string TempDir();  // a fresh folder, removed by the caller's RemoveTree
void RemoveTree(const std::string& dir);
std::uint64_t NowMs();
void SleepRealMs(int ms);

}  // namespace simtest
