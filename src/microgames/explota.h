#pragma once
// Pop the named bubble.
#include <array>
#include <cstdint>

struct tburbuja {
    // The bubbles' start places are dealt into these; start-up makes them
    // three zeros each.
    static inline std::array<std::int32_t, 3> posx{};
    static inline std::array<std::int32_t, 3> posy{};
};
