#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <stdexcept>

#include "engine/audio/mixer.hpp"
#include "game/schale/klang_synthese.hpp"

using spiel::erzeugter_klang;
using spiel::klang_synthese;

namespace {

const std::vector<erzeugter_klang>& klaenge() {
    static const std::vector<erzeugter_klang> k = klang_synthese::alle_bauen();
    return k;
}

const erzeugter_klang& klang(std::string_view name) {
    for (auto& k : klaenge())
        if (k.name == name) return k;
    throw std::runtime_error("no sound " + std::string(name));
}

double rms(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double e = 0;
    for (size_t i = from; i < to; ++i) e += double(s[i]) * s[i];
    return to > from ? std::sqrt(e / double(to - from)) / 32767.0 : 0.0;
}

int peak(const std::vector<int16_t>& s) {
    int p = 0;
    for (int16_t v : s) p = std::max(p, std::abs(int(v)));
    return p;
}

// Power spectrum (|X(f)|^2 for f = 0 .. RATE/2) of the sound zero-padded to a power of two.
std::vector<double> spektrum(const std::vector<int16_t>& s, double& bin_hz) {
    size_t n = 1;
    while (n < s.size()) n <<= 1;
    std::vector<std::complex<double>> x(n);
    for (size_t i = 0; i < s.size(); ++i) x[i] = s[i] / 32767.0;
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        std::complex<double> w = std::polar(1.0, -2 * 3.14159265358979323846 / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (size_t k = 0; k < len / 2; ++k) {
                auto a = x[i + k], b = x[i + k + len / 2] * wk;
                x[i + k] = a + b;
                x[i + k + len / 2] = a - b;
                wk *= w;
            }
        }
    }
    bin_hz = double(klang_synthese::RATE) / double(n);
    std::vector<double> p(n / 2 + 1);
    for (size_t i = 0; i < p.size(); ++i) p[i] = std::norm(x[i]);
    return p;
}

double anteil_im_band(const std::vector<int16_t>& s, double lo, double hi) {
    double bin;
    auto p = spektrum(s, bin);
    double in = 0, all = 0;
    for (size_t i = 1; i < p.size(); ++i) {
        all += p[i];
        double f = double(i) * bin;
        if (f >= lo && f <= hi) in += p[i];
    }
    return all > 0 ? in / all : 0;
}

double staerkste_frequenz(const std::vector<int16_t>& s) {
    double bin;
    auto p = spektrum(s, bin);
    size_t best = 1;
    for (size_t i = 1; i < p.size(); ++i)
        if (p[i] > p[best]) best = i;
    return double(best) * bin;
}

uint64_t fnv1a(const std::vector<erzeugter_klang>& ks) {
    uint64_t h = 1469598103934665603ULL;
    for (auto& k : ks)
        for (uint8_t b : k.bytes()) h = (h ^ b) * 1099511628211ULL;
    return h;
}

}  // namespace

TEST(klang_synthese, nineteen_sounds_in_order_with_their_lengths_peaks_and_levels) {
    struct row {
        const char* name;
        size_t samples;
        bool loop;
        double rms;
    };
    // Samples are int(seconds x 22050) in double arithmetic, so 2.8 s, 1.4 s and 0.7 s come out
    // one short and 0.45 s and 0.75 s lose their half sample.
    const row rows[] = {{"treffer", 4851, false, 0.1830},     {"schwer", 9922, false, 0.1825},
                        {"schwung", 5292, false, 0.2058},     {"block", 7056, false, 0.1248},
                        {"konter", 11025, false, 0.2284},     {"ko", 22050, false, 0.1989},
                        {"gong", 39690, false, 0.2363},       {"jubel", 61739, false, 0.2105},
                        {"sieg", 30869, false, 0.2327},       {"vogel", 9261, false, 0.3547},
                        {"hupe", 16537, false, 0.5529},       {"sirene", 88200, false, 0.5809},
                        {"martinshorn", 57330, true, 0.5350}, {"regen", 88200, true, 0.1244},
                        {"bellen", 15434, false, 0.1417},     {"wind", 110250, true, 0.1775},
                        {"knistern", 66150, true, 0.0670},    {"hubschrauber", 198450, false, 0.0646},
                        {"tropfen", 88200, true, 0.1124}};
    ASSERT_EQ(klaenge().size(), 19u);
    size_t total = 0;
    for (size_t i = 0; i < 19; ++i) {
        const auto& k = klaenge()[i];
        const row& r = rows[i];
        EXPECT_EQ(k.name, r.name);
        EXPECT_EQ(k.name, klang_synthese::NAMEN[i]);
        EXPECT_EQ(k.proben.size(), r.samples) << r.name;
        EXPECT_EQ(k.schleife, r.loop) << r.name;
        EXPECT_EQ(peak(k.proben), int(0.9 * 32767)) << r.name;
        // Levels hold across platforms within 2 %; the digest below is the exact check.
        EXPECT_NEAR(rms(k.proben), r.rms, r.rms * 0.02) << r.name;
        total += k.proben.size();
    }
    EXPECT_NEAR(double(total) / klang_synthese::RATE, 42.2, 0.1);
}

