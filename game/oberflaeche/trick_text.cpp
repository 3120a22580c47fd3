/*
 * Words the ultimate's state first, then puts the trick's in front once she has it.
 */
#include "game/oberflaeche/trick_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace spiel {

namespace {

std::string zahl_in(const char* muster, int n) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, muster, n);
    return puffer;
}

}  // namespace

std::string trick_text::text(const stand& s, const uebersetzer& tr) {
    std::string ulti;
    // Rounding down keeps 99.7 at "99 %", so 100 never shows before it is ready.
    if (s.ulti >= 100.f) {
        ulti = tr("ULTI BEREIT");
        if (s.tastatur) ulti += " (R)";
    } else {
        // The pattern is looked up filled in, as the translation finds its patterns.
        ulti = tr(zahl_in("Ulti %d %%", static_cast<int>(std::floor(std::max(0.f, s.ulti)))));
    }
    if (!s.trick_teil) return ulti;
    // Rounding up shows the last 0.2 s as 1, never as 0.
    std::string trick = s.trick_pause <= 0.f ? tr("Trick bereit")
                                             : tr(zahl_in("Trick in %d s", static_cast<int>(std::ceil(s.trick_pause))));
    return trick + "   ·   " + ulti;
}

}  // namespace spiel
