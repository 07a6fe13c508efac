#include "microgames/caga.h"

#include "shell/drawing.h"

std::shared_ptr<tcaga> tcaga::crea(picture_table imgs, int x, int y) {
    auto juego = std::make_shared<tcaga>();
    juego->texto = imgs[2];
    juego->offsetx = float(x);
    juego->offsety = float(y);
    juego->fondo = imgs[1];
    juego->cagon.img = imgs[0];
    juego->cagon.x = 40;
    juego->cagon.y = 66;
    juego->cagon.pedos = host().dice.between(3, 6);
    return juego;
}

// Every press counts against the number, even the one that loses. The
// fart lasts 10, 20 or 30 frames whatever the length of its sound.
int tcagon::peda() {
    pedos -= 1;
    if (pedando == 0) {
        const int t = host().dice.between(1, 3);
        host().audio.play(snd_pedo[std::size_t(t - 1)]);
        pedando = 10 * t;
        return 1;
    }
    tjuego::mal();
    return 0;
}

// The win needs the count at exactly 0 in the first quiet frame: a press in
// that frame takes it below 0 for good, and the microgame can no longer be
// won.
int tcagon::actualiza() {
    if (pedando > 0) {
        pedando -= 1;
        return 1;
    }
    pedando = 0;
    if (pedos == 0) {
        tjuego::bien();
        return 0;
    }
    return 1;
}

int tcagon::dibuja() {
    host().screen().draw(*img, float(x), float(y), pedando > 0 ? 1 : 0);
    return 0;
}

// The press is judged before the fart counts down, so it sees the state
// of the last picture shown.
int tcaga::actualiza() {
    if (take_press()) {
        if (cagon.peda() == 0) fin = 1;
    }
    free_latch();
    if (cagon.actualiza() == 0) fin = 1;
    return 0;
}

int tcaga::renderiza() {
    auto& screen = host().screen();
    screen.set_clear_colour(50, 50, 50);
    screen.clear();
    screen.set_scale(4, 4);
    screen.draw(*fondo, 80.0f, 60.0f);
    cagon.dibuja();
    // While a fart lasts the instruction is hidden and takes nothing from
    // the dice.
    if (cagon.pedando == 0) dibujaTexto();
    dibujaNumero(cagon.pedos, 10, 15, 4);
    close_canvas();
    return 0;
}

int tcaga::borra() {
    leave_list();
    return 0;
}
