// The run: verdicts, the start of a run, the factory of microgames, the
// frame of play with its Escape and its one-second countdown, the drifting
// window and the play screen.
#include <ostream>

#include "shell/drawing.h"
#include "shell/rotation.h"
#include "shell/screens.h"
#include "shell/tjuego.h"

int tjuego::siguienteJuego = 1;
std::list<std::shared_ptr<tjuego>> tjuego::lista_juegos;
float tjuego::rx = 0.0f;
float tjuego::ry = 0.0f;
int tjuego::timeini = 0;
int tjuego::segundos = 0;
int tjuego::puntos = 0;
int tjuego::crojo = 0;
int tjuego::cverde = 0;
int tjuego::contador = 0;

namespace {

int clock_now() { return int(host().time.millisecs()); }

// Milliseconds since then, in 32-bit arithmetic so the clock may wrap.
int elapsed_since(int then) { return int(std::uint32_t(clock_now()) - std::uint32_t(then)); }

void write_line(const char* word) { host().out() << word << "\r\n" << std::flush; }

// Lets go of every live microgame. Each borra removes its own entry, so the
// walk steps past an entry before handing it over.
void borra_all() {
    auto& lista = tjuego::lista_juegos;
    for (auto it = lista.begin(); it != lista.end();) {
        const std::shared_ptr<tjuego> juego = *it++;
        juego->borra();
    }
}

// Play ends: to the menu by Escape, to game over when the clock runs out.
void end_play(pantalla to, const sound_ref& music) {
    change_screen(to, 120, &music);
    borra_all();
}

// One frame of the live microgames. The walk has moved on before a
// microgame is handled: a replacement appended here waits for the next
// frame (creaJuego has updated and rendered it once already), and the
// decided one's removal does not disturb the walk.
void update_live() {
    auto& lista = tjuego::lista_juegos;
    for (auto it = lista.begin(); it != lista.end();) {
        const std::shared_ptr<tjuego> juego = *it++;
        if (juego->fin != 0) {
            tjuego::creaJuego(int(juego->offsetx), int(juego->offsety));
            juego->borra();
        } else {
            juego->rebota();
            juego->actualiza();
            juego->renderiza();
        }
    }
}

}  // namespace

void tjuego::reset_run_state() {
    siguienteJuego = 1;
    lista_juegos.clear();
    rx = 0.0f;
    ry = 0.0f;
    timeini = 0;
    segundos = 0;
    puntos = 0;
    crojo = 0;
    cverde = 0;
    contador = 0;
}

int tjuego::bien() {
    puntos += 1;
    cverde = 200;
    host().audio.play(snd_ok);
    write_line("BIEN");
    segundos += 2;
    return 0;
}

int tjuego::mal() {
    crojo = 200;
    host().audio.play(snd_mal);
    segundos -= 1;
    write_line("MAL");
    return 0;
}

// The first microgame is made before the run state is set, so a verdict it
// gives at once sounds and flashes but does not change score or seconds,
// and it does not count toward the speed steps.
int tjuego::creaPartida() {
    creaJuego(160, 160);
    timeini = clock_now();
    segundos = 40;
    puntos = 0;
    contador = 0;
    rx = 0.0f;
    ry = 0.0f;
    return 0;
}

int tjuego::creaJuego(int x, int y) {
    host().dice.seed(host().time.millisecs());
    contador += 1;
    // Restarting at 1 makes every ninth microgame after the tenth a step.
    if (contador == 10) {
        contador = 1;
        rx += 0.125f;
        ry += 0.25f;
    }
    const kind_row& row = kind_for(siguienteJuego);
    const std::shared_ptr<tjuego> juego = row.crea(row.imgs, x, y);
    lista_juegos.push_back(juego);
    juego->actualiza();
    juego->renderiza();
    siguienteJuego += 1;
    if (siguienteJuego > numeroJuegos) siguienteJuego = 1;
    // A button held from the last microgame must be pressed anew.
    host().keys.flush_mouse();
    return 0;
}

int tjuego::actualizaJuegos() {
    // The fade stops at 19, where the integer step becomes 0.
    crojo = crojo + (0 - crojo) / 20;
    cverde = cverde + (0 - cverde) / 20;
    update_live();
    if (host().keys.escape_hits() != 0) end_play(pantalla::menu, musica_intro);
    // Each tick bases the next second on its own time, so a long pause
    // costs one second only. It runs even when Escape ended play above.
    if (elapsed_since(timeini) >= 1000) {
        segundos -= 1;
        if (segundos <= 0) end_play(pantalla::gameover, musica_gameover);
        timeini = clock_now();
    }
    return 0;
}

int tjuego::dibujaJuegos() {
    auto& screen = host().screen();
    screen.set_clear_colour(crojo, cverde, 0);
    screen.clear();
    screen.set_scale(16, 16);
    dibujaNumero(segundos, 540, 50, 16);
    dibujaNumero(puntos, 40, 50, 16);
    screen.set_scale(2, 2);
    for (const auto& juego : lista_juegos) screen.draw(*juego->frame, juego->offsetx + 160.0f, juego->offsety + 120.0f);
    screen.set_scale(8, 8);
    screen.draw(*img_puntero, float(host().keys.pointer_x()), float(host().keys.pointer_y()));
    return 0;
}

// The band keeps the window on the screen and below the numbers. A drift is
// reversed only while it points out of the band: a window that starts
// outside it (a corner truncated past the top) then walks back in rather
// than being held out there flipping every frame.
int tjuego::rebota() {
    offsetx += rx;
    offsety += ry;
    if ((offsetx < 0.0f && rx < 0.0f) || (offsetx > 320.0f && rx > 0.0f)) rx = -rx;
    if ((offsety < 100.0f && ry < 0.0f) || (offsety > 240.0f && ry > 0.0f)) ry = -ry;
    return 0;
}
