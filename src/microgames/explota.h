#pragma once
// Pop the named bubble: a big, a medium and a small bubble drift diagonally
// and bounce off the canvas's edges; the instruction names one size. A press
// pops every bubble whose hit square holds the pointer, and each of them
// gives its own verdict: won for the named one, lost for the others.
#include <array>
#include <cstdint>

#include "shell/tjuego.h"

struct tburbuja {
    // The bubbles' start places are dealt into these; start-up makes them
    // three zeros each.
    static inline std::array<std::int32_t, 3> posx{};
    static inline std::array<std::int32_t, 3> posy{};

    int x = 0;
    int y = 0;
    int vx = 0;  // -1 or +1
    int vy = 0;  // -1 or +1
    picture_ref img;
    int seleccion = 0;  // 1 on the bubble the instruction names
    int radio = 0;      // half the side of the square hit area

    static int calculaposiciones();
    // s is the size index: 0 big, 1 medium, 2 small.
    static tburbuja crea(picture_ref img, int s, int seleccion);
    int clicado(int px, int py);
    int actualiza();
};

class texplota : public tjuego {
public:
    std::array<tburbuja, 3> burbuja;  // by size index: 0 big, 1 medium, 2 small
    picture_ref fondo;

    int actualiza() override;
    int renderiza() override;
    int borra() override;

    static std::shared_ptr<texplota> crea(picture_table imgs, int x, int y);

private:
    void pincha();
};
