/*
 * Lists the built-in files by name, registers the embedded ones with the system's catalogue, and
 * fills the global sound and picture references from it through two tables kept in load order.
 * Each table row pairs the address of a global reference with a catalogue name, so loading and
 * releasing walk the same rows and touch the same globals. register_files must run before any
 * load, since every loader reads the catalogue and throws when a name is missing there;
 * load_pictures also needs the display open, because each picture is made on it and the loader
 * throws when there is none.
 */
#include "shell/assets.h"

#include "platform/embedded.h"
#include "shell/globals.h"

// Every name the catalogue may hold, the driving mask included, which neither table below loads.
// The size is spelled out here and again in the header's declaration, so adding a file means
// changing both.
const std::array<const char*, 77> catalogue_names = {
    "sonidos/_perro.wav",
    "sonidos/_gato.wav",
    "sonidos/_cerdo.wav",
    "sonidos/_pedo_corto.wav",
    "sonidos/_pedo_normal.wav",
    "sonidos/_pedo_largo.wav",
    "sonidos/_motor.wav",
    "sonidos/_derrape.wav",
    "sonidos/_choque.wav",
    "sonidos/_laser.wav",
    "sonidos/_explosion.wav",
    "sonidos/_espada.wav",
    "sonidos/_grito.wav",
    "sonidos/_golpe.wav",
    "sonidos/_golpe2.wav",
    "sonidos/_salto.wav",
    "sonidos/_moneda.wav",
    "sonidos/_arana.wav",
    "sonidos/_pompa.wav",
    "sonidos/_interruptor.wav",
    "sonidos/_ok.wav",
    "sonidos/_mal.wav",
    "sonidos/juego.ogg",
    "sonidos/intro.ogg",
    "sonidos/gameover.ogg",
    "interfaz/numeros.png",
    "dispara/nave.png",
    "dispara/laser.png",
    "dispara/marciano.png",
    "dispara/texto.png",
    "copia/fondo.png",
    "copia/ventana.png",
    "copia/texto.png",
    "conduce/fondo.png",
    "conduce/coche.png",
    "conduce/texto.png",
    "conduce/mascara.png",
    "gatoperrocerdo/gato.png",
    "gatoperrocerdo/perro.png",
    "gatoperrocerdo/cerdo.png",
    "gatoperrocerdo/texto_gato.png",
    "gatoperrocerdo/texto_perro.png",
    "gatoperrocerdo/texto_cerdo.png",
    "caga/cagon.png",
    "caga/fondo.png",
    "caga/texto.png",
    "invertido/arana.png",
    "invertido/fondo.png",
    "invertido/texto.png",
    "mata/bueno.png",
    "mata/fondo.png",
    "mata/texto.png",
    "mata/malo.png",
    "cruje/topo.png",
    "cruje/fondo.png",
    "cruje/texto.png",
    "explota/fondo.png",
    "explota/grande.png",
    "explota/mediana.png",
    "explota/pequena.png",
    "explota/texto_grande.png",
    "explota/texto_mediano.png",
    "explota/texto_pequeno.png",
    "coge/dolm.png",
    "coge/fondo.png",
    "coge/texto.png",
    "coge/moneda.png",
    "interfaz/puntero.png",
    "interfaz/titulo.png",
    "interfaz/opciones.png",
    "interfaz/score.png",
    "interfaz/gameover.png",
    "interfaz/grelk.png",
    "interfaz/instrucciones.png",
    "interfaz/logo.png",
    "interfaz/cartel1.png",
    "interfaz/cartel2.png",
};

