#include "shell/programa.h"

#include "shell/assets.h"
#include "shell/rotation.h"
#include "shell/screens.h"
#include "shell/tjuego.h"

void prepare_catalogue(platform::system& system) {
    set_host(system);
    register_files(system);
    tjuego::lista_juegos.clear();
    prepare_kinds();
}

// The alert may run in a forked child, which is only safe while the game
// is one thread: nothing starts before the answer. Then the music, which
// takes most of a second to decode, decodes in the background while the
// display opens and the sound effects load.
void open_screen(platform::system& system) {
    system.set_title("Tombolix");
    const bool fullscreen = system.ask("Full screen?") == 1;
    system.prefetch_sounds(sound_urls());
    auto& screen = system.open_display(fullscreen);
    screen.hide_pointer();
    screen.set_alpha_blending(true);
    // Every picture made from here on, captured frames included.
    screen.set_centre_handles(true);
}

void load_assets() {
    load_sounds();
    load_pictures();
}

namespace {

// The screens as the first frame finds them.
void reset_screens() {
    estadoJuego = pantalla::intro;
    _contador = 0;
    hop_height = 350.0f;
    hop_speed = -2.0f;
    hop_mirror = 16;
}

}  // namespace

void begin_intro() {
    canal_musica = host().audio.play(musica_intro);
    reset_screens();
}

void start_up(platform::system& system) {
    prepare_catalogue(system);
    open_screen(system);
    load_assets();
    begin_intro();
}

bool run_frame() {
    switch (estadoJuego) {
    case pantalla::intro:
        intro();
        break;
    case pantalla::menu:
        if (!menu()) return false;
        break;
    case pantalla::instrucciones:
        instrucciones();
        break;
    case pantalla::juego:
        tjuego::actualizaJuegos();
        tjuego::dibujaJuegos();
        break;
    case pantalla::gameover:
        gameover();
        break;
    }
    host().screen().present();
    return true;
}

void shut_down() {
    tjuego::reset_run_state();
    prepare_kinds();
    reset_screens();
    release_assets();
}

int mainProgram(platform::system& system) {
    start_up(system);
    do {
        system.pump_events();
    } while (run_frame());
    system.screen().close();
    shut_down();
    return 0;
}
