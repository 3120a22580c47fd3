// What outlives a reload of the scene for the whole program run, in one place with one reset.
// Each owner keeps its field under the name it always had and reads it through here:
//   ++spiel::lauf().niederlagen;
//   if (spiel::lauf().letzte_eingabe == "touch") ...
//   spiel::lauf().zuruecksetzen();   // as at a fresh program start (tests, a new career)
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace spiel {

struct lauf_zustand {
    // ---- input: "tastatur", "pad" or "touch", the device that was used last
    std::string letzte_eingabe = "tastatur";

    // ---- settings and graphics
    int vib_merker = -1;    // -1 until read, then 1 for on and 0 for off
    int merker_stufe = -1;  // graphics level last applied or saved; -1 before either
    int bild_grenze = 0;    // frame-rate cap of the last applied level; 0 except on native phones

    // ---- the career record, loaded once per run
    nlohmann::ordered_json daten = nlohmann::ordered_json::object();
    bool karriere_geladen = false;
    bool speichern_erlaubt = true;  // false while an unreadable file could not be kept aside

    // ---- the menu: whether play has begun; empty while there is no menu, which counts as begun
    std::optional<bool> gestartet;

    // ---- the fight
    int niederlagen = 0;             // her knock-outs
    int64_t letzter_angriff_ms = 0;  // when the last enemy started an attack
    int konter_lehre = 8;            // counter hints still to show

    void zuruecksetzen() { *this = lauf_zustand{}; }
};

// The one run state of this program.
lauf_zustand& lauf();

}  // namespace spiel
