#include "recorder/players.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "microgames/caga.h"
#include "microgames/coge.h"
#include "microgames/conduce.h"
#include "microgames/copia.h"
#include "microgames/cruje.h"
#include "microgames/dispara.h"
#include "microgames/explota.h"
#include "microgames/gatoperrocerdo.h"
#include "microgames/invertido.h"
#include "microgames/mata.h"

void kind_player::next(const tjuego& juego, hand& h) {
    if (juego.fin != 0 || juego.click != 0 || !h.free()) return;
    if (rest_ > 0) {
        --rest_;
        return;
    }
    act(juego, h);
}

void kind_player::press_at(const tjuego& juego, hand& h, int cx, int cy) {
    h.point_canvas(juego, cx, cy);
    h.press();
}

namespace {

using point = std::pair<int, int>;

// A canvas point where a press lands on nothing in any kind that cares.
constexpr point empty_ground{80, 100};

template <class kind>
class player : public kind_player {
public:
    using kind_player::kind_player;

protected:
    void act(const tjuego& juego, hand& h) final { play(dynamic_cast<const kind&>(juego), h); }
    virtual void play(const kind& juego, hand& h) = 0;
};

// Shoot the aliens: fire when the ship is lined up under a live alien to
// win. To lose, either miss every shot, or down all aliens but one, miss
// until one shot is left and down the last with it.
class dispara_player : public player<tdispara> {
    using player::player;
    void play(const tdispara& j, hand& h) override {
        if (j.laser.estado != 0) return;
        const int x = j.nave.x + j.nave.vel;  // the ship moves before it fires
        int alive = 0;
        bool lined = false;
        for (const auto& m : j.marciano) {
            if (m.estado == 0) continue;
            ++alive;
            lined = lined || std::abs(m.x - x) < 10;
        }
        bool fire = lined;
        if (!winning() && variant() % 2 == 0) fire = !lined;
        if (!winning() && variant() % 2 == 1 && alive == 1) fire = lined == (j.balas == 1);
        if (fire) press_at(j, h, 80, 60);
    }
};

// Copy the windows: switch every lit window of the model on the copy. To
// lose, waste a switch first, on a window the model has dark, or on a lit
// one switched twice when none is dark.
class copia_player : public player<tcopia> {
    using player::player;
    std::vector<point> presses_;
    std::size_t done_ = 0;

