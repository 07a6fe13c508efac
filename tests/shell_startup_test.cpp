// Start-up: the catalogue, the question, the display and the asset tables
// as the first frame finds them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <type_traits>

#include "microgames/explota.h"
#include "platform/embedded.h"
#include "shell/assets.h"
#include "shell/globals.h"
#include "shell/programa.h"
#include "shell/tjuego.h"
#include "support/device_rate.h"
#include "support/headless_game.h"
#include "support/headless_settings.h"

namespace {

// This counts the entries of /proc/self/task, one for each thread of the process on Linux.
int threads_now() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return static_cast<int>(std::distance(begin(tasks), end(tasks)));
}

// SDL's X11 alert runs in a forked child, which only a process of one
// thread can do safely: while the question waits, nothing of the game runs
// beside it, not even SDL's audio. Threads already there (a sanitizer's
// own) are counted out.
TEST(start_up, asks_its_question_with_the_game_on_one_thread_and_no_audio_started) {
    // This is measured before the system exists, so any threads already running are counted out of
    // the comparison.
    const int before = threads_now();
    int threads_asking = 0;
    bool audio_asking = true;
    platform::system* asked = nullptr;
    std::ostringstream out;
    platform::settings s = headless_settings();
    s.out = &out;
    // The callback records the thread count and audio state at the moment the question is asked.
    // It answers 0, which gives a window.
    s.answer = [&](const std::string&) {
        threads_asking = threads_now();
        audio_asking = asked->audio.opened() || SDL_WasInit(SDL_INIT_AUDIO) != 0;
        return 0;
    };
    platform::system system(s);
    // The callback reads through asked, so the question must come from start_up below and not from
    // the constructor.
    asked = &system;
    start_up(system);
    EXPECT_EQ(threads_asking, before);
    EXPECT_FALSE(audio_asking);
    EXPECT_FALSE(system.audio.silent()) << "the first sound load opens the device";
    shut_down();
}

// Pointer equality shows that each registered file points at the embedded bytes themselves rather
// than a copy, and names follow catalogue_names index by index.
TEST(start_up, registers_the_77_built_in_files_in_catalogue_order) {
    headless_game game;
    const auto& files = game.host().files;
    ASSERT_EQ(files.size(), 77u);
    const auto built_in = platform::embedded_files();
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(files.name(i), catalogue_names[i]);
        for (const auto& f : built_in) {
            if (f.name == files.name(i)) {
                EXPECT_EQ(files.data(i).data(), f.bytes.data()) << f.name;
                EXPECT_EQ(files.data(i).size(), f.bytes.size()) << f.name;
            }
        }
    }
}

// Answer 0 opens a window and answer 1 goes full screen; the question and title are the same in
// both cases.
TEST(start_up, asks_its_question_and_opens_a_window_for_cancel_or_full_screen_for_ok) {
    for (int answer : {0, 1}) {
        headless_game game(answer);
        EXPECT_EQ(game.question(), "Full screen?");
        EXPECT_EQ(game.host().title(), "Tombolix");
        EXPECT_EQ(game.host().screen().fullscreen(), answer == 1);
    }
}

