// A long session: 2,000 microgames of every kind across many runs, ended by Escape and by
// the clock, with no error and no growth of memory from the first thousand
// microgames to the second.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "microgames/dispara.h"
#include "shell/globals.h"
#include "shell/tjuego.h"
#include "support/headless_game.h"
#include "support/player.h"

namespace {

long resident_kib() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// From game over or the menu back into play, as a player clicks through.
void back_to_play(headless_game& game) {
    while (estadoJuego != pantalla::juego) {
        game.click();
        game.step();
        if (_contador > 0) game.step(_contador);
    }
}

void end_run(headless_game& game, int run) {
    if (run % 2 == 0) {
        game.escape();
        game.step();
        ASSERT_EQ(estadoJuego, pantalla::menu);
    } else {
        while (estadoJuego == pantalla::juego) {
            game.advance(1000);
            game.step();
        }
        ASSERT_EQ(estadoJuego, pantalla::gameover);
    }
    back_to_play(game);
}

TEST(soak, two_thousand_microgames_without_growth) {
    headless_game game;
    game.to_play();
    long after_first_thousand = 0;
    int run = 0;
    for (int index = 1; index <= 2000; ++index) {
        ASSERT_EQ(tjuego::lista_juegos.size(), 1u) << "microgame " << index;
        play_microgame(game, index);
        if (index % 250 == 0) end_run(game, run++);
        if (index == 1000) after_first_thousand = resident_kib();
        ASSERT_FALSE(game.ended());
    }
    const long after_second_thousand = resident_kib();
    EXPECT_GE(game.lines(), 2000);
    RecordProperty("rss_kib_after_1000", int(after_first_thousand));
    RecordProperty("rss_kib_after_2000", int(after_second_thousand));
    EXPECT_LE(after_second_thousand, after_first_thousand + after_first_thousand / 50 + 4096)
        << "resident memory grew from " << after_first_thousand << " KiB to " << after_second_thousand << " KiB";
}

}  // namespace
