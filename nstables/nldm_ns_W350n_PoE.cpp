// Generated data; do not edit by hand.
#include "nstables/nldm_namespace_fill.h"
#include "reader/nldm_arl_reader.h"

namespace {

// The pairs of this table are not generated yet.
constexpr std::span<const nldm::NamespacePair> kW350n_PoEPairs;

}  // namespace

void NLDM_ARLReader::InitNamespaceTable_W350n_PoE() {
    m_namespaceTable.clear();
    InitNamespaceTable_W350n_PoE_Part1();
    InitNamespaceTable_W350n_PoE_Part2();
}

void NLDM_ARLReader::InitNamespaceTable_W350n_PoE_Part1() {
    nldm::InsertNamespacePart(m_namespaceTable, kW350n_PoEPairs, 1);
}

void NLDM_ARLReader::InitNamespaceTable_W350n_PoE_Part2() {
    nldm::InsertNamespacePart(m_namespaceTable, kW350n_PoEPairs, 2);
}
