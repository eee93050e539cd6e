// Pictures of static picture controls, registered by their id: plain RGB
// pixels that the program makes itself; a renderer shows them, headless
// tests can look at them.
#pragma once

#include <cstdint>
#include <vector>

namespace nlui {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes, rows top down
};

// Registers (or replaces) the picture of id.
void RegisterPicture(int id, Picture picture);
// The picture of id, or null.
const Picture* FindPicture(int id);

}  // namespace nlui
