// What the shop sells and what each purchase does to the career record: the four trainings,
// the three fighting styles (owned as a bit set, switching between owned ones is free), the
// engine of her car in three levels and eight paints (the neon one free, and only once unlocked).
//   if (laden_regeln::training_kaufen(*akte, 0) == laden_regeln::folge::zu_teuer) ...
//   glm::vec3 farbe = laden_regeln::LACKE[size_t(karriere::lack())].farbe;   // lack() >= 0
// Each purchase is written to the record and saved at once, the debit and the goods in one
// save; a purchase the balance does not cover changes nothing. Effects on the heroine, her car
// and the career board are the caller's.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/vec3.hpp>

namespace spiel {

class karriere;

class laden_regeln {
public:
    enum class folge { gekauft, zu_teuer, nichts };

    struct training_zeile {
        std::string_view schluessel, name, wirkung;
    };
    static constexpr std::array<training_zeile, 4> TRAINING{{
        {"kraft", "Kraft", "+10 % Schaden"},
        {"tempo", "Tempo", "+6 % schneller laufen"},
        {"ausdauer", "Ausdauer", "+15 Leben"},
        {"konter", "Konter", "leichter und härter kontern"},
    }};

    struct stil_zeile {
        std::string_view name, beschreibung;
        int64_t preis;
    };
    static constexpr std::array<stil_zeile, 3> STILE{{
        {"Straße", "ausgewogen, +5 % Schaden", 0},
        {"Konter", "längeres Konter-Fenster, Konter +60 % Schaden, sonst −8 %", 1500},
        {"Akrobatik", "Trick alle 3 s statt 5 s, Rolle schneller, +8 % Tempo, −5 % Schaden", 1500},
    }};

    static constexpr std::array<int64_t, 3> MOTOR_PREISE{800, 1600, 3000};  // for levels 1, 2, 3
    static constexpr int MOTOR_MAX = 3;
    static constexpr int64_t LACK_PREIS = 200;
    static constexpr int NEON = 7;  // free, offered once the login streak unlocked it

    struct lack_zeile {
        std::string_view name;
        glm::vec3 farbe;
    };
    static constexpr std::array<lack_zeile, 8> LACKE{{
        {"Kirschrot", {0.55f, 0.04f, 0.06f}},
        {"Mitternacht", {0.05f, 0.06f, 0.12f}},
        {"Violett", {0.32f, 0.18f, 0.60f}},
        {"Gold", {0.70f, 0.52f, 0.15f}},
        {"Weiß", {0.85f, 0.85f, 0.82f}},
        {"Giftgrün", {0.25f, 0.60f, 0.10f}},
        {"Schwarz matt", {0.04f, 0.04f, 0.045f}},
        {"VESK-Neon", {0.42f, 0.16f, 1.00f}},
    }};

    // ---- the record as the shop reads it (loads first)
    static int stufe(int training);  // 0..5
    // 300 x (level + 1); nothing at the highest level.
    static std::optional<int64_t> training_preis(int stufe);
    // The next level's price; nothing at level 3.
    static std::optional<int64_t> motor_preis(int stufe);
    static int stil();                 // the chosen style, 0..2
    static bool stil_besessen(int i);  // "Straße" always
    static bool neon_offen();
    // The paints offered, in table order: the neon one only once unlocked.
    static int lack_anzahl() { return neon_offen() ? int(LACKE.size()) : NEON; }
    static int lack();  // the current paint, -1 for the factory paint

    // ---- purchases (through the career's account; each saves)
    static folge training_kaufen(karriere& k, int training);
    // Buys the style when it is not owned yet, then chooses it.
    static folge stil_waehlen(karriere& k, int i);
    static folge motor_kaufen(karriere& k);
    static folge lack_waehlen(karriere& k, int i);
    // 1 + 0.1 per engine level: her car's top speed and acceleration.
    static float tempo_bonus(int motor) { return 1.f + 0.1f * float(motor); }
};

}  // namespace spiel
