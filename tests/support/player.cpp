#include "support/player.h"

#include <cstdlib>

#include "microgames/dispara.h"
#include "shell/tjuego.h"

std::shared_ptr<tdispara> live_dispara() { return live<tdispara>(); }

namespace {

// Whether a shot fired where the ship will be next frame hits a live alien.
bool lined_up(const tdispara& juego) {
    const int x = juego.nave.x + juego.nave.vel;
    for (const auto& m : juego.marciano) {
        if (m.estado != 0 && std::abs(m.x - x) < 10) return true;
    }
    return false;
}

}  // namespace

void play_input(headless_game& game, aim goal) {
    const auto juego = live_dispara();
    game.release();
    if (!juego) return;
    game.move(int(juego->offsetx) + 160, int(juego->offsety) + 120);
    const bool ready = juego->laser.estado == 0 && juego->click == 0 && juego->fin == 0;
    if (ready && lined_up(*juego) == (goal == aim::win)) game.press();
}

int play_one(headless_game& game, aim goal, int frame_limit) {
    const auto first = live_dispara();
    int frames = 0;
    while (frames < frame_limit && !game.ended()) {
        play_input(game, goal);
        game.step();
        ++frames;
        if (live_dispara() != first) break;
    }
    game.release();
    return frames;
}

int play_until_verdict(headless_game& game, aim goal, int frame_limit) {
    const auto juego = live_dispara();
    int frames = 0;
    while (juego && juego->fin == 0 && frames < frame_limit && !game.ended()) {
        play_input(game, goal);
        game.step();
        ++frames;
    }
    game.release();
    return frames;
}

void arrange_win() {
    for (auto& m : live_dispara()->marciano) {
        m.estado = 0;
        m.y = -100;
    }
}

void arrange_loss() {
    auto& juego = *live_dispara();
    juego.balas = 0;
    juego.laser = {0, 2, img_dispara[1], 1};
}

void decide_live(aim goal) {
    const auto juego = tjuego::lista_juegos.front();
    goal == aim::win ? tjuego::bien() : tjuego::mal();
    juego->fin = 1;
}

namespace {

// Most shoot-the-aliens microgames get a few frames of aimed shots and then
// a verdict set up for the next frame, which keeps the session short; every
// twentieth is played out to its own verdict by aim alone.
void one_dispara(headless_game& game, int index, aim goal) {
    if (index % 20 == 0) {
        play_one(game, goal);
        return;
    }
    for (int f = 0; f < 3 + index % 6; ++f) {
        play_input(game, goal);
        game.step();
        if (live_dispara()->fin != 0) break;
    }
    game.release();
    if (live_dispara()->fin == 0) goal == aim::win ? arrange_win() : arrange_loss();
    game.step(2);
}

// Every other kind gets presses at places spread over its window for a
// few frames and, unless its own rules have decided it by then, a verdict.
void one_other(headless_game& game, int index, aim goal) {
    const auto juego = tjuego::lista_juegos.front();
    for (int f = 0; f < 4 + index % 40 && juego->fin == 0; ++f) {
        game.release();
        game.move(int(juego->offsetx) + 8 + (index * 37 + f * 53) % 304,
                  int(juego->offsety) + 8 + (index * 29 + f * 41) % 224);
        if (f % 2 == 0) game.press();
        game.step();
    }
    game.release();
    if (juego->fin == 0) decide_live(goal);
    game.step();
}

}  // namespace

void play_microgame(headless_game& game, int index) {
    const aim goal = index % 2 == 0 ? aim::win : aim::lose;
    if (live_dispara())
        one_dispara(game, index, goal);
    else
        one_other(game, index, goal);
}
