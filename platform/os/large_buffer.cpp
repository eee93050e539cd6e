#include "platform/os/large_buffer.h"

#include <cstdint>
#include <sys/mman.h>

namespace nlos {
namespace {

// Size of a transparent huge page on the platforms the tool runs on.
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

}  // namespace

void AdviseLargePages(void* data, std::size_t size) {
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    if (!data || size < kHugePage) return;
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + size) & ~(kHugePage - 1);
    if (last <= first) return;
#ifdef MADV_HUGEPAGE
    // Only advice: a kernel without huge pages refuses it, and the buffer
    // works the same with small pages.
    madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

}  // namespace nlos
