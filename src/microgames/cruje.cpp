#include "microgames/cruje.h"

#include <cstdlib>

#include "shell/drawing.h"

namespace {

struct sitio {
    int x;
    int y;
};

// The hills for one, two and three moles; no two hit squares overlap.
constexpr sitio sitios[3][3] = {
    {{80, 60}},
    {{40, 60}, {120, 60}},
    {{40, 80}, {120, 80}, {80, 40}},
};

// Half the side of the square about a hill's centre that a press must land
// in; it is smaller than the drawn hill.
constexpr int alcance = 10;

}  // namespace

int ttopo::dibuja() {
    host().screen().draw(*img, float(x), float(y), estado);
    return 0;
}

// A mole that comes out stays out for six frames: the frame it comes out
// in and five of count-down.
int ttopo::actualiza() {
    if (estado == 0) {
        if (fuera > 0) {
            fuera -= 1;
        } else {
            estado = 1;
            fuera = 5;
        }
    } else if (estado == 1) {
        if (fuera > 0) {
            fuera -= 1;
        } else {
            estado = 0;
            fuera = host().dice.between(5, 15);
        }
    }
    return 0;
}

std::shared_ptr<tcruje> tcruje::crea(picture_table imgs, int x, int y) {
    auto juego = std::make_shared<tcruje>();
    juego->ntopos = host().dice.between(1, 3);
    juego->texto = imgs[2];
    juego->offsetx = float(x);
    juego->offsety = float(y);
    juego->fondo = imgs[1];
    juego->topo.resize(std::size_t(juego->ntopos));
    for (int i = 0; i < juego->ntopos; ++i) {
        auto& t = juego->topo[std::size_t(i)];
        t.img = imgs[0];
        t.x = sitios[juego->ntopos - 1][i].x;
        t.y = sitios[juego->ntopos - 1][i].y;
        t.fuera = host().dice.between(5, 20);
    }
    juego->intentos = juego->ntopos + 1;
    return juego;
}

int tcruje::actualiza() {
    if (take_press()) golpea();
    free_latch();
    juzga(mueve_topos());
    return 0;
}

// Every press costs one, wherever it lands. Only the hills' places count:
// a hidden mole is hit like one that is out, and a whacked one is whacked
// again, with its sound.
void tcruje::golpea() {
    intentos -= 1;
    bool acierto = false;
    for (auto& t : topo) {
        if (std::abs(mx() - t.x) <= alcance && std::abs(my() - t.y) <= alcance) {
            t.estado = 2;
            host().audio.play(snd_cruje[0]);
            acierto = true;
        }
    }
    if (!acierto) host().audio.play(snd_cruje[1]);
}

// Answers how many moles are whacked.
int tcruje::mueve_topos() {
    int golpeados = 0;
    for (auto& t : topo) t.actualiza();
    for (const auto& t : topo) {
        if (t.estado == 2) golpeados += 1;
    }
    return golpeados;
}

// The win is tested first, so a last press that whacks the last mole wins.
void tcruje::juzga(int golpeados) {
    if (golpeados == ntopos) {
        tjuego::bien();
        fin = 1;
    } else if (intentos == 0) {
        tjuego::mal();
        fin = 1;
    }
}

int tcruje::renderiza() {
    auto& screen = host().screen();
    screen.set_clear_colour(50, 50, 50);
    screen.clear();
    screen.set_scale(4, 4);
    screen.draw(*fondo, 80.0f, 60.0f, 0);
    for (auto& t : topo) t.dibuja();
    // Drawn after the moles: with three, it covers the top of the far hill.
    dibujaTexto();
    dibujaNumero(intentos, 10, 15, 4);
    close_canvas();
    return 0;
}

int tcruje::borra() {
    leave_list();
    return 0;
}
