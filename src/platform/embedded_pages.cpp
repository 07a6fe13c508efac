/*
 * Lets the kernel drop the pages of built-in data once read; only spans inside the embedded files'
 * range are accepted, and only whole pages are advised.
 */
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/embedded.h"

namespace platform {

namespace {

std::pair<std::uintptr_t, std::uintptr_t> built_in_bounds() {
    std::uintptr_t first = UINTPTR_MAX;
    std::uintptr_t last = 0;
    for (const embedded_file& f : embedded_files()) {
        const auto at = reinterpret_cast<std::uintptr_t>(f.bytes.data());
        first = std::min(first, at);
        last = std::max(last, at + f.bytes.size());
    }
    return {first, last};
}

}  // namespace

// The compressed sounds are most of the program image and are read once,
// at start-up.
void release_built_in(std::span<const std::uint8_t> data) {
    // Worked out once, on the first call.
    static const auto [first, last] = built_in_bounds();
    const auto start = reinterpret_cast<std::uintptr_t>(data.data());
    const std::uintptr_t end = start + data.size();
    if (data.empty() || start < first || end > last) return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // Start rounds up and end rounds down, so an edge page shared with other data is kept: with
    // 4096-byte pages, 5000 to 13000 advises 8192 to 12288 only.
    const std::uintptr_t from = (start + page - 1) / page * page;
    const std::uintptr_t to = end / page * page;
    // A span holding no whole page advises nothing.
    if (from < to) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

}  // namespace platform
