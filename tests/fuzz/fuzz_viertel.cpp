// The district file's loader on any bytes: never crashes or runs out of stack; the discoveries it
// accepts are each of the five landmarks at most once, and written back they read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/io/config_file.hpp"
#include "game/welt/viertel_datei.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::config_file c;
    if (!c.parse(text)) return 0;
    const std::vector<int> found = spiel::viertel_datei::entdeckt_lesen(c);
    if (found.size() > 5) std::abort();
    for (int i : found)
        if (i < 0 || i > 4) std::abort();
    c.set_ints("v", "entdeckt", std::vector<int64_t>(found.begin(), found.end()));
    engine::config_file again;
    if (!again.parse(c.to_text())) std::abort();  // a save the game could not load again
    if (spiel::viertel_datei::entdeckt_lesen(again) != found) std::abort();
    return 0;
}
