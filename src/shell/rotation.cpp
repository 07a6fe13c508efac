#include "shell/rotation.h"

#include <iterator>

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

// The rotation: row k - 1 makes kind k, the value of tjuego::siguienteJuego
// that asks for it, with the kind's crea and its picture table.
const kind_row rows[] = {
    {make<tdispara>, img_dispara},
    {make<tcopia>, img_copia},
    {make<tconduce>, img_conduce},
    {make<tgatoperrocerdo>, img_gatoperrocerdo},
    {make<tcaga>, img_caga},
    {make<tmata>, img_mata},
    {make<tcruje>, img_cruje},
    {make<tinvertido>, img_invertido},
    {make<texplota>, img_explota},
    {make<tcoge>, img_coge},
};
static_assert(std::size(rows) == tjuego::numeroJuegos);

}  // namespace

const kind_row& kind_for(int siguiente) { return rows[siguiente - 1]; }

void prepare_kinds() {
    tburbuja::posx = {0, 0, 0};
    tburbuja::posy = {0, 0, 0};
}
