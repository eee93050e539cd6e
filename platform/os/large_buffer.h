// Buffers of many megabytes (the text of a firmware file, its images) that
// are filled right after they are allocated. The first touch of every 4 KiB
// page costs a page fault, and in a virtual machine that fault can cost more
// than all the work later done on the page; a buffer backed by the kernel's
// transparent huge pages takes one fault per 2 MiB instead.
#pragma once

#include <cstddef>

namespace nlos {

// Asks the kernel to back the whole huge pages that lie inside
// [data, data + size) with huge pages. Nothing happens for a smaller range
// or where the kernel does not offer them; the memory's contents stay.
void AdviseLargePages(void* data, std::size_t size);

// Makes room for count elements in a vector or string (reserve) and gives
// the room that advice, before anything is written to it.
template <typename Container>
void ReserveLarge(Container& container, std::size_t count) {
    if (count > container.capacity()) container.reserve(count);
    AdviseLargePages(container.data(), container.capacity() * sizeof(*container.data()));
}

}  // namespace nlos
