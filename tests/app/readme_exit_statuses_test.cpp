// The README's table of exit statuses agrees with the program: each row's
// status is what ExitStatus makes of its code, the update's own codes have
// a text of the program's, and the codes a user meets most are listed.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/exit_status.h"
#include "app/vexa_fw_update_app.h"
#include "datamodel/base/nldm_errors.h"
#include "fwupdate/file/nldm_fwupd_base.h"
#include "fwupdate/file/nldm_fwupd_errors.h"
#include "platform/nlarl/errors.h"
#include "platform/nlcom.h"

namespace {

// A row "| status | code | meaning |": its code, and the codes its meaning
// names as "also code -NNN".
struct Row {
    long code = 0;
    std::vector<long> alsoCodes;
};

std::vector<long> AlsoCodes(const std::string& meaning) {
    static constexpr std::string_view kAlso = "also code -";
    std::vector<long> codes;
    for (std::size_t at = meaning.find(kAlso); at != std::string::npos; at = meaning.find(kAlso, at + 1))
        codes.push_back(std::strtol(meaning.c_str() + at + kAlso.size() - 1, nullptr, 10));
    return codes;
}

// Rows by status, from the rows that have both a status and a code.
std::map<int, Row> ReadmeRows() {
    const std::filesystem::path readme =
        std::filesystem::path(NLDM_TEST_DATA_DIR).parent_path().parent_path() / "README.md";
    std::ifstream in(readme);
    std::map<int, Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("| ", 0) != 0) continue;
        std::istringstream cells(line.substr(1));
        std::string status, code, meaning;
        if (!std::getline(cells, status, '|') || !std::getline(cells, code, '|')) continue;
        std::getline(cells, meaning);
        char* end = nullptr;
        const long s = std::strtol(status.c_str(), &end, 10);
        if (end == status.c_str() || code.find_first_of("0123456789") == std::string::npos) continue;
        EXPECT_EQ(rows.count(static_cast<int>(s)), 0u) << "a second row of status " << s;
        rows[static_cast<int>(s)] = Row{std::strtol(code.c_str(), nullptr, 0), AlsoCodes(meaning)};
    }
    return rows;
}

TEST(ReadmeExitStatuses, AgreeWithTheProgram) {
    const std::map<int, Row> rows = ReadmeRows();
    ASSERT_FALSE(rows.empty());
    for (const auto& [status, row] : rows) {
        SCOPED_TRACE(status);
        std::vector<long> codes = row.alsoCodes;
        codes.push_back(row.code);
        for (long code : codes) {
            EXPECT_EQ(ExitStatus(static_cast<int>(code)), status) << code;
            if (code <= NLDM_FWUPD_ERR_LAST && code >= NLDM_FWUPD_ERR_FIRST) {
                char text[NLDM_FWUPD_ERROR_TEXT_SIZE];
                EXPECT_EQ(NLDM_FwUpdBase::GetErrorText(text, static_cast<int>(code)), 0) << code;
            }
        }
    }
    // A serial port without a reader ends with one code in console mode and
    // another in silent mode; both are listed. So is the end of an RFC update
    // whose reader never comes back from its reset, one code for each kind
    // of port (serial, TCP/IP, USB), and a serial port that another run
    // holds. So are the codes of a firmware file that
    // cannot be read or taken, where their status is also that of a reader
    // (87, 55), so that a script can tell a bad file from a mute reader.
    for (int code : {0,
                     0x19,
                     kExitRefused,
                     kExitMalformed,
                     int(NLDM_FWUPD_ERR_UNSUPPORTED_CONTROLLER),
                     int(NLDM_FWUPD_ERR_FILE_NOT_SUPPORTED),
                     int(NLDM_FWUPD_ERR_PORT_TYPE),
                     int(NLDM_ERR_NO_READER_FOUND),
                     int(NLDM_ERR_NOT_CONNECTED),
                     int(NLDM_ERR_OPEN_FILE),
                     int(nlarl::kErrNoReply),
                     int(NLDM_ERR_NO_PORT_HANDLE),
                     int(nlarl::kErrPortNotOpen),
                     int(NLDM_ERR_XML_NOT_XML),
                     int(NLDM_ERR_XML_NO_ROOT),
                     int(NLDM_ERR_XML_ELEMENT_MISSING),
                     int(NLDM_ERR_XML_NOT_WELL_FORMED),
                     int(NLDM_ERR_XML_NO_CONTENT),
                     int(NLDM_ERR_STRING_LENGTH),
                     int(NLDM_FWUPD_ERR_CHECKSUM),
                     int(NLDM_ERR_CHECKSUM),
                     int(NLDM_FWUPD_ERR_MULTIPLE_BANKS),
                     NLCOM_ERR_PORT_IN_USE}) {
        SCOPED_TRACE(code);
        const auto row = rows.find(ExitStatus(code));
        ASSERT_NE(row, rows.end());
        const std::vector<long>& also = row->second.alsoCodes;
        EXPECT_TRUE(row->second.code == code || std::find(also.begin(), also.end(), code) != also.end());
    }
}

}  // namespace
