// The career loader on any bytes: parse, merge with the defaults and checks, write; never
// crashes or runs out of stack, and what it writes loads again to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/json_store.hpp"
#include "game/spielstand/karriere_schluessel.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::json_store file;
    if (!file.parse(text)) return 0;
    std::vector<std::string> rejected;
    engine::json_store merged;
    merged.data() = spiel::karriere_schluessel::zusammenfuehren(file.data(), &rejected);
    for (const auto& e : spiel::karriere_schluessel::SCHLUESSEL)
        if (auto it = merged.data().find(e.name); it != merged.data().end())
            (void)spiel::karriere_schluessel::als_zahl(*it);
    const std::string written = merged.to_text();
    engine::json_store again;
    if (!again.parse(written)) std::abort();  // a save the game could not load again
    if (spiel::karriere_schluessel::zusammenfuehren(again.data()) != again.data()) std::abort();
    return 0;
}
