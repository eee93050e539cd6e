// The namespace tables as data: each table's pairs in the order its fill
// operation puts them in, and the tables made of other tables' arrays.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "nstables/nldm_namespace_fill.h"
#include "nstables/nldm_namespace_tables.h"

namespace {

using Pairs = std::vector<nldm::NamespacePair>;

Pairs PairsOf(std::span<const nldm::NamespacePair> pairs) { return Pairs(pairs.begin(), pairs.end()); }
Pairs PairsOf(const nldm::NamespaceTableData& data) { return nldm::NamespaceTablePairs(data); }

// FNV-1a over "name<TAB>constant<LF>" of every pair in order.
std::uint64_t Digest(const Pairs& pairs) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const auto& pair : pairs) {
        const std::string line = std::string(pair.name) + '\t' + pair.constant + '\n';
        for (unsigned char c : line) hash = (hash ^ c) * 0x100000001b3u;
    }
    return hash;
}

// Every table's pairs, counted and in byte order of the names, with the
// digest of the list as the tables were first generated: a table made of
// other tables' arrays (less some names, or merged with shared pairs) must
// still give exactly that list.
TEST(NamespaceData, EveryTableGivesExactlyItsPairs) {
    const struct {
        const char* table;
        Pairs pairs;
        std::size_t count;
        std::uint64_t digest;
    } tables[] = {
        {"ARL_ANT_W6_19_K1", PairsOf(nldm::kARL_ANT_W6_19_K1Pairs), 111, 0x7d54ce068c28be06},
        {"ARL_ANT_W6_19_K2", PairsOf(nldm::kARL_ANT_W6_19_K2Pairs), 111, 0x8ecdb59885bfa57b},
        {"ARL_E30", PairsOf(nldm::kARL_E30Pairs), 113, 0x3d78be1745a7a0b8},
        {"ARL_E72", PairsOf(nldm::kARL_E72Pairs), 139, 0x510882c748e9665d},
        {"ARL_E82", PairsOf(nldm::kARL_E82Pairs), 170, 0x49c50eb3eb0d2773},
        {"ARL_H21", PairsOf(nldm::kARL_H21Pairs), 96, 0xec78666747133479},
        {"ARL_H22", PairsOf(nldm::kARL_H22Table), 96, 0x10fedfdfb8a37d1e},
        {"ARL_H23", PairsOf(nldm::kARL_H23Pairs), 110, 0xacc736c60c520f4b},
        {"ARL_H40", PairsOf(nldm::kARL_H40Pairs), 123, 0xeb74c8855279c8d7},
        {"ARL_P30", PairsOf(nldm::kARL_P30Pairs), 62, 0x8540a75bb26fd25c},
        {"ARL_W410", PairsOf(nldm::kARL_W410Pairs), 181, 0x42d720dc8d4277ea},
        {"ARL_W510", PairsOf(nldm::kARL_W510Pairs), 238, 0x2884bafe4b4e33a6},
        {"ARL_W620_1", PairsOf(nldm::kARL_W620_1Pairs), 316, 0xb95cb0de86cbb3be},
        {"ARL_W620_2", PairsOf(nldm::kARL_W620_2Pairs), 273, 0x1add64e977c8aa5b},
        {"ARL_W930", PairsOf(nldm::kARL_W930Pairs), 309, 0xfa9e3062ca3692f5},
        {"GWS35", PairsOf(nldm::kGWS35Pairs), 185, 0x4d7a7d58f3b479a8},
        {"GWS_X52", PairsOf(nldm::kGWS_X52Pairs), 151, 0x867d3c87b8785f14},
        {"GWS_X61", PairsOf(nldm::kGWS_X61Pairs), 139, 0xaba0970f78b7ab2c},
        {"OEM1", PairsOf(nldm::kOEM1Table), 142, 0xcd88abf5abc5ee57},
        {"Palmo_compact", PairsOf(nldm::kPalmo_compactTable), 213, 0xcfd254ccf4660b59},
        {"Palmo_compact_vK", PairsOf(nldm::kPalmo_compact_vKPairs), 112, 0xe69bf4a7eec0ddee},
        {"Runa_Smart_2D_HF_BLE", PairsOf(nldm::kRuna_Smart_2D_HF_BLETable), 153, 0xd7f3936f0cd65175},
        {"Runa_Smart_HF_BLE", PairsOf(nldm::kRuna_Smart_HF_BLEPairs), 33, 0xebb2d3b86dfd77dd},
        {"SFD17", PairsOf(nldm::kSFD17Pairs), 48, 0x7b96a99cbebd8dd9},
        {"SFD17x", PairsOf(nldm::kSFD17xPairs), 137, 0x4b6a17bf558d28f4},
        {"SFD26", PairsOf(nldm::kSFD26Pairs), 103, 0x9261158cd050ab86},
        {"SFD28", PairsOf(nldm::kSFD28Pairs), 101, 0x913b7e29d0371ce1},
        {"SFD29", PairsOf(nldm::kSFD29Pairs), 42, 0x3142fb3769f2f9b5},
        {"SFD31", PairsOf(nldm::kSFD31Pairs), 61, 0x95442d511594cdf3},
        {"SFD35", PairsOf(nldm::kSFD35Table), 104, 0x863ed01c34bbb1c4},
        {"SFD38", PairsOf(nldm::kSFD38Pairs), 40, 0x6f6ee9c8a221a646},
        {"SFD81", PairsOf(nldm::kSFD81Pairs), 12, 0x3efc945c6f08c163},
        {"SFD83", PairsOf(nldm::kSFD83Pairs), 147, 0x9eb2000c5d79b14d},
        {"SFD_P30", PairsOf(nldm::kSFD_P30Pairs), 80, 0xadaaeaf7264a51fb},
        {"W350n_K3", PairsOf(nldm::kW350n_K3Pairs), 133, 0x11d5802a1baa73e4},
        {"W350n_PoE", PairsOf(nldm::kW350n_PoEPairs), 175, 0xa179d76f39d15d8b},
        {"W740_1", PairsOf(nldm::kW740_1Pairs), 207, 0xbd0fbb81f48e87fe},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.table);
        EXPECT_EQ(t.pairs.size(), t.count);
        for (std::size_t i = 1; i < t.pairs.size(); ++i) {
            EXPECT_LT(std::strcmp(t.pairs[i - 1].name, t.pairs[i].name), 0) << t.pairs[i].name;
        }
        EXPECT_EQ(Digest(t.pairs), t.digest);
    }
}

