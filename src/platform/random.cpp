#include "platform/random.h"

#include <utility>

// PCG32 (XSH RR): small, fast and the same sequence on every standard
// library, which std::uniform_int_distribution does not promise.
namespace platform {

namespace {
constexpr std::uint64_t multiplier = 6364136223846793005ULL;
constexpr std::uint64_t increment = 1442695040888963407ULL;
}  // namespace

std::uint32_t random::next() {
    const std::uint64_t old = state_;
    state_ = old * multiplier + increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

void random::seed(std::uint32_t value) {
    state_ = 0;
    next();
    state_ += value;
    next();
}

int random::between(int low, int high) {
    if (low > high) std::swap(low, high);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    if (span > 0xffffffffULL) return static_cast<int>(static_cast<std::int64_t>(low) + next());
    // Rejecting the few lowest draws makes every value equally likely.
    const auto range = static_cast<std::uint32_t>(span);
    const std::uint32_t threshold = (0u - range) % range;
    std::uint32_t draw = next();
    while (draw < threshold) draw = next();
    return static_cast<int>(static_cast<std::int64_t>(low) + draw % range);
}

}  // namespace platform
