// Namespace-table fillers of the reader types. The parameter names and
// access constants of each reader type's configuration are not part of the
// data manager yet: until they are, every filler empties the table and
// leaves it empty, so a reader type with names has an empty table and every
// other type keeps the table it had.
#include "reader/nldm_arl_reader.h"

// Each filler is reached only through a Filled row's pointer in SetReaderType. The SFD_P30 filler
// serves the SFD.P30, SFD.20 and QDS.C1 rows.
void NLDM_ARLReader::InitNamespaceTable_SFD_P30() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_SFD17() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_SFD17x() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_SFD26() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_SFD28() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_SFD29() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_SFD31() { m_namespaceTable.clear(); }
// Because every filler empties the table, switching between two Filled types always ends with an
// empty table. Switching to an Unchanged type keeps whatever the previous type left.
void NLDM_ARLReader::InitNamespaceTable_SFD35() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_SFD38() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_SFD81() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_SFD83() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_GWS35() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_GWS_X61() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_GWS_X52() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_ARL_ANT_W6_19_K2() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_ARL_ANT_W6_19_K1() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_Runa_Smart_2D_HF_BLE() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_Runa_Smart_HF_BLE() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_Palmo_compact_vK() { m_namespaceTable.clear(); }
// Shared by the Palmo compact and Palmo compact gN rows. The vK variant has its own filler above.
void NLDM_ARLReader::InitNamespaceTable_Palmo_compact() { m_namespaceTable.clear(); }
// Shared by the E30, E65 and E64 rows, so these three types will always end with the same table.
void NLDM_ARLReader::InitNamespaceTable_ARL_E30() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_ARL_W510() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_ARL_W930() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_W350n_K3() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_W350n_PoE() { m_namespaceTable.clear(); }
// Shared by the P30 and P32 rows, even though their rows give different block counts (16 and 8).
void NLDM_ARLReader::InitNamespaceTable_ARL_P30() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_ARL_W410() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_ARL_W620_1() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_ARL_W620_2() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_W740_1() { m_namespaceTable.clear(); }
// Shared by the H21, H21-X, E71 and E71-X rows. A change here affects all four types.
void NLDM_ARLReader::InitNamespaceTable_ARL_H21() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_ARL_E72() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_ARL_E82() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_OEM1() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_ARL_H22() { m_namespaceTable.clear(); }
void NLDM_ARLReader::InitNamespaceTable_ARL_H40() { m_namespaceTable.clear(); }
// Like the others, only clears the table. Nothing is added back, so the H23 has no parameter names
// after SetReaderType.
void NLDM_ARLReader::InitNamespaceTable_ARL_H23() { m_namespaceTable.clear(); }
