#include "microgames/coge.h"

#include <cstdlib>

#include "shell/drawing.h"

std::shared_ptr<tcoge> tcoge::crea(picture_table imgs, int x, int y) {
    auto juego = std::make_shared<tcoge>();
    juego->texto = imgs[2];
    juego->offsetx = float(x);
    juego->offsety = float(y);
    juego->fondo = imgs[1];
    auto& dolm = juego->dolm;
    dolm.img = imgs[0];
    dolm.x = 5;
    dolm.y = 80;
    dolm.suelo = dolm.y;
    // The coin count is the only random choice.
    juego->nmonedas = host().dice.between(3, 5);
    juego->moneda.resize(std::size_t(juego->nmonedas));
    for (int i = 0; i < juego->nmonedas; ++i) {
        auto& m = juego->moneda[std::size_t(i)];
        m.x = i * (160 / juego->nmonedas) + 15;
        m.y = 50;
        m.img = imgs[3];
    }
    return juego;
}

// The press is anywhere in the window; the pointer's place plays no part.
int tcoge::actualiza() {
    if (take_press()) {
        dolm.salta();
    }
    free_latch();
    coge_monedas();
    if (cogidas == nmonedas) {
        fin = 1;
        tjuego::bien();
    }
    if (dolm.actualiza() == 0) {
        fin = 1;
        tjuego::mal();
    }
    return 0;
}

// Judged before the hero moves, so he takes a coin where the last frame
// left him. The coins lie too far apart for two in one frame.
void tcoge::coge_monedas() {
    for (auto& m : moneda) {
        if (m.estado == 1 && std::abs(m.x - dolm.x) <= 10 && std::abs(m.y - dolm.y) <= 10) {
            m.estado = 0;
            host().audio.play(snd_coge[1]);
            cogidas += 1;
        }
    }
}

// The first press only sets him walking; after that a press on the ground
// jumps and a press in the air is wasted.
int tdolm::salta() {
    if (vx == 0) {
        vx = 1;
    } else if (saltando == 0) {
        host().audio.play(snd_coge[0]);
        saltando = 1;
        vy = -5.0f;
    }
    return 0;
}

// A jump lasts 23 updates and tops out at height 50, the coins' row, for
// three of them; the half-unit steps keep every height exact.
int tdolm::actualiza() {
    x += vx;
    // Off the canvas: the jump does not advance in this last update.
    if (x > 160) return 0;
    if (saltando == 1) {
        y = int(float(y) + vy);
        vy += 0.5f;
        if (y > suelo) {
            vy = 0.0f;
            y = suelo;
            saltando = 0;
        }
    }
    return 1;
}

int tdolm::dibuja() {
    host().screen().draw(*img, float(x), float(y), saltando > 0 ? 1 : 0);
    return 0;
}

int tmoneda::dibuja() {
    if (estado != 0) host().screen().draw(*img, float(x), float(y));
    return 0;
}

int tcoge::renderiza() {
    auto& screen = host().screen();
    screen.set_clear_colour(50, 50, 50);
    screen.clear();
    screen.set_scale(4, 4);
    screen.draw(*fondo, 80.0f, 60.0f);
    // Coins over the hero, the instruction over everything.
    dolm.dibuja();
    for (auto& m : moneda) m.dibuja();
    dibujaTexto();
    close_canvas();
    return 0;
}

int tcoge::borra() {
    leave_list();
    return 0;
}
