// The reader object's namespace-table fill operations: each walks the
// constant pairs of its table (nstables/) into the namespace table, or those
// of a table made of the arrays of other tables.
#include "nstables/nldm_namespace_fill.h"
#include "nstables/nldm_namespace_tables.h"
#include "reader/nldm_arl_reader.h"

// Loads the reader object's namespace table for one reader type at a time from constant arrays in
// nstables/. Each whole-table operation clears m_namespaceTable, inherited from the data
// container, and then either hands one array to InsertNamespacePairs or calls its own part
// operations in ascending part number. The part operations call InsertNamespacePart with the same
// array and a part number that selects the slice to insert. They never clear, so called on their
// own they add to whatever the table already holds. m_namespaceTable is the only state these
// operations touch, and none of them returns a result.
void NLDM_ARLReader::InitNamespaceTable_SFD_P30() {
    // Clearing first drops the pairs of the reader type loaded before. Without it, a switch of
    // reader type would leave the old type's names mixed in with the new ones.
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kSFD_P30Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_SFD17() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kSFD17Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_SFD17x() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kSFD17xPairs);
}

void NLDM_ARLReader::InitNamespaceTable_SFD26() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kSFD26Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_SFD28() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kSFD28Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_SFD29() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kSFD29Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_SFD31() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kSFD31Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_SFD35() {
    m_namespaceTable.clear();
    // kSFD35Table goes through the same whole-array helper as the Pairs arrays, in one call with
    // no parts.
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kSFD35Table);
}

void NLDM_ARLReader::InitNamespaceTable_SFD38() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kSFD38Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_SFD81() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kSFD81Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_SFD83() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kSFD83Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_GWS35() {
    // The clear is done here and not in the parts, so the parts can run back to back and add up to
    // one complete table.
    m_namespaceTable.clear();
    InitNamespaceTable_GWS35_Part1();
    InitNamespaceTable_GWS35_Part2();
}

void NLDM_ARLReader::InitNamespaceTable_GWS35_Part1() {
    // Part 1 of kGWS35Pairs. There is no clear, so calling this alone appends to the current
    // contents instead of replacing them.
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kGWS35Pairs, 1);
}

void NLDM_ARLReader::InitNamespaceTable_GWS35_Part2() {
    // Takes the slice of the same array that part number 2 selects in the helper. The full table
    // results only when part 1 has run after the clear.
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kGWS35Pairs, 2);
}

void NLDM_ARLReader::InitNamespaceTable_GWS_X61() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kGWS_X61Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_GWS_X52() {
    m_namespaceTable.clear();
    InitNamespaceTable_GWS_X52_Part1();
    InitNamespaceTable_GWS_X52_Part2();
}

void NLDM_ARLReader::InitNamespaceTable_GWS_X52_Part1() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kGWS_X52Pairs, 1);
}

void NLDM_ARLReader::InitNamespaceTable_GWS_X52_Part2() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kGWS_X52Pairs, 2);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_ANT_W6_19_K2() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kARL_ANT_W6_19_K2Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_ANT_W6_19_K1() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kARL_ANT_W6_19_K1Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_Runa_Smart_2D_HF_BLE() {
    m_namespaceTable.clear();
    // The Runa 2D array is named Table rather than Pairs, but it goes through the same part
    // helper, in two parts like the Pairs arrays.
    InitNamespaceTable_Runa_Smart_2D_HF_BLE_Part1();
    InitNamespaceTable_Runa_Smart_2D_HF_BLE_Part2();
}

void NLDM_ARLReader::InitNamespaceTable_Runa_Smart_2D_HF_BLE_Part1() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kRuna_Smart_2D_HF_BLETable, 1);
}

void NLDM_ARLReader::InitNamespaceTable_Runa_Smart_2D_HF_BLE_Part2() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kRuna_Smart_2D_HF_BLETable, 2);
}

void NLDM_ARLReader::InitNamespaceTable_Runa_Smart_HF_BLE() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kRuna_Smart_HF_BLEPairs);
}

void NLDM_ARLReader::InitNamespaceTable_Palmo_compact_vK() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kPalmo_compact_vKPairs);
}

void NLDM_ARLReader::InitNamespaceTable_Palmo_compact() {
    m_namespaceTable.clear();
    InitNamespaceTable_Palmo_compact_Part1();
    InitNamespaceTable_Palmo_compact_Part2();
}

void NLDM_ARLReader::InitNamespaceTable_Palmo_compact_Part1() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kPalmo_compactTable, 1);
}

void NLDM_ARLReader::InitNamespaceTable_Palmo_compact_Part2() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kPalmo_compactTable, 2);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_E30() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kARL_E30Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_W510() {
    m_namespaceTable.clear();
    InitNamespaceTable_ARL_W510_Part1();
    InitNamespaceTable_ARL_W510_Part2();
}

