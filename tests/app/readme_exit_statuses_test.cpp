// The README's table of exit statuses agrees with the program: each row's
// status is what ExitStatus makes of its code, the update's own codes have
// a text of the program's, and the codes a user meets most are listed.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "app/exit_status.h"
#include "app/vexa_fw_update_app.h"
#include "datamodel/base/nldm_errors.h"
#include "fwupdate/file/nldm_fwupd_base.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "platform/nlarl/errors.h"
#include "platform/nlcom.h"

namespace {

// Code by status, from the rows "| status | code | meaning |" that have both.
std::map<int, long> ReadmeRows() {
    const std::filesystem::path readme =
        std::filesystem::path(NLDM_TEST_DATA_DIR).parent_path().parent_path() / "README.md";
    std::ifstream in(readme);
    std::map<int, long> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| ", 0) != 0) continue;
        std::istringstream cells(line.substr(1));
        std::string status, code;
        if (!std::getline(cells, status, '|') || !std::getline(cells, code, '|')) continue;
        char* end = nullptr;
        const long s = std::strtol(status.c_str(), &end, 10);
        if (end == status.c_str() || code.find_first_of("0123456789") == std::string::npos) continue;
        rows[static_cast<int>(s)] = std::strtol(code.c_str(), nullptr, 0);
    }
    return rows;
}

TEST(ReadmeExitStatuses, AgreeWithTheProgram) {
    const std::map<int, long> rows = ReadmeRows();
    ASSERT_FALSE(rows.empty());
    for (const auto& [status, code] : rows) {
        SCOPED_TRACE(status);
        EXPECT_EQ(ExitStatus(static_cast<int>(code)), status) << code;
        if (code <= NLDM_FWUPD_ERR_LAST && code >= NLDM_FWUPD_ERR_FIRST) {
            char text[NLDM_FWUPD_ERROR_TEXT_SIZE];
            EXPECT_EQ(NLDM_FwUpdBase::GetErrorText(text, static_cast<int>(code)), 0) << code;
        }
    }
    // A serial port without a reader ends with one code in console mode and
    // another in silent mode; both are listed. So is the end of an RFC update
    // whose reader never comes back from its reset, one code for each kind
    // of port (serial, TCP/IP, USB), and a serial port that another run holds.
    for (int code :
         {0, 0x19, kExitRefused, kExitMalformed, int(NLDM_FWUPD_ERR_UNSUPPORTED_CONTROLLER),
          int(NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED), int(NLDM_FWUPD_ERR_PORT_TYPE), int(NLDM_ERR_NO_READER_FOUND),
          int(NLDM_ERR_NOT_CONNECTED), int(NLDM_ERR_OPEN_FILE), int(nlarl::kErrNoReply), int(NLDM_ERR_NO_PORT_HANDLE),
          int(nlarl::kErrPortNotOpen), NLCOM_ERR_PORT_IN_USE}) {
        const auto row = rows.find(ExitStatus(code));
        ASSERT_NE(row, rows.end()) << code;
        EXPECT_EQ(row->second, code);
    }
}

}  // namespace
