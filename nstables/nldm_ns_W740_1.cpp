// Generated data; do not edit by hand.
#include "nstables/nldm_namespace_fill.h"
#include "reader/nldm_arl_reader.h"

namespace {

// The pairs of this table are not generated yet.
constexpr std::span<const nldm::NamespacePair> kW740_1Pairs;

}  // namespace

void NLDM_ARLReader::InitNamespaceTable_W740_1() {
    m_namespaceTable.clear();
    InitNamespaceTable_W740_1_Part1();
    InitNamespaceTable_W740_1_Part2();
}

void NLDM_ARLReader::InitNamespaceTable_W740_1_Part1() {
    nldm::InsertNamespacePart(m_namespaceTable, kW740_1Pairs, 1);
}

void NLDM_ARLReader::InitNamespaceTable_W740_1_Part2() {
    nldm::InsertNamespacePart(m_namespaceTable, kW740_1Pairs, 2);
}
