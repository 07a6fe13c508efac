#pragma once
// The game's program-wide state: the asset tables that start-up fills once,
// the music channel, and the screen globals of the main loop.
#include <array>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>

#include "platform/system.h"

using picture_ref = std::shared_ptr<platform::picture>;
using sound_ref = std::shared_ptr<platform::sound>;
// A microgame kind's picture table as its crea sees it: the table itself,
// never a copy.
using picture_table = std::span<const picture_ref>;

// The platform the game runs on; start-up sets it.
platform::system& host();
void set_host(platform::system& system);

extern std::array<sound_ref, 3> snd_animal;
extern std::array<sound_ref, 3> snd_pedo;
extern std::array<sound_ref, 3> snd_conduce;
extern std::array<sound_ref, 2> snd_dispara;
extern std::array<sound_ref, 2> snd_mata;
extern std::array<sound_ref, 2> snd_cruje;
extern std::array<sound_ref, 2> snd_coge;
extern sound_ref snd_arana;
extern sound_ref snd_pompa;
extern sound_ref snd_interruptor;
extern sound_ref snd_ok;
extern sound_ref snd_mal;
extern sound_ref musica_juego;
extern sound_ref musica_intro;
extern sound_ref musica_gameover;
extern platform::channel canal_musica;

extern picture_ref gfx_numeros;
extern std::array<picture_ref, 4> img_dispara;
extern std::array<picture_ref, 3> img_copia;
extern std::array<picture_ref, 3> img_conduce;
extern std::array<picture_ref, 6> img_gatoperrocerdo;
extern std::array<picture_ref, 3> img_caga;
extern std::array<picture_ref, 3> img_invertido;
extern std::array<picture_ref, 4> img_mata;
extern std::array<picture_ref, 3> img_cruje;
extern std::array<picture_ref, 7> img_explota;
extern std::array<picture_ref, 4> img_coge;
extern picture_ref img_puntero;
extern picture_ref img_titulo;
extern picture_ref img_opciones;
extern picture_ref img_grelk;
extern picture_ref img_score;
extern picture_ref img_gameover;
extern picture_ref img_instrucciones;
extern picture_ref img_logo;
extern picture_ref img_cartel1;
extern picture_ref img_cartel2;

// The five screens of the game.
enum class pantalla { intro, menu, instrucciones, juego, gameover };
// Its name: "intro", "menu", "instrucciones", "juego" or "gameover".
const char* screen_name(pantalla p);
std::ostream& operator<<(std::ostream& out, pantalla p);

// The screen now shown.
extern pantalla estadoJuego;
// On the intro, frames shown so far; on the other screens but play, frames
// of click lock-out still to run.
extern int _contador;

// The menu character's hop. Set once before the first frame and never
// reset, so the hop goes on where it stopped each time the menu comes back.
extern float hop_height;
extern float hop_speed;
extern int hop_mirror;
