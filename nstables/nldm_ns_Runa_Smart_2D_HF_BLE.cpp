// The table of type 654: the table of type 398 with the barcode settings.
#include <span>

#include "nstables/nldm_namespace_tables.h"

namespace nldm {

namespace {

constexpr std::span<const NamespacePair> kRuna_Smart_2D_HF_BLELists[] = {kRuna_Smart_HF_BLEPairs, kBarcodePairs};

}  // namespace

constexpr NamespaceTableData kRuna_Smart_2D_HF_BLETable{kRuna_Smart_2D_HF_BLELists, {}};

}  // namespace nldm
