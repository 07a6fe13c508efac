#include "microgames/invertido.h"

#include <cstdlib>

#include "shell/drawing.h"

std::shared_ptr<tinvertido> tinvertido::crea(picture_table imgs, int x, int y) {
    auto juego = std::make_shared<tinvertido>();
    juego->offsetx = float(x);
    juego->offsety = float(y);
    // One number is thrown away, so the hidden spider's place comes from
    // the second and third draws after the reseed.
    host().dice.between(0, 2);
    juego->texto = imgs[2];
    juego->fondo = imgs[1];
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i)
            juego->arana[std::size_t(i)][std::size_t(j)] = {48 * i + 31, 32 * j + 40, imgs[0], 0};
    }
    const int c = host().dice.between(0, 2);
    const int r = host().dice.between(0, 2);
    juego->arana[std::size_t(c)][std::size_t(r)].seleccion = 1;
    return juego;
}

int tinvertido::actualiza() {
    if (take_press()) {
        pulsa();
    }
    free_latch();
    return 0;
}

// The box a press must hit is narrower than the picture: the outer legs
// and the top and bottom rows don't count. Boxes never overlap, so the
// scan gives at most one verdict.
void tinvertido::pulsa() {
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const tarana& a = arana[std::size_t(i)][std::size_t(j)];
            if (std::abs(mx() - a.x) > 12 || std::abs(my() - a.y) > 8) continue;
            host().audio.play(snd_arana);
            fin = 1;
            if (a.seleccion != 0) tjuego::bien();
            else tjuego::mal();
        }
    }
}

int tinvertido::renderiza() {
    auto& screen = host().screen();
    screen.set_clear_colour(240, 221, 168);
    screen.clear();
    screen.set_scale(4, 4);
    screen.draw(*fondo, 80, 60);
    dibuja_aranas();
    dibujaTexto();
    close_canvas();
    return 0;
}

// A negative vertical scale mirrors about the centre, so the upside-down
// spider keeps the same box as the others.
void tinvertido::dibuja_aranas() {
    auto& screen = host().screen();
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const tarana& a = arana[std::size_t(i)][std::size_t(j)];
            if (a.seleccion != 0) screen.set_scale(4, -4);
            screen.draw(*a.img, float(a.x), float(a.y));
            screen.set_scale(4, 4);
        }
    }
}

int tinvertido::borra() {
    leave_list();
    return 0;
}
