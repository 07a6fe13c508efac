#pragma once
// Drawing helpers shared by the screens and the microgames.
#include <cstdint>

// Writes valor with the digit strip, the first character centred at (x, y)
// and each next one 4 * escala further right, at the scale the caller set.
int dibujaNumero(int valor, int x, int y, int escala);

// The white one-pixel outline of a microgame's 160x120 canvas.
int dibujaMarco();

// Splits a 0xAARRGGBB pixel into its colour bytes; alpha is ignored.
int getRGB(std::uint32_t argb, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);
