// Writes RGB pixels as a PNG file (stored, uncompressed deflate blocks: no
// library needed, and any viewer reads it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);
