#pragma once
// Click the named animal: a cat, a dog and a pig stand shuffled on three
// places, and the instruction gives the call of one of them. A press on an
// animal plays its voice and decides at once: won on the named one, lost on
// the others.
#include <array>

#include "shell/tjuego.h"

struct tanimal {
    int x = 0;
    int y = 0;
    picture_ref img;
    int seleccion = 0;  // 1 on the animal the instruction names
};

class tgatoperrocerdo : public tjuego {
public:
    // Index 0 the cat, 1 the dog, 2 the pig, matching their voices in
    // snd_animal and their pictures in the table.
    std::array<tanimal, 3> animal;

    int actualiza() override;
    int renderiza() override;
    int borra() override;

    static std::shared_ptr<tgatoperrocerdo> crea(picture_table imgs, int x, int y);

private:
    void pulsa();
};