// Lists merge by name, a left-out name goes, and the parts cut the merged
// list: two interleaved lists of 100 names less the first name give parts
// of 150 and 49 pairs.
TEST(NamespaceData, MadeTableMergesLeavesOutAndCuts) {
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i) names.push_back("Name.N" + std::to_string(1000 + i));
    Pairs even, odd;
    for (std::size_t i = 0; i < names.size(); ++i) {
        (i % 2 ? odd : even).push_back({names[i].c_str(), "03 03 00 00 01 00 00"});
    }
    const std::span<const nldm::NamespacePair> lists[] = {odd, even};
    const char* const leftOut[] = {"Name.N1000"};
    const nldm::NamespaceTableData data{lists, leftOut};

    const Pairs pairs = nldm::NamespaceTablePairs(data);
    ASSERT_EQ(pairs.size(), 199u);
    for (std::size_t i = 0; i < pairs.size(); ++i) EXPECT_EQ(pairs[i].name, names[i + 1]);

    std::map<std::string, std::string> table;
    nldm::InsertNamespacePart(table, data, 2);
    ASSERT_EQ(table.size(), 49u);
    EXPECT_EQ(table.begin()->first, "Name.N1151");
    nldm::InsertNamespacePart(table, data, 1);
    EXPECT_EQ(table.size(), 199u);
    EXPECT_EQ(table.count("Name.N1000"), 0u);
}

}  // namespace
