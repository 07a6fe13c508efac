#pragma once
// Drive a lap: the first press starts a small car, every later press turns
// it a quarter turn clockwise. A hidden mask judges the car's centre: red,
// green and then blue checkpoints win, any black cell crashes. The scene is
// shown through one of four mirrorings drawn at creation, while the car and
// the mask keep working unmirrored.
#include "platform/audio.h"
#include "platform/pixmap.h"
#include "shell/tjuego.h"

struct tcoche {
    int x = 0;  // canvas position of the centre
    int y = 0;
    picture_ref img;
    int vel = 0;   // 0 standing, 2 from the first press on
    int ang = 0;   // 0 left, 1 up, 2 right, 3 down
    int meta = 0;  // checkpoints passed: 0 none, 1 red, 2 red and green
    platform::channel snd_motor;  // the looping motor; empty until the start

    int dibuja();
    // One step along the heading, then the mask cell under the centre is
    // judged: 1 while the lap goes on, 0 once the verdict is given.
    int mueve(const platform::pixmap& mascara);
};

class tconduce : public tjuego {
public:
    picture_ref fondo;
    tcoche coche;
    platform::pixmap mascara{0, 0};
    int direccion = 0;  // mirroring shown: 0 none, 1 left-right, 2 up-down, 3 both

    int actualiza() override;
    int renderiza() override;
    int borra() override;

    static std::shared_ptr<tconduce> crea(picture_table imgs, int x, int y);

private:
    void pulsa();
    void dibuja_escena();
    void refleja();
};
