/*
 * Turns frame times into one average per window and each average into at most one step of scale or
 * saving mode. Rates from 27 to 45 change nothing, which keeps the controller from swinging.
 */
#include "game/welt/leistungs_regler.hpp"

#include <algorithm>
#include <array>

namespace spiel {

float leistungs_regler::decke(int stufe, bool handy) {
    static constexpr std::array<float, 3> BROWSER{0.75f, 1.0f, 1.0f}, HANDY{0.6f, 0.85f, 1.0f};
    const size_t i = static_cast<size_t>(std::clamp(stufe, 0, 2));
    return handy ? HANDY[i] : BROWSER[i];
}

std::optional<float> leistungs_regler::zaehlen(double dt) {
    ++bilder;
    zeit += dt;
    if (zeit < FENSTER) return std::nullopt;
    const float fps = static_cast<float>(bilder / zeit);
    bilder = 0;
    zeit = 0;
    return fps;
}

leistungs_regler::wechsel leistungs_regler::bewerten(float fps, float& skala) {
    if (fps < ZIEL_UNTEN) {
        // The 0.01 margin absorbs float rounding near the floor. From 0.75 the scale goes 0.68,
        // 0.61, 0.54, 0.47, 0.45, and the sixth slow window turns saving on.
        if (skala > MIN_SKALA + 0.01f) {
            skala = std::max(MIN_SKALA, skala - RUNTER);
        } else if (!spar) {
            spar = true;
            return wechsel::spar_an;
        }
    } else if (fps > ZIEL_OBEN) {
        if (spar) {
            spar = false;  // the scale waits for the next fast window
            return wechsel::spar_aus;
        }
        if (skala < max_skala - 0.01f) skala = std::min(max_skala, skala + RAUF);
    }
    return wechsel::keiner;
}

}  // namespace spiel
