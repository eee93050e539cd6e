// The full report of a fully configured simulated reader, read by the reader
// module over TCP in the same process (host-protocol and port libraries), against an
// approved text file. The report goes unchanged into the update log, so the
// file is compared byte for byte, "\r\n" and "\n" as they are.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "platform/os/clock.h"
#include "reader/connection/nldm_arl_reader_module.h"
#include "reader/protocol/nldm_port.h"
#include "reader/report/nldm_report_reader_info.h"
#include "sim/port_peer.h"
#include "sim/sim_reader.h"

namespace {

constexpr char kHost[] = "report.test";
constexpr int kTcpPort = 10001;

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A VX ARL.W510 with a value in every section it has: two peripherals, LAN
// with both channels, WLAN with its IPv4 channel disabled, a Reader-ID.
nlsim::ReaderConfig FullW510() {
    nlsim::ReaderConfig c = nlsim::DefaultConfig(91);
    c.info[0x00] = {0x02, 0x04, 0x01, 0x5A, 91,   0x00, 0x05, 0x10, 0x00, 0x04, 0x00, 0, 0, 0x01, 0x00,
                    0x03, 0x07, 0x01, 0x02, 0x05, 0,    0,    0,    0,    0,    0,    0, 0, 0,    0};
    c.info[0x03] = {0x01, 0x02, 0x00, 0x07};
    c.info[0x04] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA};
    c.info[0x05] = {0x01, 0x03};
    c.info[0x10] = {0x20, 0x15, 0x00, 0x03, 0x12, 0x34, 0x07, 0x15, 0x00, 0x00, 0x00};
    c.info[0x12] = {0x03, 0x0F, 0x47, 0x02, 0x00, 0x00, 0x04, 0x00};
    c.info[0x15] = {0x03, 0x02, 0x02, 0x01};
    c.info[0x16] = {0x01, 0x00};
    c.info[0x40] = {0x00, 0x40, 0xFF, 0xFF, 0x0F, 0x00, 0x00, 0x00, 0xF0, 0x81};
    c.info[0x41] = {0x00, 0x40, 0xFF, 0x0F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01};
    c.info[0x50] = {0x23, 0x00, 0x0C, 0x29, 0x3A, 0x4B, 0x5C, 0x07};
    c.info[0x51] = {0x23, 192, 168,  10,   10,   0xFE, 0x80, 0,    0,    0,   0,
                    0,    0,   0x02, 0x0C, 0x29, 0xFF, 0xFE, 0x3A, 0x4B, 0x5C};
    c.info[0x52] = {0x23, 255, 255, 255, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    c.info[0x53] = {0x23, 192, 168, 10, 1, 0xFE, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01};
    c.info[0x54] = {0x0A, 0x00, 0x0C, 0x29, 0x3A, 0x4B, 0x5D};
    c.info[0x55] = {0x0A, 10, 1, 2, 3};
    c.info[0x56] = {0x0A, 255, 255, 0, 0};
    c.info[0x57] = {0x0A, 10, 1, 0, 1};
    c.info[0x60] = {0x04, 0x02, 0x01};
    c.info[0x80] = {0x00, 0xA1, 0xB2, 0xC3, 0x00, 0x00, 0x12, 0x34, 0x02, 0x04, 0x00, 0x3F, 0x80, 0x01};
    const std::string readerId = "DOCK-NORTH-07";
    c.info[0x81].assign(readerId.begin(), readerId.end());
    c.peripherals.resize(2);
    c.peripherals[0].type = 1;
    c.peripherals[0].address = 5;
    c.peripherals[1].type = 3;
    c.peripherals[1].address = 9;
    nlsim::RefreshPeripheralList(c);
    for (auto& [mode, bytes] : c.info) bytes.resize(30, 0);
    return c;
}

class ReportOnSim : public ::testing::Test {
protected:
    nlos::ScopedVirtualClock clock;
    std::unique_ptr<nlsim::SimReader> sim;
    std::unique_ptr<nlport::Attachment> attachment;
    std::unique_ptr<NLDM_ARLReaderModule> reader;

    void Connect(const nlsim::ReaderConfig& config) {
        sim = std::make_unique<nlsim::SimReader>(config);
        attachment = nlsim::AttachTcp(*sim, kHost, kTcpPort);
        ASSERT_TRUE(attachment);
        reader = std::make_unique<NLDM_ARLReaderModule>();
        ASSERT_EQ(reader->ConnectTCP(kHost, kTcpPort), 0);
    }

    void TearDown() override {
        if (reader) reader->DisConnect();
        reader.reset();
    }
};

TEST_F(ReportOnSim, FullReportMatchesTheApprovedText) {
    Connect(FullW510());
    ASSERT_NE(reader->ReadReaderInfo(NLDM_FRAME_STANDARD), nullptr);
    ASSERT_EQ(reader->GetReaderType(), 91u);

    std::string text;
    NldmArlReport_ReaderInfo report(reader.get());
    ASSERT_EQ(report.BuildReport(NLDM_RDINFO_ALL, text), 0);

    const std::filesystem::path approved =
        std::filesystem::path(NLDM_TEST_DATA_DIR) / "reader" / "report" / "w510_reader_info.approved.txt";
    const std::string expected = ReadFile(approved);
    if (text == expected) return;

    // Leave what the report wrote beside the test's temporary files, so that
    // it can be looked at and approved by copying it over the approved file.
    std::string folder = (std::filesystem::temp_directory_path() / "nldm_report_XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::filesystem::path received = std::filesystem::path(folder) / "w510_reader_info.received.txt";
    std::ofstream(received, std::ios::binary) << text;
    ADD_FAILURE() << "the report differs from " << approved << "; it is in " << received;
}

}  // namespace
