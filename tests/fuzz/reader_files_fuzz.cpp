// Fuzzes the readers of the reader configuration file and the reader profile
// file with arbitrary bytes as the file, and the memory-image reader with the
// same bytes as a document. None may crash, leak, read or write out of
// bounds or run without end; a configuration file that is refused leaves the
// reader's images as they were.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "datamodel/nldm_xml_reader_profile_file.h"
#include "datamodel/xml/nldm_xml_base.h"
#include "datamodel/xml/xml_text.h"
#include "reader/config/nldm_xml_reader_config_file.h"
#include "reader/nldm_arl_reader.h"

namespace {

// The reader type the corpus files are written for.
constexpr unsigned int kReaderType = 44;

const std::string& ScratchFile() {
    static const std::string path = [] {
        char pattern[] = "/tmp/reader_files_fuzz_XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) std::abort();
        close(fd);
        return std::string(pattern);
    }();
    return path;
}

std::vector<unsigned char> Image(NLDM_ARLReader& reader, int memId) {
    std::vector<unsigned char> image(9216);
    reader.GetData(0, image.data(), static_cast<int>(image.size()), memId);
    return image;
}

void ReadConfiguration(const char* path) {
    NLDM_ARLReader reader;
    reader.SetReaderType(kReaderType);
    const std::vector<unsigned char> eeprom = Image(reader, NLDM_MEM_READER_EEPROM_PARA);
    const std::vector<unsigned char> ram = Image(reader, NLDM_MEM_READER_RAM_PARA);
    NLDM_XMLReaderConfigFile file;
    if (reader.Serialize(&file, true, path) != 0 &&
        (Image(reader, NLDM_MEM_READER_EEPROM_PARA) != eeprom || Image(reader, NLDM_MEM_READER_RAM_PARA) != ram))
        std::abort();
}

void ReadProfile(const char* path) {
    NLDM_ARLReader reader;
    reader.SetReaderType(kReaderType);
    NLDM_XMLReaderProfileFile file;
    reader.Serialize(&file, true, path);
}

void ReadMemoryImages(const std::uint8_t* data, std::size_t size) {
    NLDM_ARLReader reader;
    NLDM_XMLBase doc;
    doc.SetDocumentText(nldm::Widen(std::string(reinterpret_cast<const char*>(data), size)));
    NLDM_XMLElement* root = doc.CreateElement(L"VEXA", true, false);
    doc.AddChild(nullptr, NLDM_XMLElementPtr(root));
    for (int memId :
         {NLDM_MEM_READER_EEPROM_PARA, NLDM_MEM_ACC_RAM_PARA, NLDM_MEM_TMP_PROTOCOL_DATA, NLDM_MEM_TRANSPONDER_SNR})
        reader.SerializeIn(memId, &doc, root);
    reader.SerializeProfileIn(&doc, root);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = ScratchFile();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);

    ReadConfiguration(path.c_str());
    ReadProfile(path.c_str());
    ReadMemoryImages(data, size);
    std::remove(path.c_str());
    return 0;
}
