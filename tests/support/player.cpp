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
