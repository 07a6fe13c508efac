/*
 * Implements each microgame's own helpers: the shaken instruction text, the pointer test and
 * canvas coordinates, the press latch, canvas capture and removal from the run's list. take_press
 * and free_latch both decide through clicado.
 */
#include "shell/tjuego.h"

#include <algorithm>

#include "shell/drawing.h"

int tjuego::dibujaTexto() {
    // The vertical shake is drawn first.
    const int v = host().dice.between(-1, 1);
    const int h = host().dice.between(-1, 1);
    host().screen().draw(*texto, float(80 + h), float(textoy + v), 0);
    return 0;
}

// The window's edges are outside it; the corner may lie between pixels, so
// the tests are made in real arithmetic.
int tjuego::clicado() {
    const auto& keys = host().keys;
    if (!keys.mouse_down()) return 0;
    const float x = float(keys.pointer_x());
    const float y = float(keys.pointer_y());
    if (!(x > offsetx)) return 0;
    if (!(y > offsety)) return 0;
    if (!(x < offsetx + 320.0f)) return 0;
    if (!(y < offsety + 240.0f)) return 0;
    return 1;
}

// The canvas is shown at scale 2, so a pointer at x 200 with offsetx 160 gives canvas x 20.
int tjuego::mx() { return int((float(host().keys.pointer_x()) - offsetx) / 2.0f); }

int tjuego::my() { return int((float(host().keys.pointer_y()) - offsety) / 2.0f); }

bool tjuego::take_press(bool kind_allows) {
    if (clicado() != 1 || !kind_allows || click != 0) return false;
    click = 1;
    return true;
}

void tjuego::free_latch() {
    if (clicado() == 0) click = 0;
}

void tjuego::close_canvas() {
    host().screen().set_scale(1, 1);
    dibujaMarco();
    frame = canvas_picture();
}

picture_ref tjuego::canvas_picture() {
    auto& screen = host().screen();
    // Takes the back buffer's top-left 160x120, where renderiza drew the canvas.
    return screen.make_picture(screen.grab(0, 0, 160, 120));
}

void tjuego::leave_list() {
    // The callers in run.cpp keep their own shared_ptr while borra runs, so erasing this entry
    // does not end the object mid-call.
    std::erase_if(lista_juegos, [this](const std::shared_ptr<tjuego>& juego) { return juego.get() == this; });
}
