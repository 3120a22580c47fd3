// The settings store: every player setting lives in "einstellungen.cfg" in the per-user data
// folder. Nothing is held in memory (except the vibration cache): every read opens the file, and
// every write loads the whole file, sets one key and saves it atomically, so no writer loses
// another's keys.
//   double k = einstellungen::einstellung("kamera", 1.0);
//   einstellungen::einstellung_speichern("tasten", 1.4);
//   bool musik = einstellungen::musik_an();
// The menu forwards its class-level entries here.
#pragma once
#include <array>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include "game/gemeinsam/lauf_zustand.hpp"

namespace spiel {

class einstellungen {
public:
    static constexpr std::string_view DATEI = "einstellungen.cfg";

    using standard_wert = std::variant<bool, int64_t, double, std::string_view>;
    struct eintrag {
        std::string_view abschnitt;
        std::string_view schluessel;
        standard_wert standard;  // "sprache" and "stufe" depend on the machine: see standard()
    };
    // Every key of the file with its type and default.
    static constexpr std::array<eintrag, 15> SCHLUESSEL{{
        {"spiel", "einfuehrung_gesehen", false},
        {"spiel", "sprache", std::string_view("en")},
        {"spiel", "tasten", 1.2},
        {"spiel", "deckkraft", 0.55},
        {"spiel", "links", false},
        {"spiel", "kamera", 1.0},
        {"spiel", "invert", false},
        {"spiel", "vibration", true},
        {"spiel", "lautstaerke", 1.0},
        {"spiel", "schrift", 1.0},
        {"spiel", "leicht", false},
        {"spiel", "auto_gas", true},
        {"spiel", "fahrten", int64_t{0}},
        {"ton", "musik", true},
        {"grafik", "stufe", int64_t{1}},
    }};
    // The default of a key of the table, with the machine-dependent ones worked out.
    static standard_wert standard(std::string_view abschnitt, std::string_view schluessel);

    static std::filesystem::path pfad();

    // Section "spiel" with the caller's default; the type of std picks the conversion.
    template <class T>
    static auto einstellung(std::string_view schluessel, T std) {
        return lesen("spiel", schluessel, std);
    }
    template <class T>
    static bool einstellung_speichern(std::string_view schluessel, const T& wert) {
        return speichern("spiel", schluessel, wert);
    }

    // Read once into `lauf().vib_merker`; the menu's vibration button sets that back to -1.
    static bool vibration_an();
    // Master volume, 0 to 1.
    static double lautstaerke();

    // "sprache", by default "de" when the operating system speaks German, else "en".
    static std::string sprache();
    static std::string_view sprache_standard();
    // "ton" "musik", default true.
    static bool musik_an();
    // "grafik" "stufe" clamped to 0..2; by default 0 on a phone or in a browser, else 1.
    static int stufe_gespeichert();
    static int stufe_standard();

    // Any section; values outside the range their settings page can set are clamped.
    static bool lesen(std::string_view abschnitt, std::string_view schluessel, bool std);
    static double lesen(std::string_view abschnitt, std::string_view schluessel, double std);
    static int64_t lesen(std::string_view abschnitt, std::string_view schluessel, int64_t std);
    static std::string lesen(std::string_view abschnitt, std::string_view schluessel, std::string_view std);
    template <std::integral T>
    requires(!std::same_as<T, bool>) static T lesen(std::string_view abschnitt, std::string_view schluessel, T std) {
        return static_cast<T>(lesen(abschnitt, schluessel, static_cast<int64_t>(std)));
    }
    static float lesen(std::string_view abschnitt, std::string_view schluessel, float std) {
        return static_cast<float>(lesen(abschnitt, schluessel, static_cast<double>(std)));
    }
    static std::string lesen(std::string_view abschnitt, std::string_view schluessel, const char* std) {
        return lesen(abschnitt, schluessel, std::string_view(std));
    }
    static std::string lesen(std::string_view abschnitt, std::string_view schluessel, const std::string& std) {
        return lesen(abschnitt, schluessel, std::string_view(std));
    }

    // Load the whole file (a missing or bad one counts as empty), set one key, save atomically.
    // False when the save failed; the old file then stays as it was.
    static bool speichern(std::string_view abschnitt, std::string_view schluessel, bool wert);
    static bool speichern(std::string_view abschnitt, std::string_view schluessel, double wert);
    static bool speichern(std::string_view abschnitt, std::string_view schluessel, int64_t wert);
    static bool speichern(std::string_view abschnitt, std::string_view schluessel, std::string_view wert);
    template <std::integral T>
    requires(!std::same_as<T, bool>) static bool speichern(std::string_view abschnitt, std::string_view schluessel,
                                                           T wert) {
        return speichern(abschnitt, schluessel, static_cast<int64_t>(wert));
    }
    static bool speichern(std::string_view abschnitt, std::string_view schluessel, float wert) {
        return speichern(abschnitt, schluessel, static_cast<double>(wert));
    }
    static bool speichern(std::string_view abschnitt, std::string_view schluessel, const char* wert) {
        return speichern(abschnitt, schluessel, std::string_view(wert));
    }
    static bool speichern(std::string_view abschnitt, std::string_view schluessel, const std::string& wert) {
        return speichern(abschnitt, schluessel, std::string_view(wert));
    }
};

}  // namespace spiel
