#pragma once
// How the recording bot plays each kind of microgame: it looks at the live
// microgame as the last frame left it and acts only through its hand.
#include <memory>

#include "recorder/hand.h"
#include "support/player.h"

// What the bot means to do with one microgame. The variant picks among the
// ways a kind can be won or lost; patience is the frames it takes to react.
struct intent {
    aim goal = aim::win;
    int variant = 0;
    int patience = 0;
};

class kind_player {
public:
    explicit kind_player(intent how) : how_(how), rest_(how.patience) {}
    virtual ~kind_player() = default;

    // Sets up the coming frame's input. A press acts only when the latch is
    // open and the hand is free, so the bot waits for both.
    void next(const tjuego& juego, hand& h);

protected:
    virtual void act(const tjuego& juego, hand& h) = 0;
    // Thinks for this many more frames before it acts again.
    void rest(int frames) { rest_ = frames; }
    bool winning() const { return how_.goal == aim::win; }
    int variant() const { return how_.variant; }
    // Presses with the pointer on canvas unit (cx, cy).
    static void press_at(const tjuego& juego, hand& h, int cx, int cy);

private:
    intent how_;
    int rest_;
};

// The player of kind number k (1 to 10 in the rotation).
std::unique_ptr<kind_player> player_for(int k, intent how);
