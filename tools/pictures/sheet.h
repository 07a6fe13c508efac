#pragma once
// One picture showing every picture enlarged on a checkerboard, for looking
// over the art at a glance.
#include <vector>

#include "pictures/catalogue.h"

namespace pictures {

image contact_sheet(const std::vector<named_picture>& pictures);

}  // namespace pictures
