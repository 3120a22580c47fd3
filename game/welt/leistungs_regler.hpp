// The frame-rate controller of phones and web builds: frames are counted in windows of at least
// 2 s; a slow window lowers the 3D render scale by 0.07 down to 0.45, and a slow window at that
// floor turns the saving mode on; a fast window turns the saving mode off first, and only the
// next fast one raises the scale by 0.05 up to the ceiling of the graphics level.
//   leistungs_regler r;  r.max_skala = leistungs_regler::decke(0, false);
//   if (auto fps = r.zaehlen(dt)) wechsel = r.bewerten(*fps, skala);
#pragma once
#include <optional>

namespace spiel {

class leistungs_regler {
public:
    static constexpr float ZIEL_UNTEN = 27.0f;
    static constexpr float ZIEL_OBEN = 45.0f;
    static constexpr float MIN_SKALA = 0.45f;
    static constexpr double FENSTER = 2.0;
    static constexpr float RUNTER = 0.07f, RAUF = 0.05f;
    static constexpr int SPAR_VERKEHR = 2, SPAR_PASSANTEN = 7;

    enum class wechsel { keiner, spar_an, spar_aus };

    int bilder = 0;
    double zeit = 0;
    float max_skala = 1.f;
    bool spar = false;

    // The ceiling of the render scale for a graphics level: a desktop browser 0.75, 1, 1; a
    // phone 0.6, 0.85, 1.
    static float decke(int stufe, bool handy);
    // Counts one frame of `dt` seconds; answers the frame rate when a window closed.
    std::optional<float> zaehlen(double dt);
    // One window's verdict on `skala` (changed in place) and the saving mode.
    wechsel bewerten(float fps, float& skala);
};

}  // namespace spiel
