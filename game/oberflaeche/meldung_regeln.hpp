// The rules of the heroine's big centre message: how big it is, on which layer, how long its
// countdown runs, when it goes by itself and when the continue keys work.
//   bool lang = spiel::meldung_regeln::lang(text);
//   auto* m = make_child<zentrale_meldung>(text, knopf, spiel::meldung_regeln::ebene(text));
//   if (spiel::meldung_regeln::taste_wirkt(jetzt_ms, s->ende_ms)) weitermachen();
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/utf8.hpp"

namespace spiel {

struct meldung_regeln {
    static constexpr size_t LANG_AB = 120;  // characters
    static constexpr int EBENE = 1;
    static constexpr int EBENE_LANG = 20;  // above the HUD, over a dark backdrop
    static constexpr double COUNTDOWN = 6.0;
    static constexpr double COUNTDOWN_LANG = 14.0;  // time to read it
    static constexpr double SELBST_WEG = 4.0;       // a message without a button during play
    static constexpr int64_t TASTEN_SPERRE_MS = 1500;
    static constexpr float SCHRIFT = 46.f;
    static constexpr float SCHRIFT_LANG = 26.f;

    static bool lang(std::string_view text) { return engine::utf8::length(text) >= LANG_AB; }
    static int ebene(std::string_view text) { return lang(text) ? EBENE_LANG : EBENE; }
    static double countdown(std::string_view text) { return lang(text) ? COUNTDOWN_LANG : COUNTDOWN; }
    static float schrift(std::string_view text) { return lang(text) ? SCHRIFT_LANG : SCHRIFT; }
    static std::string knopf_beschriftung(std::string_view knopf_text) { return std::string(knopf_text) + "  ▶"; }

    // Only a message without a button, shown while she plays on, goes away by itself.
    static bool geht_selbst(bool hat_knopf, bool tot, bool gewonnen) { return !hat_knopf && !tot && !gewonnen; }
    // A knock-out or a win is not skipped by a press meant as a punch: the keys wait 1.5 s.
    static bool taste_wirkt(int64_t jetzt_ms, int64_t ende_ms) { return jetzt_ms - ende_ms > TASTEN_SPERRE_MS; }
    // While a knock-out or a win waits on its button, a message without one (a technique that
    // the settlement unlocked) would wipe the outcome and its countdown: it waits its turn.
    static bool wartet(bool tot, bool gewonnen, bool aktuelle_hat_knopf, bool neue_hat_knopf) {
        return (tot || gewonnen) && aktuelle_hat_knopf && !neue_hat_knopf;
    }
};

}  // namespace spiel
