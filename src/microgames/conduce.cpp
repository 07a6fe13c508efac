#include "microgames/conduce.h"

#include <cstdint>

#include "shell/drawing.h"

std::shared_ptr<tconduce> tconduce::crea(picture_table imgs, int x, int y) {
    auto juego = std::make_shared<tconduce>();
    juego->direccion = host().dice.between(0, 3);
    // The instruction stands in the middle of the track.
    juego->textoy = 60;
    juego->texto = imgs[2];
    juego->offsetx = float(x);
    juego->offsety = float(y);
    juego->fondo = imgs[0];
    juego->coche.img = imgs[1];
    juego->coche.x = 80;
    juego->coche.y = 100;
    juego->coche.ang = 0;
    juego->coche.vel = 0;
    // Every microgame decodes its own mask, so none shares or keeps another's.
    juego->mascara = host().load_pixmap("incbin::conduce/mascara.png");
    return juego;
}

int tconduce::actualiza() {
    if (take_press()) {
        pulsa();
    }
    free_latch();
    if (coche.mueve(mascara) == 0) fin = 1;
    return 0;
}

// Wherever it lands in the window, the first press starts the car and every
// later one turns it clockwise; the car moves on in this same frame.
void tconduce::pulsa() {
    if (coche.vel == 0) {
        coche.vel = 2;
        coche.snd_motor = host().audio.play(snd_conduce[0]);
        return;
    }
    host().audio.play(snd_conduce[1]);
    coche.ang += 1;
    if (coche.ang > 3) coche.ang = 0;
}

// The mask never gets read outside its 40x30 cells: its border is black,
// the car moves less than a cell a frame, and the first black cell ends the
// lap.
int tcoche::mueve(const platform::pixmap& mascara) {
    if (ang == 0) x -= vel;
    if (ang == 1) y -= vel;
    if (ang == 2) x += vel;
    if (ang == 3) y += vel;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    getRGB(mascara.read(x / 4, y / 4), r, g, b);
    // Checkpoints count only in order; one met early does nothing.
    if (meta == 0 && r > 250 && g < 5 && b < 5) {
        meta = 1;
    } else if (meta == 1 && r < 5 && g > 250 && b < 5) {
        meta = 2;
    } else if (meta == 2 && r < 5 && g < 5 && b > 250) {
        snd_motor.stop();
        tjuego::bien();
        return 0;
    }
    if (r < 5 && g < 5 && b < 5) {
        tjuego::mal();
        host().audio.play(snd_conduce[2]);
        snd_motor.stop();
        return 0;
    }
    return 1;
}

// The car's picture faces right; a positive angle turns it clockwise.
int tcoche::dibuja() {
    static constexpr float giro[4] = {180.0f, 270.0f, 0.0f, 90.0f};
    auto& screen = host().screen();
    screen.set_rotation(giro[ang]);
    screen.draw(*img, float(x), float(y));
    screen.set_rotation(0.0f);
    return 0;
}

int tconduce::renderiza() {
    dibuja_escena();
    refleja();
    auto& screen = host().screen();
    // The instruction and the outline are never mirrored.
    screen.set_scale(4, 4);
    dibujaTexto();
    close_canvas();
    return 0;
}

void tconduce::dibuja_escena() {
    auto& screen = host().screen();
    screen.set_clear_colour(50, 50, 50);
    screen.clear();
    screen.set_scale(4, 4);
    screen.draw(*fondo, 80.0f, 60.0f);
    coche.dibuja();
}

// The unmirrored scene is captured and drawn back over itself through the
// mirroring; it covers the canvas exactly, so nothing of the first pass
// shows.
void tconduce::refleja() {
    static constexpr float espejo_x[4] = {1.0f, -1.0f, 1.0f, -1.0f};
    static constexpr float espejo_y[4] = {1.0f, 1.0f, -1.0f, -1.0f};
    auto& screen = host().screen();
    const picture_ref escena = canvas_picture();
    screen.set_scale(espejo_x[direccion], espejo_y[direccion]);
    screen.draw(*escena, 80.0f, 60.0f);
}

// A car that never started has an empty motor channel, and stopping it does
// nothing.
int tconduce::borra() {
    coche.snd_motor.stop();
    leave_list();
    return 0;
}
