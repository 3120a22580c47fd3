// The career: the game's one save game and credit account, a node "Karriere" in group
// "karriere" that keeps running while the game is paused (menus, shop and notices work then).
//   karriere::daten_laden();                            // class-level: usable before the node
//   int stufe = karriere::zahl("stufe", 1);
//   karriere::lack_setzen(3); karriere::speichern();      // typed write, then save
//   k->gutschreiben(150, "Rennen gewonnen");             // the one way credits come in
//   if (k->ausgeben(400)) { ... }                       // false: too little money, nothing changed
// The record lives in the run state, so it outlives a reload of the scene. It is loaded once per
// run; a file that cannot be read is kept aside (never overwritten) and the career starts anew.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/node.hpp"
#include "engine/core/signal.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/spielstand/hinweis_liste.hpp"

namespace spiel {

struct schwierigkeit_zeile {
    std::string_view name;
    double leben;    // enemy health
    double schaden;  // enemy damage
    double tempo;    // enemy speed
    double lohn;     // rewards of belohnen
};

class credits_anzeige;

class karriere : public engine::node {
public:
    using json = nlohmann::ordered_json;

    static constexpr std::string_view DATEI = "karriere.json";
    static constexpr const char* GRUPPE = gruppe::KARRIERE;
    static constexpr int MAX_STUFE = 5;  // highest skill level

    static constexpr std::array<std::string_view, 5> LIGEN{
        "Der Hinterhof", "Die Lagerhalle", "Leonards Ring", "Das Lagerhaus am Pier", "Die alte Fabrik",
    };
    static constexpr std::array<schwierigkeit_zeile, 3> SCHWIERIGKEIT{{
        {"Leicht", 0.7, 0.5, 0.9, 0.8},
        {"Normal", 1.0, 1.0, 1.0, 1.0},
        {"Schwer", 1.3, 1.4, 1.15, 1.3},
    }};

    // The automatic skill point of a level-up walks this order, starting at (level mod 4).
    struct aufstieg_zeile {
        std::string_view schluessel;
        std::string_view symbol;
        std::string_view text;
    };
    static constexpr std::array<aufstieg_zeile, 4> AUFSTIEG{{
        {"kraft", "👊", "Kraft +10 %  ·  mehr Schaden"},
        {"ausdauer", "❤", "Ausdauer +15  ·  mehr Leben"},
        {"tempo", "⚡", "Tempo +6 %  ·  schneller laufen"},
        {"konter", "🛡", "Konter besser  ·  längeres Zeitfenster"},
    }};

    // ---- the record (class-level; it lives in the run state, `lauf().daten`)
    static inline json& daten = lauf().daten;
    static std::filesystem::path pfad();
    // Fills `daten` once per run: defaults, then the checked keys of the file. Keys written into
    // `daten` before this first load win over the file.
    static void daten_laden();
    // Writes `daten` whole and atomically (loading first, so a save never replaces an unread
    // career). False when it failed; the record in memory stays valid and the next save retries.
    static bool speichern();
    // The same without waiting: the save thread writes it (a knock-out's pay mid-fight). A
    // failure is logged and told to the player like any other.
    static void speichern_spaeter();
    // A key as a whole number, `standard` when absent or not a number (loads first).
    static int64_t zahl(std::string_view schluessel, int64_t standard);
    // Forgets the record in memory, as at a new program run; the next use reads the file again.
    static void daten_verwerfen();

    // ---- typed access for the record's owners (load first; writes are kept within the key's
    // range and saved with the next `speichern`)
    static int64_t credits() { return zahl("credits", 0); }
    static int stufe() { return static_cast<int>(zahl("stufe", 1)); }
    static int outfit() { return static_cast<int>(zahl("outfit", 0)); }
    static int lack() { return static_cast<int>(zahl("lack", -1)); }  // -1: the factory paint
    static void lack_setzen(int nr) { setzen("lack", nr); }
    static int motor() { return static_cast<int>(zahl("motor", 0)); }  // engine level 0..3
    static void motor_setzen(int stufe) { setzen("motor", stufe); }
    // The named counters under "zaehler" (0 when never counted).
    static int64_t zaehler(std::string_view name);
    static void zaehler_erhoehen(std::string_view name, int64_t um = 1);

    // ---- answers (load first)
    static int64_t xp_noetig();                    // for the next level: 100 + 60 x stufe
    static const schwierigkeit_zeile& faktoren();  // row of `schwierigkeit`, clamped 0..2
    static int liga_nr();                          // `liga` clamped 1..5
    static std::string_view liga_name();
    // 1500 -> "1.500", -2000 -> "-2.000".
    static std::string tausender(int64_t n);
    // wert x lohn x (1 + 0.5 x (liga - 1)), to the nearest whole number, halves away from zero.
    static int64_t skaliert(int64_t wert, double lohn, int liga);

    karriere();

    void laden() { daten_laden(); }
    // Adds a fixed amount (nothing scales it), saves, and shows "+%d  %s".
    void gutschreiben(int64_t cr, std::string_view grund);
    // Pays `cr` if the balance allows it, and saves.
    bool ausgeben(int64_t cr);
    // A small notice beside the credits label; nothing before the label exists.
    void einblenden(std::string text);
    // The scaled reward of fights, with experience and level-ups. Does not save: the next save
    // (a fight won, a settlement, any credit in or out) takes it to the file.
    void belohnen(int64_t cr, int64_t xp);

    // Paid through belohnen since the last reset of the fight state (not saved).
    int64_t verdient_cr = 0;
    int64_t verdient_xp = 0;
    int aufstiege = 0;

    // ---- what the career tells the board, the banners and the heroine (each may be unconnected)
    engine::signal<> akte_geaendert;                         // refresh the career board
    engine::signal<> werte_geaendert;                        // apply the skills to the heroine
    engine::signal<int, const std::string&> stufe_erreicht;  // level banner: level, skill line
    engine::signal<const std::string&> technik_meldung;      // heroine's centre message (end of frame)

    // The credits label: its text, and whether it shows (no menu or play has begun, not paused;
    // the menu writes `lauf().gestartet`).
    std::string credits_text() const;
    bool label_sichtbar() const;

    const hinweis_liste& hinweise() const { return hinweise_; }
    // The label's layer; nullptr before the node's start-up.
    credits_anzeige* anzeige() const { return anzeige_; }

protected:
    void ready() override;
    void process(double dt) override;

private:
    // A whole-number key of the key table, clamped to its range.
    static void setzen(std::string_view schluessel, int64_t wert);
    void stufe_aufsteigen();
    std::string uebersetzt(std::string_view text) const;

    hinweis_liste hinweise_;
    credits_anzeige* anzeige_ = nullptr;
};

}  // namespace spiel