void NLDM_ARLReader::InitNamespaceTable_ARL_W510_Part1() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kARL_W510Pairs, 1);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_W510_Part2() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kARL_W510Pairs, 2);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_W930() {
    m_namespaceTable.clear();
    InitNamespaceTable_ARL_W930_Part1();
    InitNamespaceTable_ARL_W930_Part2();
    // W930 needs three parts, more than two part operations carry. All three must run after the
    // clear for the table to be complete.
    InitNamespaceTable_ARL_W930_Part3();
}

void NLDM_ARLReader::InitNamespaceTable_ARL_W930_Part1() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kARL_W930Pairs, 1);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_W930_Part2() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kARL_W930Pairs, 2);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_W930_Part3() {
    // The last slice of kARL_W930Pairs. Under the helper's part numbering it holds whatever the
    // first two parts left over.
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kARL_W930Pairs, 3);
}

void NLDM_ARLReader::InitNamespaceTable_W350n_K3() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kW350n_K3Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_W350n_PoE() {
    m_namespaceTable.clear();
    InitNamespaceTable_W350n_PoE_Part1();
    InitNamespaceTable_W350n_PoE_Part2();
}

void NLDM_ARLReader::InitNamespaceTable_W350n_PoE_Part1() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kW350n_PoEPairs, 1);
}

void NLDM_ARLReader::InitNamespaceTable_W350n_PoE_Part2() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kW350n_PoEPairs, 2);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_P30() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kARL_P30Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_W410() {
    m_namespaceTable.clear();
    InitNamespaceTable_ARL_W410_Part1();
    InitNamespaceTable_ARL_W410_Part2();
}

void NLDM_ARLReader::InitNamespaceTable_ARL_W410_Part1() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kARL_W410Pairs, 1);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_W410_Part2() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kARL_W410Pairs, 2);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_W620_1() {
    m_namespaceTable.clear();
    InitNamespaceTable_ARL_W620_1_Part1();
    InitNamespaceTable_ARL_W620_1_Part2();
    // The same three-part sequence as W930. Leaving out part 3 would give a table missing its last
    // slice with no error, since these operations report nothing.
    InitNamespaceTable_ARL_W620_1_Part3();
}

void NLDM_ARLReader::InitNamespaceTable_ARL_W620_1_Part1() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kARL_W620_1Pairs, 1);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_W620_1_Part2() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kARL_W620_1Pairs, 2);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_W620_1_Part3() {
    // The final part of kARL_W620_1Pairs. kARL_W620_2Pairs below uses its own array and needs only
    // two parts.
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kARL_W620_1Pairs, 3);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_W620_2() {
    m_namespaceTable.clear();
    InitNamespaceTable_ARL_W620_2_Part1();
    InitNamespaceTable_ARL_W620_2_Part2();
}

void NLDM_ARLReader::InitNamespaceTable_ARL_W620_2_Part1() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kARL_W620_2Pairs, 1);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_W620_2_Part2() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kARL_W620_2Pairs, 2);
}

void NLDM_ARLReader::InitNamespaceTable_W740_1() {
    m_namespaceTable.clear();
    InitNamespaceTable_W740_1_Part1();
    InitNamespaceTable_W740_1_Part2();
}

void NLDM_ARLReader::InitNamespaceTable_W740_1_Part1() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kW740_1Pairs, 1);
}

void NLDM_ARLReader::InitNamespaceTable_W740_1_Part2() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kW740_1Pairs, 2);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_H21() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kARL_H21Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_E72() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kARL_E72Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_E82() {
    m_namespaceTable.clear();
    InitNamespaceTable_ARL_E82_Part1();
    InitNamespaceTable_ARL_E82_Part2();
}

void NLDM_ARLReader::InitNamespaceTable_ARL_E82_Part1() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kARL_E82Pairs, 1);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_E82_Part2() {
    nldm::InsertNamespacePart(m_namespaceTable, nldm::kARL_E82Pairs, 2);
}

void NLDM_ARLReader::InitNamespaceTable_OEM1() {
    m_namespaceTable.clear();
    // kOEM1Table, like kARL_H22Table below, goes in through one whole-array call although it is
    // named as a table, so no part operations exist for it.
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kOEM1Table);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_H22() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kARL_H22Table);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_H40() {
    m_namespaceTable.clear();
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kARL_H40Pairs);
}

void NLDM_ARLReader::InitNamespaceTable_ARL_H23() {
    m_namespaceTable.clear();
    // Like every operation here it returns nothing, so a caller cannot tell from the call whether
    // any pairs went in. The table's contents have to be inspected.
    nldm::InsertNamespacePairs(m_namespaceTable, nldm::kARL_H23Pairs);
}
