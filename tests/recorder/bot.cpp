#include "recorder/bot.h"

#include <algorithm>

#include "shell/globals.h"
#include "shell/tjuego.h"

namespace {

// A frame at 60 frames a second, to the whole millisecond.
constexpr std::uint32_t frame_ms = 17;

}  // namespace

frame_input bot::next(const headless_game& game) {
    if (screen_now() != screen_) {
        screen_ = screen_now();
        screen_frames_ = 0;
        lingered_ = 0;
        if (screen_ == "juego") {
            ++run_;
            run_microgames_ = 0;
            giving_up_ = false;
        }
    }
    ++screen_frames_;
    hand_.begin(frame_ms);
    if (screen_ == "menu")
        menu(game);
    else if (screen_ == "instrucciones")
        instructions();
    else if (screen_ == "juego")
        play(game);
    else if (screen_ == "gameover")
        game_over(game);
    return hand_.take();
}

bool bot::done(const headless_game& game) const {
    if (game.ended()) return true;
    if (!finishing(game)) return false;
    if (plan_.end == session_plan::in_play) return screen_now() == "juego";
    if (plan_.end == session_plan::game_over)
        return screen_now() == "gameover" && screen_ == "gameover" && screen_frames_ >= 90;
    return false;
}

const run_end& bot::run_plan(int run) const {
    return plan_.runs[std::min(std::size_t(run), plan_.runs.size() - 1)];
}

// In one session the player clicks once during every lock-out too, which
// the screens throw away.
void bot::click_when_ready(int x, int y) {
    if (!hand_.free()) return;
    if (_contador > 0) {
        if (plan_.number == 2 && _contador == 60) hand_.press();
        return;
    }
    if (lingered_++ < 5 + (run_ * 11 + plan_.number * 7 + screen_frames_ % 3) % 40) return;
    hand_.point(x, y);
    hand_.press();
}

void bot::menu(const headless_game& game) {
    if (finishing(game) && plan_.end == session_plan::quit) {
        if (screen_frames_ == 30) hand_.escape();
        return;
    }
    click_when_ready(250, 330);
}

void bot::instructions() {
    if (run_plan(run_ + 1).how == run_end::escape_on_instructions && screen_frames_ == 40) hand_.escape();
    click_when_ready(320, 240);
}

void bot::game_over(const headless_game& game) {
    if (finishing(game) && plan_.end == session_plan::game_over) return;
    if ((run_ + plan_.number) % 2 == 0) {
        click_when_ready(330, 350);
    } else if (_contador == 0 && lingered_++ == 20) {
        hand_.escape();
    }
}

void bot::play(const headless_game& game) {
    ++microgame_frames_;
    if (tjuego::siguienteJuego != seen_kind_) {
        seen_kind_ = tjuego::siguienteJuego;
        new_microgame(seen_kind_ == 1 ? tjuego::numeroJuegos : seen_kind_ - 1, game);
    }
    if (tjuego::lista_juegos.empty()) return;
    settle(game);
    const run_end& run = run_plan(run_);
    if (run.how == run_end::escape_in_play && run_microgames_ == run.microgames && microgame_frames_ == 25)
        hand_.escape();
    // A stall of a few seconds now and then: the run loses one second.
    if ((plan_.number + run_microgames_) % 7 == 3 && microgame_frames_ == 15)
        hand_.pause(1500 + 1000 * std::uint32_t(run_microgames_ % 4));
    if (finishing(game) || (run.how == run_end::clock && run_microgames_ > 45)) giving_up_ = true;
    player_->next(*tjuego::lista_juegos.front(), hand_);
}

// Each kind is won twice and lost once in every three visits, the loss
// falling at a different visit in each session, and each loss of a kind
// takes the next of its ways to lose. Once the bot gives up it loses every
// microgame quickly, so that the clock runs out.
void bot::new_microgame(int k, const headless_game& game) {
    ++run_microgames_;
    microgame_frames_ = 0;
    const int visit = visits_[std::size_t(k)]++;
    intent how;
    how.goal = giving_up_ || (visit + plan_.number) % 3 == 1 ? aim::lose : aim::win;
    how.variant = visit / 3 + plan_.number;
    how.patience = giving_up_ ? 2 : 4 + (visit * 13 + k * 7 + plan_.number * 5) % 36;
    player_ = player_for(k, how);
    goal_ = how.goal;
    // A microgame decided as it was made (a copy with no lit window) is
    // no doing of the bot's.
    settled_ = !tjuego::lista_juegos.empty() && tjuego::lista_juegos.front()->fin != 0;
    bien_before_ = game.lines("BIEN");
    mal_before_ = game.lines("MAL");
}

void bot::settle(const headless_game& game) {
    if (settled_ || tjuego::lista_juegos.front()->fin == 0) return;
    settled_ = true;
    const bool won = game.lines("BIEN") > bien_before_;
    const bool lost = game.lines("MAL") > mal_before_;
    ++outcomes_[goal_ == aim::win ? 0 : 1][won && lost ? 2 : won ? 0 : 1];
}

std::string bot::aims() const {
    std::string text;
    const char* const aims[] = {"meant to win", "meant to lose"};
    for (int a = 0; a < 2; ++a) {
        const auto& o = outcomes_[std::size_t(a)];
        text += std::string(a == 0 ? "" : "; ") + aims[a] + ": " + std::to_string(o[0]) + " won, " +
                std::to_string(o[1]) + " lost, " + std::to_string(o[2]) + " both";
    }
    return text;
}
