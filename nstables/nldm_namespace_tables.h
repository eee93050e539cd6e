// The namespace tables of the reader types as constant data, each defined in
// the source of its table in this folder: an array of pairs in byte order of
// the names, or, where types share pairs, a NamespaceTableData made of the
// arrays of other tables.
#pragma once

#include "nstables/nldm_namespace_fill.h"

namespace nldm {

extern const NamespacePair kARL_ANT_W6_19_K1Pairs[111];
extern const NamespacePair kARL_ANT_W6_19_K2Pairs[111];
extern const NamespacePair kARL_E30Pairs[113];
extern const NamespacePair kARL_E72Pairs[139];
extern const NamespacePair kARL_E82Pairs[170];
extern const NamespacePair kARL_H21Pairs[96];
extern const NamespacePair kARL_H23Pairs[110];
extern const NamespacePair kARL_H40Pairs[123];
extern const NamespacePair kARL_P30Pairs[62];
extern const NamespacePair kARL_W410Pairs[181];
extern const NamespacePair kARL_W510Pairs[238];
extern const NamespacePair kARL_W620_1Pairs[316];
extern const NamespacePair kARL_W620_2Pairs[273];
extern const NamespacePair kARL_W930Pairs[309];
extern const NamespacePair kGWS35Pairs[185];
extern const NamespacePair kGWS_X52Pairs[151];
extern const NamespacePair kGWS_X61Pairs[139];
// The Palmo compact's pairs but the barcode settings, which kBarcodePairs
// holds for it and the Runa Smart 2D-HF-BLE.
extern const NamespacePair kPalmo_compactPairs[93];
extern const NamespacePair kBarcodePairs[120];
extern const NamespacePair kPalmo_compact_vKPairs[112];
extern const NamespacePair kRuna_Smart_HF_BLEPairs[33];
extern const NamespacePair kSFD17Pairs[48];
extern const NamespacePair kSFD17xPairs[137];
extern const NamespacePair kSFD26Pairs[103];
extern const NamespacePair kSFD28Pairs[101];
extern const NamespacePair kSFD29Pairs[42];
extern const NamespacePair kSFD31Pairs[61];
extern const NamespacePair kSFD38Pairs[40];
extern const NamespacePair kSFD81Pairs[12];
extern const NamespacePair kSFD83Pairs[147];
extern const NamespacePair kSFD_P30Pairs[80];
extern const NamespacePair kW350n_K3Pairs[133];
extern const NamespacePair kW350n_PoEPairs[175];
extern const NamespacePair kW740_1Pairs[207];

// Tables made of the arrays above.
extern const NamespaceTableData kARL_H22Table;
extern const NamespaceTableData kOEM1Table;
extern const NamespaceTableData kPalmo_compactTable;
extern const NamespaceTableData kRuna_Smart_2D_HF_BLETable;
extern const NamespaceTableData kSFD35Table;

}  // namespace nldm
