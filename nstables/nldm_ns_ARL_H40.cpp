// Generated data; do not edit by hand.
#include "nstables/nldm_namespace_fill.h"
#include "reader/nldm_arl_reader.h"

namespace {

// The pairs of this table are not generated yet.
constexpr std::span<const nldm::NamespacePair> kARL_H40Pairs;

}  // namespace

void NLDM_ARLReader::InitNamespaceTable_ARL_H40() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, kARL_H40Pairs);
}
