// Firmware update files for the tests, written by our own writer from a
// description in the test, and text edits that break them on purpose.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "fwupdate/file/nldm_fwupd_base.h"
#include "fwupdate/file/nldm_fwupd_checksum.h"
#include "fwupdate/file/nldm_fwupd_parser.h"
#include "tests/fwupdate/support/records_support.h"

namespace fwtest {

// A folder of its own under the temporary directory, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// What a file holds: version 1 (1.3) or 2 (2.0), the reader requirements and
// the controllers in file order.
struct FileDesc {
    int version = 2;
    NLDM_FwUpdFileInfo info;
    std::vector<NLDM_FwUpdItem> controllers;
    int minToolVersion = kUpdateToolVersion;
    bool crlf = true;  // else LF line ends
};

// A controller with a whole image (its CRC computed).
NLDM_FwUpdItem ImageItem(int code, const Bytes& image, const std::string& version = "01.02.03");
// A controller whose image comes in numbered partitions.
NLDM_FwUpdItem PartitionedItem(int code, const std::map<unsigned, Bytes>& partitions,
                               const std::string& version = "03.00.00");
// Reader requirements with the least a valid file of the version needs.
NLDM_FwUpdFileInfo MinimalInfo(int version, std::uint32_t readerType = 43);

// The model of desc in owner (items in file order).
void FillModel(const FileDesc& desc, NLDM_FwUpdBase& owner);

// The checksum key of the settings file.
const FirmwareFileKeys& Keys();

// The text of the file our writer makes of desc; the test fails when the
// writer refuses it.
std::string WriteFileText(const FileDesc& desc);
// Writes text into dir under name and returns the path.
std::string SaveFile(const TempDir& dir, const std::string& name, const std::string& text);
std::string ReadFileBytes(const std::string& path);

// Text edits on a written file; each fails the test when what it looks for
// is missing. Lines are located by a text they contain.
void RemoveLine(std::string& text, const std::string& containing);
void ReplaceFirst(std::string& text, const std::string& from, const std::string& to);
// Replaces the whole line (its line end kept) by replacement.
void ReplaceLine(std::string& text, const std::string& containing, const std::string& replacement);
void MoveLineBefore(std::string& text, const std::string& containing, const std::string& beforeContaining);
// Pads the prolog so that the root start tag begins at this byte offset
// modulo 128.
void PlaceRootAt(std::string& text, const std::string& rootTag, std::size_t offsetInPiece);
// Counted lines of a file as the listing pass counts them (one per line).
std::size_t LineCount(const std::string& text);

// Reads path into owner with a fresh parser of the file's version: full
// read (loadData) or listing; verify as given. Returns the result.
int ReadFile(NLDM_FwUpdBase& owner, const std::string& path, int version, bool loadData = true, bool verify = true);

// What a reader gets back of desc: the items as written, without the reader
// name. For comparing models after a round trip.
void ExpectModelEquals(const NLDM_FwUpdBase& read, const FileDesc& desc, bool withImages = true);

}  // namespace fwtest