namespace {

// One sound to load: the global reference to fill, its catalogue name, and whether the mixer is to
// loop it. Only the engine and the three pieces of music loop.
struct sound_slot {
    sound_ref* slot;
    const char* name;
    bool loop;
};

// In load order. The animals go cat, dog, pig, the order of the animal
// microgame, not the catalogue's.
const std::array<sound_slot, 25> sound_slots = {{
    {&snd_animal[0], "sonidos/_gato.wav", false},
    {&snd_animal[1], "sonidos/_perro.wav", false},
    {&snd_animal[2], "sonidos/_cerdo.wav", false},
    {&snd_pedo[0], "sonidos/_pedo_corto.wav", false},
    {&snd_pedo[1], "sonidos/_pedo_normal.wav", false},
    {&snd_pedo[2], "sonidos/_pedo_largo.wav", false},
    {&snd_conduce[0], "sonidos/_motor.wav", true},
    {&snd_conduce[1], "sonidos/_derrape.wav", false},
    {&snd_conduce[2], "sonidos/_choque.wav", false},
    {&snd_dispara[0], "sonidos/_laser.wav", false},
    {&snd_dispara[1], "sonidos/_explosion.wav", false},
    {&snd_mata[0], "sonidos/_espada.wav", false},
    {&snd_mata[1], "sonidos/_grito.wav", false},
    {&snd_cruje[0], "sonidos/_golpe.wav", false},
    {&snd_cruje[1], "sonidos/_golpe2.wav", false},
    {&snd_coge[0], "sonidos/_salto.wav", false},
    {&snd_coge[1], "sonidos/_moneda.wav", false},
    {&snd_arana, "sonidos/_arana.wav", false},
    {&snd_pompa, "sonidos/_pompa.wav", false},
    {&snd_interruptor, "sonidos/_interruptor.wav", false},
    {&snd_ok, "sonidos/_ok.wav", false},
    {&snd_mal, "sonidos/_mal.wav", false},
    {&musica_juego, "sonidos/juego.ogg", true},
    {&musica_intro, "sonidos/intro.ogg", true},
    {&musica_gameover, "sonidos/gameover.ogg", true},
}};

// cells 0 loads a single picture; otherwise a strip of that many cells of
// cell_width x cell_height, starting at cell 0.
struct picture_slot {
    // The global reference that load_pictures overwrites and release_assets resets.
    picture_ref* slot;
    const char* name;
    // For example {3, 5, 10} loads ten cells of 3x5 pixels from numeros.png, which dibujaNumero
    // picks by digit value 0 to 9.
    int cell_width = 0;
    int cell_height = 0;
    int cells = 0;
};

// In load order. The driving mask is not here: its microgame reads it as a
// pixel map each time one is made.
const std::array<picture_slot, 51> picture_slots = {{
    {&gfx_numeros, "interfaz/numeros.png", 3, 5, 10},
    {&img_dispara[0], "dispara/nave.png"},
    {&img_dispara[1], "dispara/laser.png"},
    {&img_dispara[2], "dispara/marciano.png"},
    {&img_dispara[3], "dispara/texto.png"},
    {&img_copia[0], "copia/fondo.png"},
    {&img_copia[1], "copia/ventana.png", 3, 4, 2},
    {&img_copia[2], "copia/texto.png"},
    {&img_conduce[0], "conduce/fondo.png"},
    {&img_conduce[1], "conduce/coche.png"},
    {&img_conduce[2], "conduce/texto.png"},
    {&img_gatoperrocerdo[0], "gatoperrocerdo/gato.png"},
    {&img_gatoperrocerdo[1], "gatoperrocerdo/perro.png"},
    {&img_gatoperrocerdo[2], "gatoperrocerdo/cerdo.png"},
    {&img_gatoperrocerdo[3], "gatoperrocerdo/texto_gato.png"},
    {&img_gatoperrocerdo[4], "gatoperrocerdo/texto_perro.png"},
    {&img_gatoperrocerdo[5], "gatoperrocerdo/texto_cerdo.png"},
    {&img_caga[0], "caga/cagon.png", 12, 17, 2},
    {&img_caga[1], "caga/fondo.png"},
    {&img_caga[2], "caga/texto.png"},
    {&img_invertido[0], "invertido/arana.png"},
    {&img_invertido[1], "invertido/fondo.png"},
    {&img_invertido[2], "invertido/texto.png"},
    {&img_mata[0], "mata/bueno.png", 24, 18, 2},
    {&img_mata[1], "mata/fondo.png"},
    {&img_mata[2], "mata/texto.png"},
    {&img_mata[3], "mata/malo.png"},
    {&img_cruje[0], "cruje/topo.png", 11, 11, 3},
    {&img_cruje[1], "cruje/fondo.png"},
    {&img_cruje[2], "cruje/texto.png"},
    {&img_explota[0], "explota/fondo.png"},
    {&img_explota[1], "explota/grande.png"},
    {&img_explota[2], "explota/mediana.png"},
    {&img_explota[3], "explota/pequena.png"},
    {&img_explota[4], "explota/texto_grande.png"},
    {&img_explota[5], "explota/texto_mediano.png"},
    {&img_explota[6], "explota/texto_pequeno.png"},
    {&img_coge[0], "coge/dolm.png", 4, 8, 2},
    {&img_coge[1], "coge/fondo.png"},
    {&img_coge[2], "coge/texto.png"},
    {&img_coge[3], "coge/moneda.png"},
    {&img_puntero, "interfaz/puntero.png"},
    {&img_titulo, "interfaz/titulo.png"},
    {&img_opciones, "interfaz/opciones.png"},
    {&img_grelk, "interfaz/grelk.png"},
    {&img_score, "interfaz/score.png"},
    {&img_gameover, "interfaz/gameover.png"},
    {&img_instrucciones, "interfaz/instrucciones.png"},
    {&img_logo, "interfaz/logo.png"},
    {&img_cartel1, "interfaz/cartel1.png"},
    {&img_cartel2, "interfaz/cartel2.png"},
}};

}  // namespace

// Only the first embedded file with a matching name is added, through the inner break. A name with
// no embedded file is passed over without a word; the failure shows only later, when its loader
// throws "no such built-in file".
void register_files(platform::system& system) {
    const auto built_in = platform::embedded_files();
    for (const char* name : catalogue_names) {
        for (const auto& file : built_in) {
            if (file.name == name) {
                system.files.add(name, file.bytes);
                break;
            }
        }
    }
}

// Built from the same table as load_sounds, so a prefetch with these URLs follows the order in
// which the sounds are then loaded.
std::vector<std::string> sound_urls() {
    std::vector<std::string> urls;
    for (const auto& s : sound_slots) urls.push_back(std::string("incbin::") + s.name);
    return urls;
}

// The first load_sound starts the audio output. A missing or undecodable file throws out of the
// loop, leaving this slot and every later one as they were.
void load_sounds() {
    for (const auto& s : sound_slots) *s.slot = host().load_sound(std::string("incbin::") + s.name, s.loop);
}

// A row with cells 0 goes to load_picture; any other row loads a strip of that many cells, always
// starting at cell 0.
void load_pictures() {
    for (const auto& p : picture_slots) {
        const std::string url = std::string("Incbin::") + p.name;
        *p.slot = p.cells == 0 ? host().load_picture(url) : host().load_strip(url, p.cell_width, p.cell_height, 0, p.cells);
    }
}

// Replaces the music channel with a default one before the sound references are dropped, then
// empties both tables. The catalogue keeps its files, so load_sounds and load_pictures can run
// again afterwards.
void release_assets() {
    canal_musica = platform::channel();
    for (const auto& s : sound_slots) s.slot->reset();
    for (const auto& p : picture_slots) p.slot->reset();
}
