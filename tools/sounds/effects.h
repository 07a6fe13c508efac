#pragma once
// The game's sound effects, one function each. Every function fills the
// whole length it is given; the generator then sets the level, fades the
// ends and writes the file.
#include <cstddef>
#include <vector>

namespace sounds {

struct stereo {
    std::vector<double> left;
    std::vector<double> right;
};

// What each effect is made from: the sample rate and the frame count.
struct canvas {
    double rate;
    std::size_t frames;
    double seconds(std::size_t frame) const { return static_cast<double>(frame) / rate; }
};

// Both sides the same.
stereo centred(std::vector<double> mono);

// Adds a mono sound into a stereo one at a place from -1 (left) to 1
// (right), keeping its power the same wherever it stands.
void add_panned(stereo& out, const std::vector<double>& mono, double place, std::size_t start = 0);

// animals.cpp
stereo gato(const canvas& c);
stereo perro(const canvas& c);
stereo cerdo(const canvas& c);

// farts.cpp
stereo pedo_corto(const canvas& c);
stereo pedo_normal(const canvas& c);
stereo pedo_largo(const canvas& c);

// driving.cpp
stereo motor(const canvas& c);
stereo derrape(const canvas& c);
stereo choque(const canvas& c);

// fighting.cpp
stereo laser(const canvas& c);
stereo explosion(const canvas& c);
stereo espada(const canvas& c);
stereo grito(const canvas& c);
stereo golpe(const canvas& c);
stereo golpe2(const canvas& c);

// small.cpp
stereo salto(const canvas& c);
stereo moneda(const canvas& c);
stereo arana(const canvas& c);
stereo pompa(const canvas& c);
stereo interruptor(const canvas& c);
stereo ok(const canvas& c);
stereo mal(const canvas& c);

}  // namespace sounds
