#pragma once
// Strike the enemy: the hero stands on the left of the field while an enemy
// paces to and fro on his right. A press anywhere in the window makes the
// hero strike, judged at once by where the enemy stands; the verdict comes
// when the strike is over, ten frames after the press.
#include <memory>

#include "shell/tjuego.h"

struct tmalo {
    int x = 0;
    int y = 0;
    picture_ref img;
    int vel = 0;     // -4 or 4 while walking
    int estado = 1;  // 1 walking, 0 struck: it never walks again

    int dibuja();
    int actualiza();
};

struct tbueno {
    int x = 0;
    int y = 0;
    picture_ref img;   // strip: cell 0 at rest, cell 1 striking
    int atacando = 0;  // frames left of the strike under way
    int ok = 0;        // the latest strike: 0 none yet, 1 missed, 2 hit

    int ataca(tmalo& malo);
    int dibuja();
    int actualiza();
};

class tmata : public tjuego {
public:
    picture_ref fondo;
    tbueno bueno;
    tmalo malo;

    int actualiza() override;
    int renderiza() override;
    int borra() override;

    static std::shared_ptr<tmata> crea(picture_table imgs, int x, int y);
};
