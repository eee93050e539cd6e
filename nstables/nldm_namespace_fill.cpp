// Filling a namespace table from a generated list of pairs.
#include "nstables/nldm_namespace_fill.h"

#include <algorithm>

namespace nldm {

void InsertNamespacePairs(std::map<std::string, std::string>& table, std::span<const NamespacePair> pairs) {
    for (const NamespacePair& pair : pairs) {
        // emplace leaves an entry that is there already as it is.
        table.emplace(pair.name, pair.constant);
    }
}

void InsertNamespacePart(std::map<std::string, std::string>& table, std::span<const NamespacePair> pairs, int part) {
    if (part < 1) return;
    const std::size_t first = static_cast<std::size_t>(part - 1) * kNamespacePartSize;
    if (first >= pairs.size()) return;
    InsertNamespacePairs(table, pairs.subspan(first, std::min(kNamespacePartSize, pairs.size() - first)));
}

}  // namespace nldm
