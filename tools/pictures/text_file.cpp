/*
 * Reads a whole file into a string in binary mode, so line endings are left unchanged, and throws
 * with the path if it cannot be opened.
 */
#include "pictures/text_file.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace pictures {

std::string read_text_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace pictures
