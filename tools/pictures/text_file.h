#pragma once
// Reading the generator's text sources whole.
#include <string>

namespace pictures {

// Throws std::runtime_error naming the path when it cannot be read.
std::string read_text_file(const std::string& path);

}  // namespace pictures
