#include "microgames/gatoperrocerdo.h"

#include <cstdlib>

#include "shell/drawing.h"

namespace {

struct place {
    int x;
    int y;
};

// Lower left, lower right, upper middle.
constexpr place places[3] = {{40, 90}, {120, 90}, {80, 50}};

}  // namespace

// Two independent draws: first which animal is named, then the shuffle, so
// every animal is named and stands on every place one time in three.
std::shared_ptr<tgatoperrocerdo> tgatoperrocerdo::crea(picture_table imgs, int x, int y) {
    auto juego = std::make_shared<tgatoperrocerdo>();
    juego->offsetx = float(x);
    juego->offsety = float(y);
    const int k = host().dice.between(0, 2);
    juego->texto = imgs[std::size_t(3 + k)];
    for (int i = 0; i < 3; ++i) juego->animal[std::size_t(i)] = {0, 0, imgs[std::size_t(i)], i == k ? 1 : 0};
    const int p = host().dice.between(0, 2);
    for (int i = 0; i < 3; ++i) {
        const place& at = places[(i - p + 3) % 3];
        juego->animal[std::size_t(i)].x = at.x;
        juego->animal[std::size_t(i)].y = at.y;
    }
    return juego;
}

int tgatoperrocerdo::actualiza() {
    if (take_press()) {
        pulsa();
    }
    free_latch();
    return 0;
}

// Only the middle of each animal counts: a square of 33x33 units round its
// centre, smaller than the head drawn, so ears and edges miss. The squares
// lie far apart, so one press hits one animal at most.
void tgatoperrocerdo::pulsa() {
    const int x = mx();
    const int y = my();
    for (int i = 0; i < 3; ++i) {
        const tanimal& a = animal[std::size_t(i)];
        if (std::abs(x - a.x) > 16 || std::abs(y - a.y) > 16) continue;
        // The voice is the pressed animal's own, right or wrong.
        host().audio.play(snd_animal[std::size_t(i)]);
        fin = 1;
        if (a.seleccion != 0) tjuego::bien();
        else tjuego::mal();
    }
}

int tgatoperrocerdo::renderiza() {
    auto& screen = host().screen();
    screen.set_clear_colour(240, 221, 168);
    screen.clear();
    screen.set_scale(4, 4);
    for (const auto& a : animal) screen.draw(*a.img, float(a.x), float(a.y));
    dibujaTexto();
    close_canvas();
    return 0;
}

int tgatoperrocerdo::borra() {
    leave_list();
    return 0;
}
