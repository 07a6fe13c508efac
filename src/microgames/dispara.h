#pragma once
// Shoot the aliens: a ship patrols the bottom of the canvas by itself and a
// press fires its one laser straight up. Two shots per alien; clearing the
// row with a shot to spare wins, and the shot that uses up the last one
// loses when it ends, hit or miss.
#include <vector>

#include "shell/tjuego.h"

struct tnave {
    int x = 0;
    int y = 0;
    picture_ref img;
    int vel = 0;  // 3 or -3
};

struct tmarciano {
    int x = 0;
    int y = 0;
    picture_ref img;
    int estado = 0;  // 1 alive, 0 destroyed
};

struct tlaser {
    int x = 0;
    int y = 0;
    picture_ref img;
    int estado = 0;  // 1 in flight, 0 parked
};

class tdispara : public tjuego {
public:
    tnave nave;
    tlaser laser;
    std::vector<tmarciano> marciano;  // index 0 leftmost
    int nmarcianos = 0;
    int balas = 0;  // shots left

    int actualiza() override;
    int renderiza() override;
    int borra() override;

    static std::shared_ptr<tdispara> crea(picture_table imgs, int x, int y);

private:
    void mueve_nave();
    void dispara();
    void vuela_laser();
    int pasa_marcianos();
    void aparca_laser();
};
