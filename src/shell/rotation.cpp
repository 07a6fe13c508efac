#include "shell/rotation.h"

#include "microgames/caga.h"
#include "microgames/coge.h"
#include "microgames/conduce.h"
#include "microgames/copia.h"
#include "microgames/cruje.h"
#include "microgames/dispara.h"
#include "microgames/explota.h"
#include "microgames/gatoperrocerdo.h"
#include "microgames/invertido.h"
#include "microgames/mata.h"
#include "shell/tjuego.h"

namespace {

template <class kind>
std::shared_ptr<tjuego> make(picture_table imgs, int x, int y) {
    return kind::crea(imgs, x, y);
}

// One row per microgame kind: its number in the rotation (the value of
// tjuego::siguienteJuego that makes it), its crea and its picture table.
// The rotation counts 1 to 10 whatever rows exist; a number that has no row
// yet plays the first row's kind, so a new kind joins the rotation by adding
// its row here and nothing else.
const kind_row rows[] = {
    {1, make<tdispara>, img_dispara},
    {2, make<tcopia>, img_copia},
    {3, make<tconduce>, img_conduce},
    {4, make<tgatoperrocerdo>, img_gatoperrocerdo},
    {5, make<tcaga>, img_caga},
    {6, make<tmata>, img_mata},
    {7, make<tcruje>, img_cruje},
    {8, make<tinvertido>, img_invertido},
    {9, make<texplota>, img_explota},
    {10, make<tcoge>, img_coge},
};

}  // namespace

const kind_row& kind_for(int siguiente) {
    for (const auto& row : rows) {
        if (row.kind == siguiente) return row;
    }
    return rows[0];
}
