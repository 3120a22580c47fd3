#include "game/oberflaeche/ergebnis_regeln.hpp"

#include <algorithm>
#include <cstdio>

namespace spiel {

namespace {

template <class... A>
std::string format(const char* muster, A... a) {
    char puffer[160];
    std::snprintf(puffer, sizeof puffer, muster, a...);
    return puffer;
}

}  // namespace

int ergebnis_regeln::muenzen(int64_t lohn) {
    if (lohn <= 0) return 0;
    return static_cast<int>(std::clamp<int64_t>(lohn / 5, 3, 12));
}

std::string ergebnis_regeln::zeile(int64_t lohn, const std::vector<std::string>& beute, const uebersetzer& tr) {
    std::string z;
    if (lohn > 0) z = tr(format("+%lld Credits", static_cast<long long>(lohn)));
    for (size_t i = 0; i < beute.size(); ++i) {
        if (i == 0 && !z.empty())
            z += "  ·  ";
        else if (i > 0)
            z += ", ";
        z += tr(beute[i]);
    }
    return z;
}

std::string ergebnis_regeln::naechstes_ziel(const std::array<int64_t, 4>& stufen, int64_t credits,
                                            const uebersetzer& tr) {
    int beste = -1;
    for (int i = 0; i < int(NAMEN.size()); ++i) {
        if (stufen[size_t(i)] >= MAX_STUFE) continue;
        if (beste < 0 || preis(stufen[size_t(i)]) < preis(stufen[size_t(beste)])) beste = i;
    }
    if (beste < 0) return "";
    const int64_t s = stufen[size_t(beste)];
    // The lookup translates the filled-in skill ("Kraft 1") through its own row.
    const std::string ziel = std::string(NAMEN[size_t(beste)].name) + " " + std::to_string(s + 1);
    const int64_t fehlt = preis(s) - credits;
    if (fehlt <= 0) return tr(format("Genug für %s – ab in den Laden!", ziel.c_str()));
    return tr(format("Noch %lld Credits bis %s", static_cast<long long>(fehlt), ziel.c_str()));
}

}  // namespace spiel
