/*
 * Ages the notices by the time handed in, derives drift and opacity from that age, and drops those
 * that have lived their time.
 */
#include "game/spielstand/hinweis_liste.hpp"

#include <algorithm>

namespace spiel {

float hinweis_liste::hinweis::versatz_x() const {
    return DRIFT_PX * static_cast<float>(std::clamp(alter / DRIFT_DAUER, 0.0, 1.0));
}

float hinweis_liste::hinweis::deckkraft() const {
    // Fully opaque up to 1.8 s; at 2.3 s it is 1 - 0.5 / 1.0 = 0.5.
    return 1.f - static_cast<float>(std::clamp((alter - AUSBLENDEN_AB) / AUSBLENDEN_DAUER, 0.0, 1.0));
}

void hinweis_liste::hinzufuegen(std::string text) {
    const int zeile = static_cast<int>(eintraege_.size());
    eintraege_.push_back({naechste_nr_++, std::move(text), zeile, 0.0});
}

void hinweis_liste::fortschreiten(double sekunden) {
    for (hinweis& h : eintraege_) h.alter += sekunden;
    // The tiny tolerance lets summed frame times that land just under the limit count as reached.
    std::erase_if(eintraege_, [](const hinweis& h) { return h.alter >= DAUER - 1e-9; });
}

}  // namespace spiel
