/*
 * Defines the program-wide state that globals.h declares: the host pointer, the sound and picture
 * tables that start-up fills, the music channel, the current screen with its frame counter, and
 * the menu hop's starting values. host() dereferences whatever set_host last stored, so set_host
 * must run before any call to host().
 */
#include "shell/globals.h"

#include <ostream>

namespace {
// Null until set_host runs.
platform::system* current_host = nullptr;
}

platform::system& host() { return *current_host; }
void set_host(platform::system& system) { current_host = &system; }

std::array<sound_ref, 3> snd_animal;
std::array<sound_ref, 3> snd_pedo;
std::array<sound_ref, 3> snd_conduce;
std::array<sound_ref, 2> snd_dispara;
std::array<sound_ref, 2> snd_mata;
std::array<sound_ref, 2> snd_cruje;
std::array<sound_ref, 2> snd_coge;
sound_ref snd_arana;
sound_ref snd_pompa;
sound_ref snd_interruptor;
sound_ref snd_ok;
sound_ref snd_mal;
sound_ref musica_juego;
sound_ref musica_intro;
sound_ref musica_gameover;
platform::channel canal_musica;

picture_ref gfx_numeros;
std::array<picture_ref, 4> img_dispara;
std::array<picture_ref, 3> img_copia;
std::array<picture_ref, 3> img_conduce;
std::array<picture_ref, 6> img_gatoperrocerdo;
std::array<picture_ref, 3> img_caga;
std::array<picture_ref, 3> img_invertido;
std::array<picture_ref, 4> img_mata;
std::array<picture_ref, 3> img_cruje;
std::array<picture_ref, 7> img_explota;
std::array<picture_ref, 4> img_coge;
picture_ref img_puntero;
picture_ref img_titulo;
picture_ref img_opciones;
picture_ref img_grelk;
picture_ref img_score;
picture_ref img_gameover;
picture_ref img_instrucciones;
picture_ref img_logo;
picture_ref img_cartel1;
picture_ref img_cartel2;

const char* screen_name(pantalla p) {
    switch (p) {
    case pantalla::intro: return "intro";
    case pantalla::menu: return "menu";
    case pantalla::instrucciones: return "instrucciones";
    case pantalla::juego: return "juego";
    case pantalla::gameover: return "gameover";
    }
    // Reached only by a value outside the five enumerators.
    return "";
}

std::ostream& operator<<(std::ostream& out, pantalla p) { return out << screen_name(p); }

// These starting values match what reset_screens writes before each first frame.
pantalla estadoJuego = pantalla::intro;
int _contador = 0;

// Height 350 is the ground line and speed -2 starts a rise; hop adds 0.1 to the speed each frame.
float hop_height = 350.0f;
float hop_speed = -2.0f;
int hop_mirror = 16;
