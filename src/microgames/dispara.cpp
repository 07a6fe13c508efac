#include "microgames/dispara.h"

#include <cstdlib>

#include "shell/drawing.h"

std::shared_ptr<tdispara> tdispara::crea(picture_table imgs, int x, int y) {
    auto juego = std::make_shared<tdispara>();
    juego->texto = imgs[3];
    juego->offsetx = float(x);
    juego->offsety = float(y);
    juego->nave = {80, 110, imgs[0], 3};
    juego->laser = {0, -100, imgs[1], 0};
    juego->nmarcianos = host().dice.between(2, 5);
    juego->balas = 2 * juego->nmarcianos;
    juego->marciano.resize(std::size_t(juego->nmarcianos));
    for (int i = 0; i < juego->nmarcianos; ++i) {
        const int r = host().dice.between(-1, 1);
        juego->marciano[std::size_t(i)] = {i * (160 / juego->nmarcianos) + 20, 60 + 10 * r, imgs[2], 1};
    }
    return juego;
}

int tdispara::actualiza() {
    mueve_nave();
    dispara();
    free_latch();
    vuela_laser();
    const int vivos = pasa_marcianos();
    // An alien hit this frame still counted as alive, so the win comes the
    // frame after the last one falls.
    if (vivos == 0) {
        fin = 1;
        tjuego::bien();
    }
    return 0;
}

// The turn is tested after the move, so the ship overshoots to 8 and 152
// and every alien column is within its reach.
void tdispara::mueve_nave() {
    nave.x += nave.vel;
    if (nave.x < 10 || nave.x > 150) nave.vel = -nave.vel;
}

// A press made while the laser flies stays unused: if the button is still
// held in the window when the laser parks, it fires then.
void tdispara::dispara() {
    if (take_press(laser.estado == 0)) {
        host().audio.play(snd_dispara[0]);
        balas -= 1;
        laser.estado = 1;
        laser.x = nave.x;
        laser.y = nave.y;
    }
}

void tdispara::vuela_laser() {
    if (laser.estado == 0) return;
    laser.y -= 6;
    if (laser.y < 0) {
        aparca_laser();
        if (balas == 0) {
            tjuego::mal();
            fin = 1;
        }
    }
}

// Tests every live alien against the laser wherever it is; a parked laser
// sits far above the row. Answers how many aliens were alive at the start
// of the pass.
int tdispara::pasa_marcianos() {
    int vivos = 0;
    for (auto& m : marciano) {
        if (m.estado == 0) continue;
        if (std::abs(m.x - laser.x) < 10 && std::abs(m.y - laser.y) < 10) {
            m.estado = 0;
            m.y = -100;
            host().audio.play(snd_dispara[1]);
            aparca_laser();
            // The last shot loses even when it clears the row.
            if (balas == 0) {
                tjuego::mal();
                fin = 1;
            }
        }
        vivos += 1;
    }
    return vivos;
}

void tdispara::aparca_laser() {
    laser.estado = 0;
    laser.y = -100;
}

int tdispara::renderiza() {
    auto& screen = host().screen();
    screen.set_clear_colour(50, 50, 50);
    screen.clear();
    screen.set_scale(4, 4);
    screen.draw(*nave.img, float(nave.x), float(nave.y));
    screen.draw(*laser.img, float(laser.x), float(laser.y));
    // Destroyed aliens are drawn too, above the canvas; every alien takes
    // its tremble from the dice, before the instruction's shake.
    for (const auto& m : marciano) screen.draw(*m.img, float(m.x), float(m.y + host().dice.between(-1, 1)));
    dibujaTexto();
    dibujaNumero(balas, 10, 15, 4);
    close_canvas();
    return 0;
}

int tdispara::borra() {
    leave_list();
    return 0;
}
