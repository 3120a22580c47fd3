// The game's nineteen built-in sounds, made in code from oscillators, filtered noise and
// envelopes, so that the game needs no sound files. One generator seeded with SAAT runs through
// all recipes in a fixed order, so every run (desktop and web) makes the same sounds.
//   auto klaenge = spiel::klang_synthese::alle_bauen();        // ~0.93 million samples, once a run
//   auto puffer = engine::audio_buffer::from_pcm16_mono(klaenge[0].proben,
//                                                       spiel::klang_synthese::RATE, klaenge[0].schleife);
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace spiel {

struct erzeugter_klang {
    std::string name;
    std::vector<int16_t> proben;  // mono, 16 bit, RATE per second
    bool schleife = false;        // loops forward from the first to the last sample
    // The samples as little-endian bytes, as a sound stream takes them.
    std::vector<uint8_t> bytes() const;
};

class klang_synthese {
public:
    static constexpr int RATE = 22050;
    static constexpr uint64_t SAAT = 3417;
    static constexpr std::array<std::string_view, 19> NAMEN = {
        "treffer", "schwer", "schwung",     "block", "konter", "ko",   "gong",     "jubel",        "sieg",   "vogel",
        "hupe",    "sirene", "martinshorn", "regen", "bellen", "wind", "knistern", "hubschrauber", "tropfen"};

    // All nineteen, in the order above, from a fresh generator.
    static std::vector<erzeugter_klang> alle_bauen();
    // A finished buffer to 16 bit: the peak goes to 0.9 of full scale, cut towards zero.
    static std::vector<int16_t> umwandeln(const std::vector<double>& roh);
    // Samples in a sound of `sekunden`: int(seconds x RATE), as every recipe counts them.
    static int laenge(double sekunden);
};

}  // namespace spiel
