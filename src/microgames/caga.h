#pragma once
// Fart the shown count: a man on a toilet must fart exactly as many times
// as the number says. A press starts a fart of random length; a press while
// one still lasts loses. The count at zero when the last fart ends wins.
#include "shell/tjuego.h"

struct tcagon {
    int x = 0;
    int y = 0;
    picture_ref img;  // two cells: seated, lifted off the seat
    int pedos = 0;    // farts still to make; a press too many takes it below 0
    int pedando = 0;  // frames left of the fart now sounding

    int peda();
    int dibuja();
    int actualiza();
};

class tcaga : public tjuego {
public:
    picture_ref fondo;
    tcagon cagon;

    int actualiza() override;
    int renderiza() override;
    int borra() override;

    static std::shared_ptr<tcaga> crea(picture_table imgs, int x, int y);
};
