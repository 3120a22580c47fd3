// Every key of the career file with its type, default and range, and the check that turns a
// parsed file into a record the game can trust.
//   auto record = karriere_schluessel::zusammenfuehren(parsed_file);  // defaults + checked values
//   int64_t n = karriere_schluessel::als_zahl(v).value_or(0);
// Numbers are cut toward zero and saturated into the key's range; a value of the wrong type
// leaves the default (or, for a key that has none, no entry). Keys the table does not know stay.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace spiel {

class karriere_schluessel {
public:
    using json = nlohmann::ordered_json;

    enum class art { zahl, objekt, liste };
    struct eintrag {
        std::string_view name;
        art typ;
        bool hat_standard;  // false: absent on a first start, readers use their own default
        int64_t standard;
        int64_t min, max;
    };

    // Counts, balances and times stay within what every reader's int arithmetic can take.
    static constexpr int64_t GROSS = 2147483647;

    static constexpr std::array<eintrag, 28> SCHLUESSEL{{
        {"credits", art::zahl, true, 0, 0, GROSS},
        {"xp", art::zahl, true, 0, 0, GROSS},
        {"stufe", art::zahl, true, 1, 1, GROSS},
        {"punkte", art::zahl, true, 0, 0, GROSS},
        {"kraft", art::zahl, true, 0, 0, 5},
        {"tempo", art::zahl, true, 0, 0, 5},
        {"ausdauer", art::zahl, true, 0, 0, 5},
        {"konter", art::zahl, true, 0, 0, 5},
        {"schwierigkeit", art::zahl, true, 1, 0, 2},
        {"liga", art::zahl, true, 1, 1, 5},
        {"liga_max", art::zahl, true, 1, 1, 5},
        {"motor", art::zahl, true, 0, 0, 3},
        {"lack", art::zahl, true, -1, -1, GROSS},
        {"arena_rekord", art::zahl, true, 0, 0, GROSS},
        {"endlos_rekord", art::zahl, false, 0, 0, GROSS},
        {"stil", art::zahl, false, 0, 0, 2},
        {"stile", art::zahl, false, 1, 0, GROSS},
        {"lack_neon", art::zahl, false, 0, 0, 1},
        {"outfit", art::zahl, false, 0, 0, GROSS},
        {"serie_max", art::zahl, false, 0, 0, 7},
        {"beste_serie", art::zahl, false, 0, 0, GROSS},
        {"zaehler", art::objekt, false, 0, 0, 0},
        {"erfolge", art::liste, false, 0, 0, 0},
        {"ruhm", art::zahl, false, 0, 0, GROSS},
        {"letzter_besuch", art::zahl, false, 0, 0, GROSS},
        {"kiste_zeit", art::zahl, false, 0, 0, GROSS},
        {"zwischen_liga", art::zahl, false, 0, 0, 5},
        {"zwischen_runde", art::zahl, false, 0, 0, GROSS},
    }};

    static const eintrag* finden(std::string_view name);

    // The record of a first start: the keys that have a default, in table order.
    static json standard();

    // The defaults with every top-level key of `datei` (an object) copied over them, checked.
    // The names of values that were dropped or clamped go to `beanstandet` when given.
    static json zusammenfuehren(const json& datei, std::vector<std::string>* beanstandet = nullptr);

    // A JSON number as a whole number, cut toward zero and saturated to the int64 range;
    // nothing for any other value.
    static std::optional<int64_t> als_zahl(const json& v);
};

}  // namespace spiel
