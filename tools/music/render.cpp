/*
 * Mixes a score's voices into an interleaved stereo float track of exactly total_frames frames.
 * Each note is rendered by play_drum or play_note and placed at its step's frame on a dry bus.
 * Scaled by the voice's echo level, it also goes on a send bus, whose ping-pong echo is added into
 * the dry bus. Both buses run tail_frames past the song's end, and that tail is folded onto the
 * start so releases and echoes wrap around. Each channel's mean is then removed. measure takes the
 * peak and RMS over both channels together.
 */
#include "render.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace music {

namespace {

// Long enough for the longest release plus the echo dying away.
constexpr long tail_frames = 4 * rate;

struct bus {
    std::vector<double> left, right;
    explicit bus(long frames) : left(frames, 0.0), right(frames, 0.0) {}
    void add(const std::vector<float>& mono, long at, double gain, double pan) {
        // Pan -1 gives angle 0, so only the left channel gets gain·√2. Pan 0 gives π/4, so each
        // channel gets exactly gain.
        double angle = (pan + 1.0) * std::numbers::pi / 4.0;  // equal power
        double gl = gain * std::cos(angle) * std::numbers::sqrt2;
        double gr = gain * std::sin(angle) * std::numbers::sqrt2;
        // Samples that would fall past the bus end are dropped.
        for (std::size_t i = 0; i < mono.size() && at + long(i) < long(left.size()); ++i) {
            left[at + i] += gl * mono[i];
            right[at + i] += gr * mono[i];
        }
    }
};

// A ping-pong echo: each repeat lands in the other channel, quieter.
void add_echo(bus& out, const bus& send, long delay, double feedback) {
    long frames = long(out.left.size());
    std::vector<double> wl(frames, 0.0), wr(frames, 0.0);
    for (long n = delay; n < frames; ++n) {
        // Each delay line is fed from the opposite send channel and the other line's delayed
        // output. With delay d and feedback 0.5, a left send at frame 0 comes back right at d and
        // left at 2d, at half level.
        wl[n] = send.right[n - delay] + feedback * wr[n - delay];
        wr[n] = send.left[n - delay] + feedback * wl[n - delay];
        out.left[n] += wl[n];
        out.right[n] += wr[n];
    }
}

}  // namespace

long total_frames(const score& s) { return std::lround(s.seconds * rate); }

std::vector<float> render(const score& s) {
    long frames = total_frames(s);
    // The song must be longer than the tail, so the whole tail folds into it.
    if (s.total_steps <= 0 || tail_frames >= frames) throw std::runtime_error("the song is too short");
    double step = double(frames) / s.total_steps;
    // A note's length is the difference of rounded positions, so consecutive notes tile with no
    // gap. For example, 1000 frames over 3 steps gives at(1) = 333 and at(2) = 667, so a note on
    // step 1 lasts 334 frames.
    auto at = [step](int n) { return std::lround(n * step); };

    bus dry(frames + tail_frames), send(frames + tail_frames);
    for (const voice& v : s.voices) {
        for (const note& n : v.notes) {
            std::vector<float> sound = v.sound.shape == wave::drums
                                           ? play_drum(v.sound, n.drum)
                                           : play_note(v.sound, n.keys, at(n.step + n.steps) - at(n.step));
            dry.add(sound, at(n.step), 1.0, v.sound.pan);
            if (v.sound.echo > 0.0) send.add(sound, at(n.step), v.sound.echo, v.sound.pan);
        }
    }
    add_echo(dry, send, at(s.echo_steps), s.echo_feedback);

    std::vector<float> stereo(2 * frames);
    for (long n = 0; n < frames; ++n) {
        double l = dry.left[n], r = dry.right[n];
        if (n < tail_frames) l += dry.left[frames + n], r += dry.right[frames + n];
        stereo[2 * n] = float(l);
        stereo[2 * n + 1] = float(r);
    }
    for (int c = 0; c < 2; ++c) {
        // Removes each channel's DC offset separately.
        double mean = 0.0;
        for (long n = 0; n < frames; ++n) mean += stereo[2 * n + c];
        mean /= frames;
        for (long n = 0; n < frames; ++n) stereo[2 * n + c] -= float(mean);
    }
    return stereo;
}

levels measure(const std::vector<float>& stereo) {
    double peak = 0.0, sum = 0.0;
    for (float v : stereo) {
        peak = std::max(peak, double(std::abs(v)));
        sum += double(v) * v;
    }
    return {peak, stereo.empty() ? 0.0 : std::sqrt(sum / stereo.size())};
}

}  // namespace music
