#pragma once
// The fixed rotation of microgame kinds.
#include <memory>

#include "shell/globals.h"

class tjuego;

using crea_function = std::shared_ptr<tjuego> (*)(picture_table imgs, int x, int y);

struct kind_row {
    crea_function crea;
    picture_table imgs;
};

// The row that makes kind number siguiente, 1 to 10.
const kind_row& kind_for(int siguiente);

// Makes what the kinds keep between microgames, as start-up wants it
// before the first one: the bubbles' start tables, three zeros each.
void prepare_kinds();
