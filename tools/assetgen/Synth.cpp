/*
 * Builds sounds by adding simple voices into a buffer of float samples. An effect or the music
 * starts from silence, and tones, noise bursts and metal strikes are summed on top at their start
 * times, so voices may overlap in any order and the sum may pass 1. The conversion to 16-bit comes
 * last, because it needs the loudest sample of the finished mix to choose its gain. Nothing is
 * random, so equal arguments give equal samples.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace sound {

namespace {

constexpr double kTwoPi = 6.283185307179586;

enum class Wave { Sine, Square, Triangle, Saw };

double wave(Wave w, double phase) {
    // The phase counts whole cycles, not radians, and only its fraction matters. The square wave
    // reaches 0.6 where the others reach 1, and the triangle starts at its peak, a jump that the
    // attack ramp in tone() hides.
    const double t = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(kTwoPi * t);
        case Wave::Square: return t < 0.5 ? 0.6 : -0.6;
        case Wave::Triangle: return 4 * std::fabs(t - 0.5) - 1;
        case Wave::Saw: return 2 * t - 1;
    }
    return 0;
}

// A deterministic noise source.
struct Noise {
    std::uint32_t state = 22222;
    double next() {
        // A linear congruential step that wraps at 32 bits. The lowest bits of such a generator
        // repeat quickly, so the next line drops eight of them and maps the following 16 to the
        // range from -1 to just under 1.
        state = state * 1664525u + 1013904223u;
        return ((state >> 8) & 0xFFFF) / 32768.0 - 1.0;
    }
};

// A note from `start` for `length` seconds, sliding from f0 to f1, with a quick attack and an
// exponential decay.
void tone(Samples& out, double start, double length, double f0, double f1, double gain, Wave w = Wave::Sine,
          double decay = 6.0) {
    // Start and length must not be negative, since both are cast to an unsigned type. A length of
    // 0.5 seconds gives 22050 samples, and whatever would run past the end of the buffer is cut
    // off by the loop condition.
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = f0 + (f1 - f0) * (t / length);
        // Adding up the phase sample by sample keeps the wave continuous while the pitch slides;
        // computing it as f * t would bend the pitch wrongly.
        phase += f / kSampleRate;
        const double attack = std::min(1.0, t / 0.004);
        // The decay alone does not reach silence: with a decay of 1.5, about 22 percent of the
        // level is left at the end. This 10 ms ramp takes the rest to zero, so the note does not
        // end in a click.
        const double release = std::min(1.0, (length - t) / 0.01);
        out[first + i] += static_cast<float>(gain * attack * release * std::exp(-decay * t / length) * wave(w, phase));
    }
}

// A burst of filtered noise: `brightness` 0..1 from a dull thump to a hiss.
void noise(Samples& out, double start, double length, double gain, double brightness, double decay = 5.0) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    // Each burst starts its own generator from the same seed, so bursts differ by their filter and
    // envelope, not by their random sequence.
    Noise source;
    double low = 0;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double n = source.next();
        // A one-pole low-pass filter: low moves towards the new value by a fraction that grows
        // with brightness, about 0.10 at 0.3 and 0.75 at 0.9. Brightness must stay within 0 and 1
        // to keep the filter stable.
        low += (n - low) * (0.02 + 0.9 * brightness * brightness);
        // Above 0.6 the output is what the low-pass removed, which leaves the high frequencies; up
        // to 0.6 it is the smoothed signal itself.
        const double v = brightness > 0.6 ? n - low : low;
        const double attack = std::min(1.0, t / 0.003);
        out[first + i] += static_cast<float>(gain * attack * std::exp(-decay * t / length) * v);
    }
}

// A struck metal: inharmonic partials that ring out.
void clang(Samples& out, double start, double length, double base, double gain) {
    // The highest partial is 8.93 times the base, so a base of 1800 reaches about 16 kHz. A base
    // above roughly 2470 would pass half the sample rate and fold back as a wrong pitch.
    const double partials[] = {1.0, 2.76, 5.4, 8.93};
    // Higher partials start quieter and die faster: the divisors are 1.5, 2.5, 3.5 and 4.5, and
    // the decays 5, 7, 9 and 11.
    for (int i = 0; i < 4; ++i) tone(out, start, length, base * partials[i], base * partials[i], gain / (i + 1.5), Wave::Sine, 5.0 + i * 2);
    noise(out, start, 0.03, gain * 0.8, 0.9, 3);
}

// Twelve semitones double the frequency: 0 gives 440 Hz, 12 gives 880 and -12 gives 220.
double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

using Recipe = std::function<void(Samples&, double)>;

const std::map<std::string, Recipe>& recipes() {
    // Built on the first call and kept afterwards. Each recipe gets the silent buffer and its
    // length in seconds, and must add to the samples without resizing them.
    static const std::map<std::string, Recipe> table = {
        {"xbutton", [](Samples& s, double d) { tone(s, 0, d, 900, 500, 0.7, Wave::Triangle); }},
        {"coin", [](Samples& s, double d) {
             tone(s, 0, 0.08, note(14), note(14), 0.5, Wave::Square, 2);
             tone(s, 0.07, d - 0.07, note(19), note(19), 0.5, Wave::Square, 5);
         }},
        {"bookbutton", [](Samples& s, double d) { noise(s, 0, d, 0.6, 0.8, 6); tone(s, 0, d, 700, 900, 0.2); }},
        {"bookexit", [](Samples& s, double d) {
             tone(s, 0, d / 2, note(7), note(7), 0.5, Wave::Triangle);
             tone(s, d / 2, d / 2, note(0), note(0), 0.5, Wave::Triangle);
         }},
        {"buttonup", [](Samples& s, double d) { tone(s, 0, d, 200, 900, 0.6, Wave::Triangle, 1.5); }},
        {"buy", [](Samples& s, double d) {
             clang(s, 0, 0.2, 1800, 0.5);
             tone(s, 0.12, d - 0.12, note(16), note(16), 0.45, Wave::Sine, 4);
             tone(s, 0.12, d - 0.12, note(23), note(23), 0.3, Wave::Sine, 4);
         }},
        {"buyerror", [](Samples& s, double d) { tone(s, 0, d, 140, 120, 0.6, Wave::Square, 1.5); }},
        {"scene", [](Samples& s, double d) { noise(s, 0, d, 0.8, 0.3, 2.5); tone(s, 0, d, 300, 120, 0.3, Wave::Sine, 2); }},
        {"title", [](Samples& s, double d) { tone(s, 0, d, 90, 45, 0.9, Wave::Sine, 4); clang(s, 0, d, 600, 0.4); }},
        {"warning", [](Samples& s, double d) {
             tone(s, 0, d * 0.4, 880, 880, 0.45, Wave::Square, 0.5);
             tone(s, d * 0.5, d * 0.4, 880, 880, 0.45, Wave::Square, 0.5);
         }},
        {"click", [](Samples& s, double d) { tone(s, 0, d, 1500, 1100, 0.6, Wave::Triangle, 8); noise(s, 0, 0.01, 0.3, 0.9); }},
        {"evolution", [](Samples& s, double d) {
             const int steps[] = {0, 4, 7, 12, 16, 19, 24};
             // Notes start a ninth of the length apart and all ring until the end, so they pile up
             // into a chord; the last one starts at 6/9 and has a third of the length left.
             for (int i = 0; i < 7; ++i) tone(s, i * d / 9, d - i * d / 9, note(steps[i]), note(steps[i]), 0.28, Wave::Triangle, 4);
         }},
        {"makebutton", [](Samples& s, double d) { noise(s, 0, d, 0.9, 0.15, 6); tone(s, 0, d, 320, 260, 0.5, Wave::Sine, 8); }},
        {"makestartbutton", [](Samples& s, double d) { clang(s, 0, d, 1200, 0.6); }},
        {"typing", [](Samples& s, double d) { noise(s, 0, d, 0.8, 0.95, 8); tone(s, 0, d, 2400, 2000, 0.2, Wave::Square, 10); }},
        {"newweapontitle", [](Samples& s, double d) {
             for (const int n : {0, 4, 7, 12}) tone(s, 0, d, note(n + 3), note(n + 3), 0.22, Wave::Saw, 3);
         }},
        {"gift", [](Samples& s, double d) {
             // The sixth note starts at 0.35 seconds, so the effect must be at least that long or
             // a note's length turns negative. The pitches repeat 19, 24, 29.
             for (int i = 0; i < 6; ++i) tone(s, i * 0.07, d - i * 0.07, note(19 + (i % 3) * 5), note(19 + (i % 3) * 5), 0.25, Wave::Sine, 4);
         }},
        {"pung", [](Samples& s, double d) { noise(s, 0, d, 1.0, 0.25, 3.5); }},
        {"bonuschar", [](Samples& s, double d) { noise(s, 0, d, 0.7, 0.75, 3); tone(s, 0, d, 400, 1200, 0.2, Wave::Sine, 3); }},
        {"hammer", [](Samples& s, double d) { clang(s, 0, d, 520, 0.9); noise(s, 0, 0.05, 0.6, 0.2, 4); }},
        {"startbutton", [](Samples& s, double d) { tone(s, 0, d, 500, 1400, 0.6, Wave::Sine, 5); }},
        {"bonuspung", [](Samples& s, double d) {
             noise(s, 0, d, 0.5, 0.3, 3);
             for (int i = 0; i < 5; ++i) tone(s, i * 0.05, d - i * 0.05, note(24 + i * 3), note(24 + i * 3), 0.2, Wave::Sine, 5);
         }},
        {"bonustime", [](Samples& s, double d) {
             const int melody[] = {0, 4, 7, 12, 7, 12, 16};
             for (int i = 0; i < 7; ++i) {
                 // Each note lasts two steps of d / 8 and so overlaps the next. The seventh starts
                 // at 0.75 d, together with the closing tone below, and both end at d.
                 tone(s, i * d / 8, d / 4, note(melody[i]), note(melody[i]), 0.35, Wave::Square, 3);
             }
             tone(s, d * 0.75, d * 0.25, note(19), note(19), 0.4, Wave::Triangle, 2);
         }},
        {"hpfull", [](Samples& s, double d) {
             tone(s, 0, d, note(12), note(12), 0.4, Wave::Sine, 4);
             tone(s, 0.1, d - 0.1, note(16), note(16), 0.35, Wave::Sine, 4);
         }},
        {"hpfullonbutton", [](Samples& s, double d) {
             tone(s, 0, d, note(19), note(19), 0.4, Wave::Sine, 4);
             tone(s, 0.1, d - 0.1, note(24), note(24), 0.35, Wave::Sine, 4);
         }},
    };
    return table;
}

}  // namespace

Samples effect(const std::string& name, double seconds) {
    Samples out(static_cast<std::size_t>(seconds * kSampleRate), 0.0f);
    const auto& table = recipes();
    const auto found = table.find(name);
    if (found != table.end()) {
        found->second(out, seconds);
    } else {
        tone(out, 0, seconds, 660, 660, 0.5);
    }
    return out;
}

Samples music(double seconds) {
    Samples out(static_cast<std::size_t>(seconds * kSampleRate), 0.0f);
    // A calm forge tune, 120 beats a minute: four chords, each two bars, with bass, arpeggio
    // and a soft anvil on the off-beats. It fits `seconds` exactly, so the loop is seamless.
    const double beat = seconds / 32.0;
    const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};  // C, Am, F, G
    const int bass[4] = {-21, -24, -28, -26};
    for (int bar = 0; bar < 8; ++bar) {
        const int chord = bar / 2;
        for (int b = 0; b < 4; ++b) {
            const double t = (bar * 4 + b) * beat;
            tone(out, t, beat * 0.95, note(bass[chord]), note(bass[chord]), 0.35, Wave::Triangle, 2);
            for (int k = 0; k < 2; ++k) {
                // Walks the chord in eighth notes, an octave up; the index runs 0, 1, 2, 0, 1, 2,
                // 0, 1 over a bar and starts again at the next.
                const int n = chords[chord][(b * 2 + k) % 3] + 12;
                tone(out, t + k * beat / 2, beat / 2 * 0.9, note(n), note(n), 0.16, Wave::Square, 3);
            }
            // Strikes fall halfway through the second and fourth beats. They and the notes last
            // less than their slot, so nothing is cut off at the loop point.
            if (b % 2 == 1) clang(out, t + beat / 2, beat / 2 * 0.9, 1800, 0.08);
        }
    }
    return out;
}

std::vector<std::int16_t> toPcm(const Samples& samples, float peak) {
    float loudest = 0;
    for (const float v : samples) loudest = std::max(loudest, std::fabs(v));
    // Quiet mixes are raised as well as loud ones lowered, so the gains in a recipe set only the
    // balance within that effect, not its loudness against others. Silence gets a gain of 0, which
    // avoids a division by zero.
    const float gain = loudest > 0 ? peak / loudest : 0;
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // At the default peak of 0.8 the loudest sample becomes 26214. The clamp matters for a
        // peak above 1, which would otherwise overflow 16 bits.
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i] * gain, -1.0f, 1.0f) * 32767));
    }
    return pcm;
}

}  // namespace sound
