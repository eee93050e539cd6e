// Filling a namespace table from a generated list of pairs.
#include "nstables/nldm_namespace_fill.h"

#include <algorithm>
#include <cstring>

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

std::vector<NamespacePair> NamespaceTablePairs(const NamespaceTableData& data) {
    const auto byName = [](const char* a, const char* b) { return std::strcmp(a, b) < 0; };
    std::vector<NamespacePair> pairs;
    for (const auto& list : data.lists) {
        // Each list is in byte order of the names; the merge keeps the whole so.
        const auto middle = pairs.insert(pairs.end(), list.begin(), list.end());
        std::inplace_merge(pairs.begin(), middle, pairs.end(),
                           [&](const NamespacePair& a, const NamespacePair& b) { return byName(a.name, b.name); });
    }
    std::erase_if(pairs, [&](const NamespacePair& pair) {
        return std::binary_search(data.leftOut.begin(), data.leftOut.end(), pair.name, byName);
    });
    return pairs;
}

void InsertNamespacePairs(std::map<std::string, std::string>& table, const NamespaceTableData& data) {
    InsertNamespacePairs(table, NamespaceTablePairs(data));
}

void InsertNamespacePart(std::map<std::string, std::string>& table, const NamespaceTableData& data, int part) {
    InsertNamespacePart(table, NamespaceTablePairs(data), part);
}

}  // namespace nldm
