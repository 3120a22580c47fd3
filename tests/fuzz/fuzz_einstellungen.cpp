// The settings loader on any bytes: never crashes, hangs or runs out of stack; what it accepts
// it writes back as text that loads again to the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/io/config_file.hpp"

namespace {

// Every key the game reads, in each of the types readers ask for.
constexpr std::string_view SECTIONS[] = {"spiel", "ton", "grafik"};
constexpr std::string_view KEYS[] = {
    "einfuehrung_gesehen", "sprache", "tasten", "deckkraft", "links",   "kamera", "invert", "vibration",
    "lautstaerke",         "schrift", "leicht", "auto_gas",  "fahrten", "musik",  "stufe"};

void read_all(const engine::config_file& c) {
    for (auto s : SECTIONS)
        for (auto k : KEYS) {
            (void)c.get_bool(s, k, false);
            (void)c.get_int(s, k, 0);
            (void)c.get_float(s, k, 0.0);
            (void)c.get_text(s, k, "");
            (void)c.get_numbers(s, k);
            (void)c.get_points(s, k);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::config_file c;
    if (!c.parse(text)) return 0;
    read_all(c);
    const std::string written = c.to_text();
    engine::config_file again;
    if (!again.parse(written)) std::abort();  // a save the game could not load again
    if (again.to_text() != written) std::abort();
    return 0;
}
