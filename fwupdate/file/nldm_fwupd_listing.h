// The text pass of a firmware file read without its images: the file is read
// as lines, checked for its declaration, root, type, version and tool
// version, and every data element is left out (a long one-line image is
// passed over with one seek), so that a folder of files lists quickly. The
// kept lines are then parsed from memory.
#pragma once

#include <string>

// Counted lines a listed file may have. Every line read counts (empty and
// comment lines included, a data element once); a file with every controller
// code and every optional element stays well below it.
inline constexpr int kMaxListingLines = 1000;

struct ListingRules {
    std::string rootTag;         // "<VEXA>" or "<NOLT>" (or the caller's root)
    int minDocumentVersion = 0;  // major * 256 + minor
    bool checkToolVersion = false;
    int toolVersion = 0;  // newest min-tool-version this tool reads
};

// Reads the file at path and fills kept with the lines to parse. 0, or -121
// (null path), -129 (cannot open), -200 (no declaration, too many lines, a
// data body without end, a read error), -201 (no root line), -209 (document
// type), -207 (document version), -428 (tool version).
int FilterListingText(const char* path, const ListingRules& rules, std::string& kept);
