#pragma once
// Every picture the art folder describes: art/<folder>/<name>.txt makes
// <folder>/<name>.png.
#include <string>
#include <vector>

#include "pictures/font.h"
#include "pictures/image.h"

namespace pictures {

struct named_picture {
    std::string name;  // the catalogue name, e.g. "dispara/nave.png"
    image picture;
};

// In name order; throws std::runtime_error on the first bad source.
std::vector<named_picture> build_all(const std::string& art_folder, const font& letters);

}  // namespace pictures
