// The application against the simulated reader in the same process, on the
// virtual clock, in a working directory of its own (where the update logs
// go).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/os/clock.h"
#include "sim/port_peer.h"
#include "sim/sim_reader.h"
#include "tests/app/app_support.h"

// An address of the documentation range: the command line takes only
// addresses, and nothing answers there but the simulator attached to it.
constexpr char kHost[] = "192.0.2.10";
constexpr int kTcpPort = 10001;
constexpr int kSerialPort = 3;

class AppOnSim : public ::testing::Test {
protected:
    ScopedWorkDir workDir;
    nlos::ScopedVirtualClock clock;
    std::unique_ptr<nlsim::SimReader> sim;
    std::unique_ptr<nlport::Attachment> attachment;

    // The reader behind 192.0.2.10:10001, serial port 3 or its USB id.
    void Attach(const nlsim::ReaderConfig& config, nlsim::PortKind kind);
    void Detach();

    struct Outcome {
        bool completed = false;
        int exitCode = 0;
        std::string out;  // the console output after the banner
    };
    // One run of the application with args, input fed to its console.
    static Outcome Run(const std::vector<std::string>& args, const std::string& input = "\n");
    // The text of a file in the working directory.
    std::string FileText(const std::string& name) const;
};
