/*
 * Draws numbers and the screen's frame on the shared display, and splits a packed colour into its
 * channels.
 */
#include "shell/drawing.h"

#include <string>

#include "shell/globals.h"

int dibujaNumero(int valor, int x, int y, int escala) {
    const std::string texto = std::to_string(valor);
    for (std::size_t i = 0; i < texto.size(); ++i) {
        // The minus sign has no cell: it draws nothing but keeps its place.
        const int d = texto[i] - '0';
        // Digits sit 4*escala pixels apart, so -42 at x 10 with escala 1 leaves the sign's place
        // empty and draws 4 at x 14 and 2 at x 18.
        if (d >= 0 && d <= 9) host().screen().draw(*gfx_numeros, float(x + 4 * escala * int(i)), float(y), d);
    }
    return 0;
}

int dibujaMarco() {
    auto& screen = host().screen();
    screen.line(0, 0, 159, 0);
    screen.line(159, 0, 159, 119);
    screen.line(159, 119, 0, 119);
    screen.line(0, 119, 0, 0);
    return 0;
}

// Alpha is dropped: 0xff102030 gives r 0x10, g 0x20, b 0x30.
int getRGB(std::uint32_t argb, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
    b = std::uint8_t(argb & 0xff);
    g = std::uint8_t((argb >> 8) & 0xff);
    r = std::uint8_t((argb >> 16) & 0xff);
    return 0;
}