    void plan(const tcopia& j) {
        std::vector<point> lit, dark;
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                (j.original[col][row] != 0 ? lit : dark).emplace_back(j.cx[col][row], j.cy[col][row]);
        if (variant() % 4 == 3) presses_.push_back(empty_ground);
        if (!winning()) {
            if (dark.empty()) presses_.push_back(lit.front());
            presses_.push_back(dark.empty() ? lit.front() : dark.front());
        }
        presses_.insert(presses_.end(), lit.begin(), lit.end());
    }
    void play(const tcopia& j, hand& h) override {
        if (presses_.empty()) plan(j);
        if (done_ == presses_.size()) return;
        press_at(j, h, presses_[done_].first, presses_[done_].second);
        ++done_;
        rest(4 + int(done_ * 5 + variant()) % 14);
    }
};

// Drive a lap: start, then turn on the middle of each lane: up the left
// lane, right along the top, down the right lane, left along the bottom into
// the finish. To lose, drive into the grass: no turn at all, a turn up too
// early, or a turn down too early.
class conduce_player : public player<tconduce> {
    using player::player;
    bool turn_now(const tcoche& c) const {
        const int way = variant() % 3;
        if (!winning() && way == 0) return false;
        const int up_x = !winning() && way == 1 ? 40 : 20;
        const int down_x = !winning() && way == 2 ? 100 : 140;
        switch (c.ang) {
        case 0: return c.x == up_x;
        case 1: return c.y == 14;
        case 2: return c.x == down_x;
        default: return c.y == 100;
        }
    }
    void play(const tconduce& j, hand& h) override {
        if (j.coche.vel == 0 || turn_now(j.coche)) press_at(j, h, 40 + variant() % 80, 60);
    }
};

// Click the named animal, sometimes after a press on the empty ground; to
// lose, one of the other two.
class gatoperrocerdo_player : public player<tgatoperrocerdo> {
    using player::player;
    bool strayed_ = false;
    void play(const tgatoperrocerdo& j, hand& h) override {
        if (variant() % 3 == 2 && !strayed_) {
            strayed_ = true;
            press_at(j, h, empty_ground.first, empty_ground.second);
            rest(12);
            return;
        }
        int named = 0;
        while (j.animal[named].seleccion == 0) ++named;
        const int target = winning() ? named : (named + 1 + variant() % 2) % 3;
        press_at(j, h, j.animal[target].x, j.animal[target].y);
    }
};

// Fart the shown count: one press per fart, each once the last has ended.
// To lose, press during a fart, or press once more in the frame of the win
// and then during the fart that starts.
class caga_player : public player<tcaga> {
    using player::player;
    void play(const tcaga& j, hand& h) override {
        const tcagon& c = j.cagon;
        const bool one_too_many = !winning() && variant() % 2 == 1;
        if (c.pedando > 0) {
            if (!winning() && (!one_too_many || c.pedos < 0)) press_at(j, h, 80, 60);
            return;
        }
        if (c.pedos > 0 || (one_too_many && c.pedos == 0)) {
            press_at(j, h, 80, 60);
            rest(one_too_many ? 0 : (variant() * 7 + c.pedos * 5) % 30);
        }
    }
};

// Strike the enemy: strike while it stands within reach. To lose, strike
// while it is out of sight, or strike it and strike again once it has been
// flung out of reach.
class mata_player : public player<tmata> {
    using player::player;
    int strikes_ = 0;
    void play(const tmata& j, hand& h) override {
        const tmalo& m = j.malo;
        const bool within = m.estado != 0 && m.x < 110;
        bool strike = within;
        if (!winning() && variant() % 2 == 0) strike = strikes_ == 0 && m.estado != 0 && m.x >= 188;
        if (!winning() && variant() % 2 == 1)
            strike = strikes_ == 0 ? within : strikes_ == 1 && m.estado == 0 && m.x >= 110 && j.bueno.atacando > 0;
        if (!strike) return;
        ++strikes_;
        press_at(j, h, 80, 60);
    }
};

// Whack the moles, often waiting for each to show its head. To lose, miss
// twice, or whack the first mole twice and miss once.
class cruje_player : public player<tcruje> {
    using player::player;
    std::vector<int> targets_;  // mole index, or -1 for the empty ground
    std::size_t done_ = 0;
    int waited_ = 0;

    void plan(const tcruje& j) {
        if (!winning() && (variant() % 2 == 0 || j.ntopos == 1)) targets_ = {-1, -1};
        if (!winning() && targets_.empty()) targets_ = {0, 0, -1};
        for (int i = winning() ? 0 : 1; i < j.ntopos; ++i) targets_.push_back(i);
    }
    void play(const tcruje& j, hand& h) override {
        if (targets_.empty()) plan(j);
        if (done_ == targets_.size()) return;
        const int target = targets_[done_];
        if (target < 0) {
            press_at(j, h, empty_ground.first, empty_ground.second);
        } else {
            const ttopo& mole = j.topo[std::size_t(target)];
            if (variant() % 2 == 0 && mole.estado != 1 && waited_++ < 40) return;
            press_at(j, h, mole.x, mole.y);
        }
        ++done_;
        waited_ = 0;
        rest(3 + int(done_ * 7 + variant()) % 12);
    }
};

// Find the upside-down spider, sometimes after a press between spiders; to
// lose, a spider of another column.
class invertido_player : public player<tinvertido> {
    using player::player;
    bool strayed_ = false;
    void play(const tinvertido& j, hand& h) override {
        if (variant() % 3 == 1 && !strayed_) {
            strayed_ = true;
            press_at(j, h, 55, 40);
            rest(10);
            return;
        }
        for (int col = 0; col < 3; ++col) {
            for (int row = 0; row < 3; ++row) {
                if (j.arana[col][row].seleccion == 0) continue;
                const tarana& target = winning() ? j.arana[col][row] : j.arana[(col + 1) % 3][(row + variant()) % 3];
                press_at(j, h, target.x, target.y);
                return;
            }
        }
    }
};

// Pop the named bubble where no other bubble's square reaches; to lose,
// another bubble clear of the named one. Now and then the player waits a
// while for the named bubble to cross another and pops both at once.
class explota_player : public player<texplota> {
    using player::player;
    int tries_ = 0;

