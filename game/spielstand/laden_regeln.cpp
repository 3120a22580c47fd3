/*
 * Reads the career record for the shop and carries out purchases on it. The reading functions
 * bring stored numbers into a known range, and the purchase functions build on them. A paid
 * purchase keeps a fixed order: check the index, find the price, ask `gedeckt`, write the goods,
 * then let `bezahlen` debit.
 */
#include "game/spielstand/laden_regeln.hpp"

#include <algorithm>
#include <string>

#include "game/spielstand/karriere.hpp"

namespace spiel {

namespace {

// The goods are written first, so the account's save carries both; without the money nothing
// is written at all.
laden_regeln::folge bezahlen(karriere& k, int64_t preis) {
    return k.ausgeben(preis) ? laden_regeln::folge::gekauft : laden_regeln::folge::zu_teuer;
}

// Has to be asked before goods are written, since `bezahlen` does not take them back when
// `ausgeben` refuses.
bool gedeckt(int64_t preis) { return karriere::credits() >= preis; }

}  // namespace

int laden_regeln::stufe(int training) {
    if (training < 0 || training >= int(TRAINING.size())) return 0;
    return int(std::clamp<int64_t>(karriere::zahl(TRAINING[size_t(training)].schluessel, 0), 0, karriere::MAX_STUFE));
}

std::optional<int64_t> laden_regeln::training_preis(int stufe) {
    if (stufe >= karriere::MAX_STUFE) return std::nullopt;
    // Levels below 0 count as 0, so the first step costs 300 and the one from 4 to 5 costs 1500.
    return 300 * (int64_t(std::max(stufe, 0)) + 1);
}

std::optional<int64_t> laden_regeln::motor_preis(int stufe) {
    if (stufe >= MOTOR_MAX) return std::nullopt;
    // Indexed by the level held now: going from 1 to 2 reads entry 1, which is 1600.
    return MOTOR_PREISE[size_t(std::max(stufe, 0))];
}

int laden_regeln::stil() { return int(std::clamp<int64_t>(karriere::zahl("stil", 0), 0, int64_t(STILE.size()) - 1)); }

bool laden_regeln::stil_besessen(int i) {
    if (i < 0 || i >= int(STILE.size())) return false;
    // Bit i stands for style i; a missing entry reads as 1, which is style 0 alone.
    return i == 0 || ((karriere::zahl("stile", 1) >> i) & 1) != 0;
}

bool laden_regeln::neon_offen() { return karriere::zahl("lack_neon", 0) == 1; }

int laden_regeln::lack() {
    const int nr = karriere::lack();
    return nr >= 0 && nr < int(LACKE.size()) ? nr : -1;
}

laden_regeln::folge laden_regeln::training_kaufen(karriere& k, int training) {
    if (training < 0 || training >= int(TRAINING.size())) return folge::nichts;
    const int jetzt = stufe(training);
    const auto preis = training_preis(jetzt);
    if (!preis) return folge::nichts;
    if (!gedeckt(*preis)) return folge::zu_teuer;
    karriere::daten[std::string(TRAINING[size_t(training)].schluessel)] = jetzt + 1;
    return bezahlen(k, *preis);
}

laden_regeln::folge laden_regeln::stil_waehlen(karriere& k, int i) {
    if (i < 0 || i >= int(STILE.size())) return folge::nichts;
    if (stil_besessen(i)) {
        karriere::daten["stil"] = i;
        karriere::speichern();
        return folge::gekauft;
    }
    const int64_t preis = STILE[size_t(i)].preis;
    if (!gedeckt(preis)) return folge::zu_teuer;
    // Adds one bit and keeps the rest: 1 with style 2 bought becomes 1 | 4 = 5.
    karriere::daten["stile"] = karriere::zahl("stile", 1) | (int64_t{1} << i);
    karriere::daten["stil"] = i;
    return bezahlen(k, preis);
}

laden_regeln::folge laden_regeln::motor_kaufen(karriere& k) {
    const int jetzt = int(std::clamp<int64_t>(karriere::motor(), 0, MOTOR_MAX));
    const auto preis = motor_preis(jetzt);
    if (!preis) return folge::nichts;
    if (!gedeckt(*preis)) return folge::zu_teuer;
    karriere::motor_setzen(jetzt + 1);
    return bezahlen(k, *preis);
}

laden_regeln::folge laden_regeln::lack_waehlen(karriere& k, int i) {
    // While the neon paint is locked `lack_anzahl()` is 7, so index 7 already fails here and the
    // branch below needs no check of its own.
    if (i < 0 || i >= lack_anzahl() || i == lack()) return folge::nichts;
    if (i == NEON) {
        karriere::lack_setzen(i);
        karriere::speichern();
        return folge::gekauft;
    }
    if (!gedeckt(LACK_PREIS)) return folge::zu_teuer;
    karriere::lack_setzen(i);
    return bezahlen(k, LACK_PREIS);
}

}  // namespace spiel
