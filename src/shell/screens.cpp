#include "shell/screens.h"

#include "shell/drawing.h"
#include "shell/globals.h"
#include "shell/tjuego.h"

namespace {

// The click lock-out of the menu, instructions and game over: while it
// runs, presses are thrown away and none is judged.
bool clicks_judged() {
    if (_contador > 0) {
        _contador -= 1;
        host().keys.flush_mouse();
        return false;
    }
    return true;
}

// The menu character rises, falls back to its ground line and turns round
// for the next hop, 42 frames a hop.
void hop() {
    auto& screen = host().screen();
    screen.set_scale(float(hop_mirror), 16);
    screen.draw(*img_grelk, 540, hop_height);
    hop_height = hop_height + hop_speed;
    hop_speed = hop_speed + 0.1f;
    if (hop_height > 350.0f) {
        hop_height = 350.0f;
        hop_speed = -2.0f;
        hop_mirror = -hop_mirror;
    }
}

void draw_instructions() {
    auto& screen = host().screen();
    screen.set_clear_colour(0, 0, 0);
    screen.clear();
    screen.set_scale(16, 16);
    screen.draw(*img_instrucciones, 320, 240);
}

}  // namespace

// The captions are opaque and cover the screen, so nothing is cleared.
void intro() {
    auto& screen = host().screen();
    _contador += 1;
    screen.set_scale(16, 16);
    screen.draw(*img_logo, 320, 240);
    if (_contador > 240) screen.draw(*img_cartel1, 320, 240);
    if (_contador > 480) screen.draw(*img_cartel2, 320, 240);
    if (_contador > 720) change_screen(pantalla::menu, 120);
}

// Escape is asked before the lock-out, so it works during it, and an Escape
// pressed on the intro is found here.
bool menu() {
    auto& screen = host().screen();
    if (host().keys.escape_hits() != 0) return false;
    screen.set_clear_colour(0, 0, 0);
    screen.clear();
    screen.set_scale(16, 16);
    screen.draw(*img_opciones, 320, 240);
    screen.draw(*img_titulo, float(320 + host().dice.between(-1, 1)), 100);
    hop();
    screen.set_scale(16, 16);
    if (clicks_judged() && host().keys.mouse_hits() != 0) change_screen(pantalla::instrucciones, 120, &musica_juego);
    return true;
}

void instrucciones() {
    draw_instructions();
    if (clicks_judged() && host().keys.mouse_hits() != 0) {
        tjuego::creaPartida();
        // The first microgame renders its canvas into the back buffer as it
        // is made; this frame still belongs to the instructions.
        draw_instructions();
        change_screen(pantalla::juego, 0);
        // The game music started on the menu goes on more quietly.
        canal_musica.set_volume(0.75f);
    }
}

// A pending click wins over a pending Escape, which then stays for the
// menu to find. The menu reached from here has no lock-out.
void gameover() {
    auto& screen = host().screen();
    screen.set_clear_colour(0, 0, 0);
    screen.clear();
    if (clicks_judged()) {
        int presses = host().keys.mouse_hits();
        if (presses == 0) presses = host().keys.escape_hits();
        if (presses != 0) change_screen(pantalla::menu, 0, &musica_intro);
    }
    screen.set_scale(16, 16);
    screen.draw(*img_gameover, float(320 + host().dice.between(-1, 1)), 150);
    screen.draw(*img_score, 220, 350);
    dibujaNumero(tjuego::puntos, 430, 350, 16);
}

void change_screen(pantalla to, int lockout, const sound_ref* music) {
    estadoJuego = to;
    _contador = lockout;
    host().keys.flush_mouse();
    if (!music) return;
    canal_musica.stop();
    canal_musica = host().audio.play(*music);
    canal_musica.set_volume(1.0f);
}
