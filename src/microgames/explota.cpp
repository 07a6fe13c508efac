#include "microgames/explota.h"

#include <cstdlib>

#include "shell/drawing.h"

namespace {

struct lugar {
    int x;
    int y;
};

constexpr lugar abajo_izquierda{30, 80};
constexpr lugar abajo_derecha{130, 80};
constexpr lugar arriba{80, 40};

// The places of the big, medium and small bubble for each deal. The nearest
// two are 50 units apart across, more than any two radii together, so no
// hit squares overlap at the start.
constexpr lugar repartos[3][3] = {
    {abajo_izquierda, abajo_derecha, arriba},
    {arriba, abajo_izquierda, abajo_derecha},
    {abajo_derecha, arriba, abajo_izquierda},
};

constexpr int radios[3] = {20, 15, 10};

// (vx, vy) for each direction drawn: up-left, down-right, up-right,
// down-left.
constexpr int direcciones[4][2] = {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}};

}  // namespace

int tburbuja::calculaposiciones() {
    const int r = host().dice.between(1, 3);
    for (std::size_t s = 0; s < 3; ++s) {
        posx[s] = repartos[r - 1][s].x;
        posy[s] = repartos[r - 1][s].y;
    }
    return 0;
}

tburbuja tburbuja::crea(picture_ref img, int s, int seleccion) {
    tburbuja b;
    b.x = posx[std::size_t(s)];
    b.y = posy[std::size_t(s)];
    const int d = host().dice.between(1, 4);
    b.vx = direcciones[d - 1][0];
    b.vy = direcciones[d - 1][1];
    b.radio = radios[s];
    b.img = std::move(img);
    b.seleccion = seleccion;
    return b;
}

// The square reaches a unit or two beyond the drawn ring on the medium
// bubble, and its corners lie outside every ring.
int tburbuja::clicado(int px, int py) {
    if (std::abs(px - x) <= radio && std::abs(py - y) <= radio) {
        host().audio.play(snd_pompa);
        return 1;
    }
    return 0;
}

// The turn is tested after the move, so the centre overshoots to 9 or 151
// across and 9 or 111 down for one frame.
int tburbuja::actualiza() {
    x += vx;
    y += vy;
    if (x < 10 || x > 150) vx = -vx;
    if (y < 10 || y > 110) vy = -vy;
    return 0;
}

std::shared_ptr<texplota> texplota::crea(picture_table imgs, int x, int y) {
    auto juego = std::make_shared<texplota>();
    juego->offsetx = float(x);
    juego->offsety = float(y);
    const int k = host().dice.between(1, 3);
    juego->texto = imgs[std::size_t(k + 3)];
    juego->fondo = imgs[0];
    tburbuja::calculaposiciones();
    for (int i = 0; i < 3; ++i) {
        juego->burbuja[std::size_t(i)] = tburbuja::crea(imgs[std::size_t(i + 1)], i, k == i + 1 ? 1 : 0);
    }
    return juego;
}

int texplota::actualiza() {
    pincha();
    free_latch();
    // The press above was judged where the bubbles were drawn last frame.
    for (auto& b : burbuja) b.actualiza();
    return 0;
}

// Every bubble under the pointer pops and gives its own verdict, so
// overlapping bubbles give two or three verdicts in one frame.
void texplota::pincha() {
    if (!take_press()) return;
    for (auto& b : burbuja) {
        if (b.clicado(mx(), my()) == 1) {
            fin = 1;
            if (b.seleccion == 1) tjuego::bien();
            else tjuego::mal();
        }
    }
}

int texplota::renderiza() {
    auto& screen = host().screen();
    screen.set_clear_colour(240, 221, 168);
    screen.clear();
    screen.set_scale(4, 4);
    screen.draw(*fondo, 80, 60);
    // Big first, so a smaller bubble shows over a larger one.
    for (const auto& b : burbuja) screen.draw(*b.img, float(b.x), float(b.y));
    dibujaTexto();
    close_canvas();
    return 0;
}

int texplota::borra() {
    leave_list();
    return 0;
}
