// Reads arbitrary bytes as an in-house XML document file (file checks, the
// read, the probe) and searches it with every finder, then writes the
// elements found and searches the written text again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "datamodel/xml/nldm_xml_base.h"
#include "datamodel/xml/xml_text.h"
#include "datamodel/xml_framework/nldm_xml_parser.h"

namespace {

// Finder calls per input, so that one input cannot run for long.
constexpr int kMaxSearches = 64;
// Names of the text used as search names besides the fixed ones.
constexpr std::size_t kNamesFromText = 4;

// Creates one temporary file per process with mkstemp and closes it; later inputs only rewrite
// that path. The path is held in a static so the capture-less atexit lambda can reach it and
// remove the file at exit.
const std::string& FilePath() {
    static const std::string path = [] {
        char pattern[] = "/tmp/xml_document_fuzz_XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) std::abort();
        close(fd);
        static std::string made = pattern;
        std::atexit([] { std::remove(made.c_str()); });
        return made;
    }();
    return path;
}

// Six fixed names, then at most four tag names from the text: the characters after each '<' up to
// a space, '>', '/', '<' or 31 characters. An empty name is skipped, so "</data>" adds nothing,
// while "<data id=1>" adds "data" a second time.
std::vector<std::wstring> SearchNames(const std::wstring& text) {
    std::vector<std::wstring> names = {L"VEXA", L"NOLT", L"file-header", L"controller", L"data", L"a"};
    for (std::size_t pos = text.find(L'<'); pos != std::wstring::npos && names.size() < 6 + kNamesFromText;
         pos = text.find(L'<', pos + 1)) {
        std::size_t end = pos + 1;
        while (end < text.size() && end - pos < 32 && text[end] != L' ' && text[end] != L'>' && text[end] != L'/' &&
               text[end] != L'<')
            ++end;
        if (end > pos + 1) names.push_back(text.substr(pos + 1, end - pos - 1));
    }
    return names;
}

// All finds for all names share one budget of kMaxSearches. If every find succeeds, one name costs
// 16 level finds, 3 window finds and 2 more, so 21. From 64 that leaves 43, then 22, then 1, and
// the fourth name stops the loop.
void Search(NLDM_XMLBase& xml, const std::vector<std::wstring>& names, std::uint8_t flags) {
    int budget = kMaxSearches;
    NLDM_XMLElement* root = nullptr;
    for (const std::wstring& name : names) {
        for (int level = 0; level < 4 && budget > 0; ++level) {
            for (int i = 0; i < 4 && budget-- > 0; ++i) {
                // The third argument comes from flag bit 0 only on each level's first call; the
                // later calls pass true.
                NLDM_XMLElement* found = xml.FindElement(name, level, i > 0 || (flags & 1));
                if (!found) break;
                std::string n, v;
                // The index runs to the attribute count itself, one past the last attribute.
                for (int a = 0; a <= static_cast<int>(found->attributes.size()); ++a) xml.GetAttribute(found, a, n, v);
                // The first element found becomes the parent-less root; every later one is added
                // beneath it.
                if (!root) {
                    root = found;
                    xml.AddChild(nullptr, NLDM_XMLElementPtr(root));
                } else {
                    xml.AddChild(root, NLDM_XMLElementPtr(found));
                }
            }
        }
        if (budget <= 0) break;
        const bool inWindow = flags & 2, setWindow = flags & 4;
        for (int i = 0; i < 3 && budget-- > 0; ++i)
            xml.DeleteElement(xml.FindElement(name, inWindow, setWindow, i > 0));
        budget -= 2;
        xml.DeleteElement(xml.FindElement(name, L"name", L"x", inWindow, setWindow));
        // Flag bits 4 to 7, taken modulo 3, pick a value from 0 to 2; bit 3 gives the last
        // argument.
        xml.DeleteElement(xml.FindElement(name, std::wstring(L"k"), static_cast<int>(flags >> 4) % 3, flags & 8));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = FilePath();
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        if (!file) return 0;
        if (size > 0) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    // The last byte is both document content and the search flags.
    const std::uint8_t flags = size > 0 ? data[size - 1] : 0;

    ProbeXmlFile(path.c_str(), "VEXA", "Reader Firmware Update File", 0x103);

    NLDM_XMLBase xml;
    if (xml.OpenDocument(path.c_str(), "r", false) != 0) return 0;
    xml.IsXmlDocument();
    xml.HasRootElement();
    xml.HasElement("controller");
    xml.ReadDocument();
    xml.CloseDocument();

    const std::vector<std::wstring> names = SearchNames(xml.DocumentText());
    Search(xml, names, flags);

    // What was found, written and searched again.
    std::wstring written;
    xml.GetDocumentText(written);
    NLDM_XMLBase again;
    again.SetDocumentText(written);
    // Inverting the flags runs the written text through the opposite setting of each flag bit.
    Search(again, names, static_cast<std::uint8_t>(flags ^ 0xFF));
    again.DeleteTree();
    return 0;
}
