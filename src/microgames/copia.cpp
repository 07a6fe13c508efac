#include "microgames/copia.h"

#include <cstdlib>

#include "shell/drawing.h"

// The model is dealt row by row from the top, left to right within a row,
// straight after the factory's reseed.
std::shared_ptr<tcopia> tcopia::crea(picture_table imgs, int x, int y) {
    auto juego = std::make_shared<tcopia>();
    juego->texto = imgs[2];
    juego->offsetx = float(x);
    juego->offsety = float(y);
    juego->intentos = 0;
    juego->fondo = imgs[0];
    juego->ventana = imgs[1];
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            juego->original[i][j] = host().dice.between(0, 1);
            juego->ox[i][j] = 16 * i + 30;
            juego->oy[i][j] = 20 * j + 36;
            if (juego->original[i][j] == 1) juego->intentos += 1;
            juego->copia[i][j] = 0;
            juego->cx[i][j] = 16 * i + 98;
            juego->cy[i][j] = 20 * j + 36;
        }
    }
    return juego;
}

int tcopia::actualiza() {
    if (take_press()) {
        pulsa();
    }
    free_latch();
    juzga();
    return 0;
}

// The hit zones are wider than the drawn windows and meet on shared lines
// (x 106 and 122, y 46 and 66), so one press there switches two windows, or
// four where two such lines cross, and each of them costs a switch.
void tcopia::pulsa() {
    const int x = mx();
    const int y = my();
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(x - cx[i][j]) > 8 || std::abs(y - cy[i][j]) > 10) continue;
            intentos -= 1;
            host().audio.play(snd_interruptor);
            copia[i][j] = copia[i][j] == 1 ? 0 : 1;
        }
    }
}

// Judged every frame, so a model with no lit window is won by the factory's
// own update. The win is tested first: the press that finishes the copy
// with the last switch wins. Only exactly 0 loses; a press that takes the
// switches below 0 leaves the copy to be finished with no loss possible.
void tcopia::juzga() {
    if (diferencias() == 0) {
        fin = 1;
        tjuego::bien();
    } else if (intentos == 0) {
        fin = 1;
        tjuego::mal();
    }
}

int tcopia::diferencias() const {
    int n = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (copia[i][j] != original[i][j]) n += 1;
        }
    }
    return n;
}

int tcopia::renderiza() {
    auto& screen = host().screen();
    screen.set_clear_colour(50, 50, 50);
    screen.clear();
    screen.set_scale(4, 4);
    screen.draw(*fondo, 80, 60, 0);
    // Each window covers one of the dark window places of the background.
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            screen.draw(*ventana, float(ox[i][j]), float(oy[i][j]), original[i][j]);
            screen.draw(*ventana, float(cx[i][j]), float(cy[i][j]), copia[i][j]);
        }
    }
    dibujaNumero(intentos, 10, 15, 4);
    dibujaTexto();
    close_canvas();
    return 0;
}

int tcopia::borra() {
    leave_list();
    return 0;
}
