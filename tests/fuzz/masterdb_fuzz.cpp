// Fuzzes the reader master database with arbitrary bytes as its file, and
// the parameter-element reader with the same bytes as a document; neither
// may crash, leak or read out of bounds, and a failed read leaves the maps
// in a state that can be read again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "datamodel/masterdb/nlrd_master_database.h"
#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/nlrd_element_values.h"

namespace {

// The key the wizard would pass; its value does not matter here.
const unsigned char kKey[] = {'f', 'u', 'z', 'z', 'k', 'e', 'y', '!'};

const std::string& ScratchFile() {
    static const std::string path = [] {
        char pattern[] = "/tmp/masterdb_fuzz_XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) std::abort();
        close(fd);
        return std::string(pattern);
    }();
    return path;
}

void ReadDatabase(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(ScratchFile().c_str(), "wb");
    if (!file) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    NLRD_XmlParser_ReaderMasterDatabase db;
    db.SetChecksumStart(0x7C35);
    for (const char* vendor : {"", "ACME"}) {
        db.SerializeIn(ScratchFile().c_str(), vendor, "", kKey, sizeof kKey);
        for (const auto& [type, entry] : db.ReaderEntries())
            if (!entry || entry->typeNumber != type) std::abort();
    }
    std::remove(ScratchFile().c_str());
}

void ReadParameter(const std::uint8_t* data, std::size_t size) {
    NLRD_XmlParser_ReaderMasterDatabase doc;
    if (doc.Reader()->LoadFromString(nldm::Widen(std::string(reinterpret_cast<const char*>(data), size))) != 0) return;
    NLDM_XMLElement* root = doc.Reader()->FindElement(L"VEXA", 0, false);
    if (!root) return;
    NLDM_XMLElement* parameter = doc.Reader()->FindElement(L"parameter", 1, false);
    if (parameter) {
        NLRD_GuiControlRecord control;
        NLRD_ParameterRecord record;
        record.control = &control;
        doc.Reader()->ReadParameter(&record, parameter, 2);
        doc.Reader()->AddChild(root, NLDM_XMLElementPtr(parameter));
    }
    doc.Reader()->AddChild(nullptr, NLDM_XMLElementPtr(root));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadDatabase(data, size);
    ReadParameter(data, size);
    return 0;
}
