#pragma once
// Find the upside-down spider: nine spiders stand in a 3x3 grid and one of
// them, picked at random, is drawn mirrored top to bottom. A press on it
// wins, a press on any other spider loses, a press between them does
// nothing.
#include <array>

#include "shell/tjuego.h"

struct tarana {
    int x = 0;
    int y = 0;
    picture_ref img;
    int seleccion = 0;  // 1 on the upside-down one
};

class tinvertido : public tjuego {
public:
    std::array<std::array<tarana, 3>, 3> arana;  // [column][row]
    picture_ref fondo;

    int actualiza() override;
    int renderiza() override;
    int borra() override;

    static std::shared_ptr<tinvertido> crea(picture_table imgs, int x, int y);

private:
    void pulsa();
    void dibuja_aranas();
};
