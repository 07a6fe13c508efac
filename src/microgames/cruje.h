#pragma once
// Whack the moles: one to three molehills on a patch of soil, each mole
// popping out and ducking back by itself. A press near a hill whacks its
// mole whether it is out or not; there is one press more than there are
// moles. Whacking the last mole wins, spending the last press without that
// loses.
#include <vector>

#include "shell/tjuego.h"

struct ttopo {
    int x = 0;  // centre of the hill, canvas units
    int y = 0;
    picture_ref img;  // three cells: hidden, out, whacked
    int estado = 0;   // 0 hidden, 1 out, 2 whacked; also the cell drawn
    int fuera = 0;    // frames left in the current hidden or out spell

    int dibuja();
    int actualiza();
};

class tcruje : public tjuego {
public:
    picture_ref fondo;
    std::vector<ttopo> topo;
    int intentos = 0;  // presses left
    int ntopos = 0;

    int actualiza() override;
    int renderiza() override;
    int borra() override;

    static std::shared_ptr<tcruje> crea(picture_table imgs, int x, int y);

private:
    void golpea();
    int mueve_topos();
    void juzga(int golpeados);
};
