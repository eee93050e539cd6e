// Filling a namespace table from a generated list of pairs.
//
// Each fill operation of the reader object (one source per table in this
// folder) holds its pairs as a static array of text literals in byte order of
// the names and puts them in through these two functions. A table of more
// than kNamespacePartSize pairs goes in part by part: part 1 takes pairs 1 to
// 150, part 2 the next 150 (or the rest), part 3 the rest.
#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <string>

namespace nldm {

// One entry of a table: parameter name and access constant.
struct NamespacePair {
    const char* name;
    const char* constant;
};

// Pairs per part operation.
inline constexpr std::size_t kNamespacePartSize = 150;

// Inserts the pairs in order; a name the table holds already keeps its value.
// Entries inserted before an allocation failure stay in the table.
void InsertNamespacePairs(std::map<std::string, std::string>& table, std::span<const NamespacePair> pairs);

// Inserts part number part (from 1) of the pairs; a part past the end
// inserts nothing.
void InsertNamespacePart(std::map<std::string, std::string>& table, std::span<const NamespacePair> pairs, int part);

}  // namespace nldm
