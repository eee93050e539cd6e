// Generated data; do not edit by hand.
#include "nstables/nldm_namespace_fill.h"
#include "reader/nldm_arl_reader.h"

namespace {

// The pairs of this table are not generated yet.
constexpr std::span<const nldm::NamespacePair> kARL_E82Pairs;

}  // namespace

void NLDM_ARLReader::InitNamespaceTable_ARL_E82() {
    m_namespaceTable.clear();
    InitNamespaceTable_ARL_E82_Part1();
    InitNamespaceTable_ARL_E82_Part2();
}

void NLDM_ARLReader::InitNamespaceTable_ARL_E82_Part1() {
    nldm::InsertNamespacePart(m_namespaceTable, kARL_E82Pairs, 1);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_E82_Part2() {
    nldm::InsertNamespacePart(m_namespaceTable, kARL_E82Pairs, 2);
}
