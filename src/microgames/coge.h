#pragma once
// Collect the coins: a hero at the left end of the floor waits for the
// first press, then walks right and never stops; each later press on the
// ground makes him jump. The coins hang exactly at the top of his jump.
// Taking every coin wins; walking off the right edge loses.
#include <vector>

#include "shell/tjuego.h"

struct tmoneda {
    int x = 0;
    int y = 0;
    picture_ref img;
    int estado = 1;  // 1 present, 0 taken

    int dibuja();
};

struct tdolm {
    int suelo = 0;  // his centre y while he stands on the ground
    int x = 0;
    int y = 0;
    picture_ref img;  // cell 0 on the ground, cell 1 in the air
    int saltando = 0;
    int vx = 0;        // 0 until the first press, then 1 for good
    float vy = 0.0f;   // negative upward

    int salta();
    int dibuja();
    // Answers 0 when he has walked past the right edge in this update.
    int actualiza();
};

class tcoge : public tjuego {
public:
    picture_ref fondo;
    tdolm dolm;
    std::vector<tmoneda> moneda;  // index 0 leftmost
    int nmonedas = 0;
    int cogidas = 0;

    int actualiza() override;
    int renderiza() override;
    int borra() override;

    static std::shared_ptr<tcoge> crea(picture_table imgs, int x, int y);

private:
    void coge_monedas();
};
