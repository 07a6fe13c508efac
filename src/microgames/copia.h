#pragma once
// Copy the windows: two facades at night, each with a 3x3 grid of windows.
// The left one shows a pattern of lit windows; a press on a window of the
// right one switches it. There are exactly as many switches as lit model
// windows, so the copy must be made without a wasted one.
#include <array>

#include "shell/tjuego.h"

class tcopia : public tjuego {
public:
    // Indexed [column][row], column 0 on the left, row 0 at the top.
    using grid = std::array<std::array<int, 3>, 3>;

    grid original{};  // the model: 1 lit, 0 dark
    grid copia{};     // the player's copy, all dark at the start
    // Canvas centres of the model's windows and of the copy's.
    grid ox{};
    grid oy{};
    grid cx{};
    grid cy{};
    picture_ref fondo;
    picture_ref ventana;  // strip: cell 0 dark, cell 1 lit
    int intentos = 0;     // switches left

    int actualiza() override;
    int renderiza() override;
    int borra() override;

    static std::shared_ptr<tcopia> crea(picture_table imgs, int x, int y);

private:
    void pulsa();
    void juzga();
    int diferencias() const;
};