// These are the values the first frame leaves: the intro state, its counter at 0, no microgames,
// bubble positions zeroed, the first kind next, and the hop resting at height 350 facing right.
TEST(start_up, leaves_the_first_frame_in_the_intro_with_its_music_playing) {
    headless_game game;
    EXPECT_EQ(estadoJuego, pantalla::intro);
    EXPECT_EQ(_contador, 0);
    EXPECT_TRUE(canal_musica.playing());
    EXPECT_TRUE(tjuego::lista_juegos.empty());
    EXPECT_EQ(tburbuja::posx, (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(tburbuja::posy, (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(tjuego::siguienteJuego, 1);
    EXPECT_EQ(hop_height, 350.0f);
    EXPECT_EQ(hop_speed, -2.0f);
    EXPECT_EQ(hop_mirror, 16);
}

// The 25 slots are 3 tables of 3, 4 tables of 2, 5 singles and 3 music tracks. Only snd_conduce[0]
// and the three tracks loop, as marked by the second member of each pair.
TEST(start_up, fills_every_sound_slot_and_only_the_engine_and_music_loop) {
    headless_game game;
    std::vector<std::pair<sound_ref, bool>> sounds;
    for (const auto* table : {&snd_animal, &snd_pedo, &snd_conduce})
        for (const auto& s : *table) sounds.push_back({s, s == snd_conduce[0]});
    for (const auto* table : {&snd_dispara, &snd_mata, &snd_cruje, &snd_coge})
        for (const auto& s : *table) sounds.push_back({s, false});
    for (const auto& s : {snd_arana, snd_pompa, snd_interruptor, snd_ok, snd_mal}) sounds.push_back({s, false});
    for (const auto& s : {musica_juego, musica_intro, musica_gameover}) sounds.push_back({s, true});
    ASSERT_EQ(sounds.size(), 25u);
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        ASSERT_NE(sounds[i].first, nullptr) << "sound " << i;
        EXPECT_EQ(sounds[i].first->loop(), sounds[i].second) << "sound " << i;
        EXPECT_FALSE(sounds[i].first->samples().empty()) << "sound " << i;
    }
    // The animals go cat, dog, pig: the cat's voice is the longest.
    EXPECT_GT(snd_animal[0]->samples().size(), snd_animal[1]->samples().size());
}

// Whatever rate the device runs at, every sound is kept whole, 16-bit,
// stereo at 44100 Hz: as long as its file at 44100 Hz, and nothing is
// resampled to the device's rate.
class start_up_at_device_rate : public testing::TestWithParam<int> {};

// Kept samples are interleaved stereo, so their count is even and half of it is the frame count.
// The expected frames are the file's rescaled to 44100 Hz: a 22050 Hz mono file of 1000 samples
// gives 1000 × 44100 / 22050 = 2000 frames, or about 4000 kept samples.
TEST_P(start_up_at_device_rate, keeps_every_sound_16_bit_stereo_at_44100_hz) {
    const device_rate rate(GetParam());
    headless_game game;
    ASSERT_FALSE(game.host().audio.silent());
    EXPECT_EQ(rate.opened_at(), GetParam());
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(snd_ok->samples())>, std::vector<std::int16_t>>);
    // This list must follow the order of sound_urls, since the two are paired by index below.
    const sound_ref in_load_order[] = {
        snd_animal[0], snd_animal[1], snd_animal[2], snd_pedo[0], snd_pedo[1], snd_pedo[2],   snd_conduce[0],
        snd_conduce[1], snd_conduce[2], snd_dispara[0], snd_dispara[1], snd_mata[0], snd_mata[1], snd_cruje[0],
        snd_cruje[1], snd_coge[0], snd_coge[1], snd_arana, snd_pompa, snd_interruptor, snd_ok, snd_mal,
        musica_juego, musica_intro, musica_gameover};
    const std::vector<std::string> urls = sound_urls();
    ASSERT_EQ(urls.size(), std::size(in_load_order));
    for (std::size_t i = 0; i < urls.size(); ++i) {
        const platform::bytes file = *game.host().files.open(urls[i]);
        const platform::pcm stored = urls[i].ends_with(".ogg") ? platform::decode_ogg(file) : platform::decode_wav(file);
        const double frames = double(stored.samples.size() / std::size_t(stored.channels)) * 44100 / stored.rate;
        const std::vector<std::int16_t>& kept = in_load_order[i]->samples();
        EXPECT_EQ(kept.size() % 2, 0u) << urls[i];
        EXPECT_NEAR(double(kept.size() / 2), frames, 2.0) << urls[i];
    }
}

// The suffix gives readable names such as 44100_hz.
INSTANTIATE_TEST_SUITE_P(rates, start_up_at_device_rate, testing::Values(44100, 48000, 22050),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "_hz"; });

struct picture_case {
    const char* name;
    const picture_ref* slot;
    int cell_width;
    int cell_height;
    int cells;
};

std::ostream& operator<<(std::ostream& out, const picture_case& c) { return out << c.name; }

class start_up_pictures : public ::testing::TestWithParam<picture_case> {};

// The handle is the cell's centre: the 5 × 3 ship gets (2.5, 1.5).
TEST_P(start_up_pictures, are_loaded_centre_handled_with_their_cells) {
    headless_game game;
    const auto& c = GetParam();
    const auto& p = *c.slot;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->cell_width(), c.cell_width);
    EXPECT_EQ(p->cell_height(), c.cell_height);
    EXPECT_EQ(p->cells(), c.cells);
    EXPECT_EQ(p->handle_x(), c.cell_width / 2.0f);
    EXPECT_EQ(p->handle_y(), c.cell_height / 2.0f);
}

INSTANTIATE_TEST_SUITE_P(
    tables, start_up_pictures,
    ::testing::Values(picture_case{"numeros", &gfx_numeros, 3, 5, 10}, picture_case{"nave", &img_dispara[0], 5, 3, 1},
                      picture_case{"laser", &img_dispara[1], 1, 2, 1},
                      picture_case{"marciano", &img_dispara[2], 5, 5, 1},
                      picture_case{"dispara texto", &img_dispara[3], 21, 5, 1},
                      picture_case{"ventana", &img_copia[1], 3, 4, 2}, picture_case{"cagon", &img_caga[0], 12, 17, 2},
                      picture_case{"bueno", &img_mata[0], 24, 18, 2}, picture_case{"topo", &img_cruje[0], 11, 11, 3},
                      picture_case{"dolm", &img_coge[0], 4, 8, 2}, picture_case{"puntero", &img_puntero, 7, 7, 1},
                      picture_case{"grelk", &img_grelk, 10, 13, 1}, picture_case{"logo", &img_logo, 40, 30, 1},
                      picture_case{"cartel2", &img_cartel2, 40, 30, 1}),
    [](const auto& info) {
        // Spaces become underscores because gtest parameter names may hold only letters, digits
        // and underscores.
        std::string name = info.param.name;
        for (auto& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(start_up, fills_every_picture_table_slot) {
    headless_game game;
    int filled = 0;
    auto count = [&filled](const auto& table) {
        for (const auto& p : table) filled += p != nullptr;
    };
    count(img_dispara);
    count(img_copia);
    count(img_conduce);
    count(img_gatoperrocerdo);
    count(img_caga);
    count(img_invertido);
    count(img_mata);
    count(img_cruje);
    count(img_explota);
    count(img_coge);
    // The single pictures are gathered into one array so the same counter covers them. With the
    // ten tables, 51 slots must be filled.
    count(std::array{gfx_numeros, img_puntero, img_titulo, img_opciones, img_grelk, img_score, img_gameover,
                     img_instrucciones, img_logo, img_cartel1, img_cartel2});
    EXPECT_EQ(filled, 51);
}

}  // namespace
