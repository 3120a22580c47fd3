// The three-step combo and its timing, worked out from each clip's length, and the rotation that
// lets a freed technique take the place of the third step.
//   auto z = spiel::kombo::zeiten(1, clip_laenge("haken"));
//   beschaeftigt = z.beschaeftigt;  kombo_fenster = z.fenster;
//   int t = spiel::kombo::technik_wahl(technik_nr, frei);  // -1: the plain kick
#pragma once
#include <algorithm>
#include <array>
#include <string_view>

namespace spiel {

struct kombo {
    struct schritt {
        std::string_view bibliothek;
        float schaden;
        float kontakt;  // seconds into the clip at normal speed
        float stoss;    // push, m/s
    };
    static constexpr std::array<schritt, 3> KOMBO{{
        {"punch", 17.f, 0.45f, 1.2f},
        {"haken", 20.f, 0.40f, 1.5f},
        {"tritt", 30.f, 0.50f, 8.0f},
    }};
    static constexpr float TEMPO = 1.35f;  // the combo plays faster than its clips

    // Seconds, from the press of a step with a clip of length `laenge`.
    struct zeiten_t {
        float start;         // lead-in skipped into the clip
        float beschaeftigt;  // busy time
        float fenster;       // time to press the next step
        float abbrechbar;    // from then on a roll may cut the step
        float warten;        // until contact
    };
    static constexpr zeiten_t zeiten(int stufe, float laenge) {
        const float t = KOMBO[static_cast<size_t>(stufe)].kontakt;
        const float s = stufe == 0 ? 0.f : std::min(0.15f * laenge, 0.5f * t);
        return {s, (0.6f * laenge - s) / TEMPO, 0.6f * laenge / TEMPO + 0.6f, (t - s) / TEMPO + 0.05f,
                std::max((t - s) / TEMPO, 0.05f)};
    }

    // Which of `frei` free techniques the third step with counter `nr` plays; -1 the kick.
    static constexpr int technik_wahl(int nr, int frei) {
        if (frei < 1 || nr % (frei + 1) == 0) return -1;
        return (nr - 1) % frei;
    }
};

}  // namespace spiel
