#pragma once
// Uniform integers in an inclusive range from a reseedable generator.
#include <cstdint>

namespace platform {

class random {
public:
    void seed(std::uint32_t value);
    int between(int low, int high);  // both included, in either order

private:
    std::uint32_t next();

    std::uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace platform
