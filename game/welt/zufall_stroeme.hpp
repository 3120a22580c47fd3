// The city's random streams: each a PCG32 generator of its own with a fixed seed, so every run
// and every platform builds the same city. Only the order of draws within a stream matters.
//   zufall_stroeme s;                        // all seeded
//   float u = s.zufall.randf();              // the main stream
//   engine::pcg32 sky = zufall_stroeme::skyline();   // a fresh generator at every rebuild
#pragma once
#include <array>
#include <cstdint>

#include "engine/core/pcg32.hpp"

namespace spiel {

struct strom_zeile {
    const char* name;
    uint64_t saat;
    const char* fuer;
};

class zufall_stroeme {
public:
    // The streams with their seeds; the lamp hash needs none, the fire flicker uses the global source.
    static constexpr std::array<strom_zeile, 5> TABELLE = {{
        {"zufall", 3417, "blocks and houses, house draw data, water tanks, set pieces, parked cars, litter, wrecks"},
        {"dreck", 77, "ground decals"},
        {"moebel", 3417, "street furniture: a second generator, independent of the main stream"},
        {"hologramme", 77777, "holograms"},
        {"skyline", 3417, "the skyline, fresh at every rebuild"},
    }};

    zufall_stroeme() { saeen(); }
    // Back to the seeds (the build starts with this).
    void saeen();

    engine::pcg32 zufall;
    engine::pcg32 dreck;
    engine::pcg32 moebel;
    engine::pcg32 hologramme;
    static engine::pcg32 skyline();
};

}  // namespace spiel
