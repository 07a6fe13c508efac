#pragma once
// The base of every microgame kind, and the run that plays them: score,
// countdown, flash colour, the drifting window and the rotation of kinds.
//
// A kind derives from tjuego, overrides actualiza, renderiza and borra, and
// adds a type function crea(imgs, x, y) that the rotation table
// (rotation.cpp) calls. In actualiza it takes presses through take_press
// and free_latch; renderiza ends with close_canvas.
//
// Where things are defined: the microgame's own helpers (dibujaTexto,
// clicado, mx, my, the press latch and the canvas) in tjuego.cpp; the run
// (its type-wide state, bien, mal, creaPartida, creaJuego, actualizaJuegos,
// dibujaJuegos and rebota) in run.cpp.
#include <cstdint>
#include <list>
#include <memory>

#include "shell/globals.h"

class tjuego {
public:
    tjuego() = default;
    virtual ~tjuego() = default;
    tjuego(const tjuego&) = delete;
    tjuego& operator=(const tjuego&) = delete;

    // Screen position of the top-left corner of the 320x240 window.
    float offsetx = 0.0f;
    float offsety = 0.0f;
    // The latest 160x120 picture of the canvas, shown at scale 2.
    picture_ref frame;
    // 1 once the verdict is given; the run replaces the microgame next frame.
    int fin = 0;
    picture_ref texto;
    int textoy = 15;
    // The press latch: 1 from an acted-on press until the button is up or
    // the pointer leaves the window. Starting at 1, a button held while the
    // microgame is made does nothing until pressed again.
    int click = 1;

    virtual int actualiza() = 0;
    virtual int renderiza() = 0;
    virtual int borra() = 0;

    int dibujaTexto();
    int clicado();
    int mx();
    int my();

    static int bien();
    static int mal();
    static int creaPartida();
    static int dibujaJuegos();
    static int actualizaJuegos();
    int rebota();
    static int creaJuego(int x, int y);

    static constexpr int numeroJuegos = 10;
    static int siguienteJuego;
    static std::list<std::shared_ptr<tjuego>> lista_juegos;
    static float rx;
    static float ry;
    static int timeini;
    static int segundos;
    static int puntos;
    static int crojo;
    static int cverde;
    static int contador;

    // Puts the run state back to its values at program start.
    static void reset_run_state();

protected:
    // The press latch, first step of actualiza: a press inside the window
    // acts when the latch is free and the kind's own condition holds; it
    // then takes the latch and answers true.
    bool take_press(bool kind_allows = true);
    // The latch's later step in the same actualiza: it frees once the
    // button is up or the pointer has left the window.
    void free_latch();
    // The last steps of every renderiza: scale 1, the canvas's outline, and
    // the canvas captured as the new frame.
    void close_canvas();
    // The canvas as it stands, as a picture of its own.
    picture_ref canvas_picture();
    // What every borra does: the list lets go of this microgame.
    void leave_list();
};
