#include "microgames/mata.h"

#include "shell/drawing.h"

std::shared_ptr<tmata> tmata::crea(picture_table imgs, int x, int y) {
    auto juego = std::make_shared<tmata>();
    juego->texto = imgs[2];
    juego->offsetx = float(x);
    juego->offsety = float(y);
    juego->fondo = imgs[1];
    juego->bueno.img = imgs[0];
    juego->bueno.x = 60;
    juego->bueno.y = 64;
    // Both stand on the top of the grass; the enemy starts close, walking
    // towards the hero.
    juego->malo.img = imgs[3];
    juego->malo.x = 100;
    juego->malo.y = 74;
    juego->malo.vel = -4;
    return juego;
}

// Where the pointer is plays no part: any press in the window strikes.
int tmata::actualiza() {
    if (take_press()) {
        bueno.ataca(malo);
        host().audio.play(snd_mata[0]);
    }
    free_latch();
    malo.actualiza();
    if (bueno.actualiza() == 0) fin = 1;
    return 0;
}

// The enemy moves later in the frame, so the strike is judged on where it
// was last drawn, whether it still walks or is already flying. A new strike
// replaces the outcome of the one before.
int tbueno::ataca(tmalo& malo) {
    atacando = 10;
    if (malo.x < 110) {
        malo.estado = 0;
        host().audio.play(snd_mata[1]);
        ok = 2;
    } else {
        ok = 1;
    }
    return 0;
}

// The verdict waits for the strike to end, and only a strike gives one.
int tbueno::actualiza() {
    if (atacando > 0) {
        atacando -= 1;
        return 1;
    }
    if (ok == 1) {
        tjuego::mal();
        return 0;
    }
    if (ok == 2) {
        tjuego::bien();
        return 0;
    }
    return 1;
}

int tbueno::dibuja() {
    host().screen().draw(*img, float(x), float(y), atacando > 0 ? 1 : 0);
    return 0;
}

// The turn is tested after the move, so the walk overshoots to 96 and 224:
// in reach of the sword at one end, out of sight at the other. A struck
// enemy flies up and to the right for as long as the microgame lives.
int tmalo::actualiza() {
    if (estado != 0) {
        x += vel;
        if (x > 220 || x < 100) vel = -vel;
    } else {
        y -= 4;
        x += 4;
    }
    return 1;
}

int tmalo::dibuja() {
    host().screen().draw(*img, float(x), float(y));
    return 0;
}

int tmata::renderiza() {
    auto& screen = host().screen();
    screen.set_clear_colour(50, 50, 50);
    screen.clear();
    screen.set_scale(4, 4);
    screen.draw(*fondo, 80, 60);
    // The enemy comes over the hero where they overlap.
    bueno.dibuja();
    malo.dibuja();
    dibujaTexto();
    close_canvas();
    return 0;
}

int tmata::borra() {
    leave_list();
    return 0;
}
