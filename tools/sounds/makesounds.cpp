// Synthesises the game's sounds as WAV files (16-bit mono, 22050 Hz):
//
//   makesounds DIRECTORY
//
// writes stone.wav (a stone set on wood: a click and the board's short
// ring), capture.wav (the stone, then two taken stones dropped into a lid),
// pass.wav (two soft falling notes) and tick.wav (a short high tick). The
// sounds are made here from sine waves and a fixed noise, the same bytes on
// every run, and are dedicated to the public domain (CC0 1.0).

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int RATE = 22050;
constexpr double PI = 3.14159265358979323846;

using Samples = std::vector<double>;  // -1 to 1

// The same noise on every run.
double noise(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / double(1u << 24) * 2 - 1;
}

// A struck resonance: sines at 'hertz' (and their strengths) that die away
// with time constant 'decay' seconds, after a burst of noise 'click' seconds long.
void strike(Samples& out, double at, double click, double decay, const std::vector<std::pair<double, double>>& partials,
            double loudness, std::uint32_t seed) {
    const size_t from = size_t(at * RATE);
    const size_t length = size_t((click + decay * 6) * RATE);
    if (out.size() < from + length) out.resize(from + length, 0);
    for (size_t i = 0; i < length; ++i) {
        const double t = double(i) / RATE;
        double v = t < click ? noise(seed) * (1 - t / click) : 0;
        for (const auto& [hertz, strength] : partials) v += strength * std::sin(2 * PI * hertz * t) * std::exp(-t / decay);
        out[from + i] += loudness * v;
    }
}

// A soft note: a sine that rises and falls over 'length' seconds.
void note(Samples& out, double at, double hertz, double length, double loudness) {
    const size_t from = size_t(at * RATE), n = size_t(length * RATE);
    if (out.size() < from + n) out.resize(from + n, 0);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / RATE;
        out[from + i] += loudness * std::sin(2 * PI * hertz * t) * std::sin(PI * t / length);
    }
}

void put16(std::ofstream& f, std::uint16_t v) { f.put(char(v & 0xff)).put(char(v >> 8)); }
void put32(std::ofstream& f, std::uint32_t v) { put16(f, std::uint16_t(v & 0xffff)), put16(f, std::uint16_t(v >> 16)); }

bool write(const std::string& file, const Samples& s) {
    std::ofstream f(file, std::ios::binary);
    const std::uint32_t bytes = std::uint32_t(s.size() * 2);
    f << "RIFF";
    put32(f, 36 + bytes);
    f << "WAVEfmt ";
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, RATE);
    put32(f, RATE * 2);
    put16(f, 2);
    put16(f, 16);
    f << "data";
    put32(f, bytes);
    for (double v : s) {
        const double clipped = v > 1 ? 1 : v < -1 ? -1 : v;
        put16(f, std::uint16_t(std::int16_t(std::lround(clipped * 32767))));
    }
    return bool(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: makesounds DIRECTORY\n");
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<std::pair<double, double>> wood{{1250, 0.6}, {2600, 0.3}, {4100, 0.15}};
    Samples stone, capture, pass, tick;
    strike(stone, 0, 0.004, 0.018, wood, 0.7, 1);
    strike(capture, 0, 0.004, 0.018, wood, 0.7, 1);
    strike(capture, 0.11, 0.003, 0.012, {{1900, 0.5}, {3500, 0.2}}, 0.35, 2);
    strike(capture, 0.19, 0.003, 0.012, {{2100, 0.5}, {3800, 0.2}}, 0.3, 3);
    note(pass, 0, 660, 0.16, 0.3);
    note(pass, 0.14, 495, 0.22, 0.3);
    strike(tick, 0, 0.002, 0.006, {{3000, 0.6}}, 0.45, 4);
    bool ok = true;
    for (const auto& [name, samples] : {std::pair<const char*, const Samples*>{"stone.wav", &stone},
                                        {"capture.wav", &capture}, {"pass.wav", &pass}, {"tick.wav", &tick}})
        if (!write(dir + "/" + name, *samples)) {
            std::fprintf(stderr, "makesounds: cannot write %s/%s\n", dir.c_str(), name);
            ok = false;
        }
    return ok ? 0 : 1;
}
