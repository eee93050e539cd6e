// Filling a namespace table from a generated list of pairs.
//
// Each table (one source per table in this folder) is a constant array of
// text literals in byte order of the names, or a NamespaceTableData that
// builds it from the arrays of other tables; the reader object's fill
// operations put them in through these functions. A table of more than
// kNamespacePartSize pairs goes in part by part: part 1 takes pairs 1 to 150,
// part 2 the next 150 (or the rest), part 3 the rest.
#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace nldm {

// One entry of a table: parameter name and access constant.
struct NamespacePair {
    const char* name;
    const char* constant;
};

// A table made of the pairs of other tables: those of every list, merged in
// byte order of the names, less the names in leftOut (in byte order too).
// Where reader types share pairs, each pair is written once.
struct NamespaceTableData {
    std::span<const std::span<const NamespacePair>> lists;
    std::span<const char* const> leftOut;
};

// Pairs per part operation.
inline constexpr std::size_t kNamespacePartSize = 150;

// Inserts the pairs in order; a name the table holds already keeps its value.
// Entries inserted before an allocation failure stay in the table.
void InsertNamespacePairs(std::map<std::string, std::string>& table, std::span<const NamespacePair> pairs);

// Inserts part number part (from 1) of the pairs; a part past the end
// inserts nothing.
void InsertNamespacePart(std::map<std::string, std::string>& table, std::span<const NamespacePair> pairs, int part);

// The pairs of a made table in the order they go in.
std::vector<NamespacePair> NamespaceTablePairs(const NamespaceTableData& data);

// As above, for a made table.
void InsertNamespacePairs(std::map<std::string, std::string>& table, const NamespaceTableData& data);
void InsertNamespacePart(std::map<std::string, std::string>& table, const NamespaceTableData& data, int part);

}  // namespace nldm