TEST(klang_synthese, most_energy_in_the_band_of_each_recipe) {
    struct band {
        const char* name;
        double lo, hi;
    };
    const band bands[] = {
        {"treffer", 40, 200},       // body sweeps 160 -> 50 Hz
        {"schwer", 30, 160},        // the same at depth 0.75
        {"schwung", 200, 3000},     // noise through smoothers of 0.03 .. 0.38
        {"block", 500, 3000},       // partials 620 .. 2650 Hz
        {"konter", 400, 4500},      // 420 -> 1470 Hz and its third partial
        {"ko", 20, 300},            // 128 -> 38 Hz and noise smoothed at 0.04
        {"gong", 150, 1000},        // partials of 165 Hz up to 5.4 times
        {"jubel", 100, 2500},       // difference of the 0.3 and 0.05 smoothers
        {"sieg", 500, 3300},        // C5 .. C6 with two overtones
        {"vogel", 3000, 5500},      // chirps 3200 -> 5000 Hz
        {"hupe", 350, 600},         // squares of 410 and 515 Hz
        {"sirene", 380, 1150},      // 750 +- 350 Hz
        {"martinshorn", 440, 650},  // 466 and 622 Hz
        {"regen", 0, 4000},         // noise smoothed at 0.35
        {"bellen", 100, 600},       // 480 Hz falling
        {"wind", 0, 200},           // two smoothers at 0.02
        {"knistern", 1000, 11025},  // the pops are white noise
        {"hubschrauber", 0, 400},   // noise smoothed at 0.05 and 55 Hz, slapped 11 times a second
        {"tropfen", 800, 3500},     // 900 .. 1900 Hz chirps rising while they fade
    };
    for (const band& b : bands) EXPECT_GT(anteil_im_band(klang(b.name).proben, b.lo, b.hi), 0.5) << b.name;
    EXPECT_NEAR(staerkste_frequenz(klang("gong").proben), 165, 1);
    EXPECT_NEAR(staerkste_frequenz(klang("hupe").proben), 410, 2);
}

TEST(klang_synthese, loops_run_into_their_start_without_a_jump) {
    for (const char* name : {"martinshorn", "regen", "wind", "knistern", "tropfen"}) {
        const auto& s = klang(name).proben;
        std::vector<int> steps;
        for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The step from the last sample back to the first is an ordinary one for this sound.
        EXPECT_LE(std::abs(s.front() - s.back()), steps[steps.size() * 99 / 100]) << name;
    }
}

TEST(klang_synthese, loops_also_join_when_the_mixer_plays_them) {
    for (const char* name : {"martinshorn", "regen", "wind", "knistern", "tropfen"}) {
        const auto& k = klang(name);
        engine::mixer m;
        m.play(engine::audio_buffer::from_pcm16_mono(k.proben, klang_synthese::RATE, k.schleife), {.loop = true});
        const double len = double(k.proben.size()) / klang_synthese::RATE;
        std::vector<float> out = m.render_seconds(len + 0.2);
        std::vector<float> left(out.size() / 2);
        for (size_t i = 0; i < left.size(); ++i) left[i] = out[i * 2];
        auto step = [&](size_t i) { return std::fabs(left[i] - left[i - 1]); };
        const size_t seam = size_t(len * engine::mixer::RATE);
        // The steps right at the seam against those around it: a cut shows as a lone big step.
        float at_seam = 0, around = 0;
        for (size_t i = seam - 2; i <= seam + 2; ++i) at_seam = std::max(at_seam, step(i));
        for (size_t i = seam - 400; i <= seam + 400; ++i)
            if (i + 3 < seam || i > seam + 3) around = std::max(around, step(i));
        if (std::string_view(name) == "knistern") {
            // A crackle is made of clicks: its seam must only be no bigger than its pops.
            float pops = 0;
            for (size_t i = 1; i < left.size(); ++i) pops = std::max(pops, step(i));
            EXPECT_LE(at_seam, pops * 0.25f) << name;
        } else {
            EXPECT_LE(at_seam, around * 1.5f) << name;
        }
        EXPECT_GT(around, 0.f) << name;  // it kept sounding past the seam
    }
}

TEST(klang_synthese, martinshorn_is_four_beats_of_466_and_622_hz) {
    const auto& s = klang("martinshorn").proben;
    const double beat = 0.65 * klang_synthese::RATE;  // 14332.5 samples
    ASSERT_EQ(double(s.size()), 4 * beat);
    for (size_t b = 0; b < 4; ++b) {
        // Rising zero crossings of the fundamental (the overtones never add extra ones here).
        int crossings = 0;
        for (size_t i = size_t(std::ceil(double(b) * beat)) + 1; i < size_t(std::ceil(double(b + 1) * beat)); ++i)
            if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
        EXPECT_NEAR(crossings / 0.65, b % 2 ? 622 : 466, 3) << "beat " << b;
    }
}

TEST(klang_synthese, same_bytes_on_every_run) {
    auto again = klang_synthese::alle_bauen();
    ASSERT_EQ(again.size(), klaenge().size());
    for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].proben, klaenge()[i].proben) << again[i].name;
    // Exact: the web build (wasm with its own libm) makes these very bytes too; a different
    // maths library could in principle move a sample by one.
    EXPECT_EQ(fnv1a(again), 0x92e27be1ff547630ULL);
}

TEST(klang_synthese, conversion_to_16_bit) {
    EXPECT_EQ(klang_synthese::umwandeln({0.0, 0.0}), (std::vector<int16_t>{0, 0}));
    // Peak to 0.9, cut towards zero on both sides.
    EXPECT_EQ(klang_synthese::umwandeln({2.0, -1.0, 1.0, -2.0, 0.001}),
              (std::vector<int16_t>{29490, -14745, 14745, -29490, 14}));
    EXPECT_EQ(klang_synthese::umwandeln({-0.25}), (std::vector<int16_t>{-29490}));
    spiel::erzeugter_klang k{"x", {-2, 0x1234}, false};
    EXPECT_EQ(k.bytes(), (std::vector<uint8_t>{0xfe, 0xff, 0x34, 0x12}));
}