    static bool in(const tburbuja& b, int x, int y) {
        return std::abs(x - b.x) <= b.radio && std::abs(y - b.y) <= b.radio;
    }
    // The canvas point nearest the first bubble's centre that lies in the
    // square of every bubble in hit and of none outside it.
    static bool find(const texplota& j, const std::vector<int>& hit, point& found) {
        const tburbuja& first = j.burbuja[std::size_t(hit.front())];
        for (int d = 0; d <= first.radio; ++d) {
            for (int dy = -d; dy <= d; ++dy) {
                for (int dx = -d; dx <= d; ++dx) {
                    if (std::max(std::abs(dx), std::abs(dy)) != d) continue;
                    const int x = first.x + dx;
                    const int y = first.y + dy;
                    if (x < 0 || x > 159 || y < 0 || y > 119) continue;
                    bool right = true;
                    for (int i = 0; i < 3; ++i) {
                        const bool wanted = std::find(hit.begin(), hit.end(), i) != hit.end();
                        right = right && in(j.burbuja[std::size_t(i)], x, y) == wanted;
                    }
                    if (right) {
                        found = {x, y};
                        return true;
                    }
                }
            }
        }
        return false;
    }
    void play(const texplota& j, hand& h) override {
        int named = 0;
        while (j.burbuja[std::size_t(named)].seleccion == 0) ++named;
        std::vector<std::vector<int>> choices;
        if (winning() && variant() % 4 == 3 && tries_++ < 150)
            choices = {{named, (named + 1) % 3}, {named, (named + 2) % 3}};
        else if (winning())
            choices = {{named}};
        else
            choices = {{(named + 1) % 3}, {(named + 2) % 3}};
        point p;
        for (const auto& hit : choices) {
            if (!find(j, hit, p)) continue;
            press_at(j, h, p.first, p.second);
            return;
        }
    }
};

// Collect the coins: start walking, then jump a little before each coin.
// To lose, never jump, or leave the last coin behind.
class coge_player : public player<tcoge> {
    using player::player;
    void play(const tcoge& j, hand& h) override {
        const tdolm& d = j.dolm;
        if (d.vx == 0) {
            press_at(j, h, 80, 60);
            return;
        }
        if (d.saltando != 0) return;
        std::size_t next = 0;
        while (next < j.moneda.size() && j.moneda[next].estado == 0) ++next;
        if (next == j.moneda.size()) return;
        if (!winning() && (variant() % 2 == 0 || next + 1 == j.moneda.size())) return;
        const int lead = 6 + variant() * 5 % 11;
        const int coin = j.moneda[next].x;
        if (d.x >= coin - lead && d.x <= coin + 3) press_at(j, h, 80, 60);
    }
};

}  // namespace

std::unique_ptr<kind_player> player_for(int k, intent how) {
    switch (k) {
    case 1: return std::make_unique<dispara_player>(how);
    case 2: return std::make_unique<copia_player>(how);
    case 3: return std::make_unique<conduce_player>(how);
    case 4: return std::make_unique<gatoperrocerdo_player>(how);
    case 5: return std::make_unique<caga_player>(how);
    case 6: return std::make_unique<mata_player>(how);
    case 7: return std::make_unique<cruje_player>(how);
    case 8: return std::make_unique<invertido_player>(how);
    case 9: return std::make_unique<explota_player>(how);
    default: return std::make_unique<coge_player>(how);
    }
}
