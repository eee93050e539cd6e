/*
 * Holds the copy-in constructor of NldmSectionData, the dispatcher that tries the controller
 * sections before the network sections, and Appendf. Appendf formats into a 256-byte stack buffer
 * and switches to a heap string only when the text is longer.
 */
#include "reader/report/nldm_report_sections.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "reader/report/nldm_report_text.h"

NldmSectionData::NldmSectionData(const unsigned char* bytes, int count) {
    // Out-of-range counts are pinned: -3 becomes 0 and 40 becomes 32, so operator[] never reads
    // past m_bytes.
    m_count = std::clamp(count, 0, kMaxBytes);
    // With null bytes, or a count of zero, the object keeps its zero-filled bytes and only the
    // count is set.
    if (bytes && m_count > 0) std::memcpy(m_bytes, bytes, static_cast<std::size_t>(m_count));
}

void NldmAppendReaderInfoSection(unsigned char mode, const NldmSectionData& data, const NldmReportFacts& facts,
                                 bool fromTemporaryMemory, std::string& out) {
    // The controller handler gets the first try; only a mode it does not claim reaches the network
    // handler, which writes nothing for a mode of neither kind.
    if (nldm::report::AppendControllerSection(mode, data, facts, out)) return;
    nldm::report::AppendNetworkSection(mode, data, facts, fromTemporaryMemory, out);
}

namespace nldm::report {

void Appendf(std::string& out, const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    // vsnprintf returns the full length the text needs, without the terminator, even when the
    // buffer cut it short.
    const int length = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    // An empty result or a formatting error appends nothing.
    if (length <= 0) return;
    if (static_cast<std::size_t>(length) < sizeof(buffer)) {
        out.append(buffer, static_cast<std::size_t>(length));
        return;
    }
    // For a 300-character result the length is 300, which is at least 256, so a 301-byte string
    // holds the text and its terminator, and 300 bytes are appended.
    std::string longer(static_cast<std::size_t>(length) + 1, '\0');
    // The first vsnprintf used up args, so the list must be restarted before formatting again.
    va_start(args, format);
    std::vsnprintf(longer.data(), longer.size(), format, args);
    va_end(args);
    out.append(longer.data(), static_cast<std::size_t>(length));
}

}  // namespace nldm::report
