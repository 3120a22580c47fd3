// The start page of the menu: a dark gradient from the left over the paused city, the logo and
// its line, the chips (credits, level with its experience bar, streak day), the drawn settings
// gear, the pulsing "SPIELEN" with the chapter line under it, and the folding button row
// ("MEHR ▸": "LADEN", "HELD", "OUTFIT", "ERFOLGE", "KISTE" and, on the desktop, "ENDE").
//   auto* s = menue->make_child<spiel::start_seite>(*menue);
//   s->start_aktualisieren();   // the page switch does this each time it shows the page
// Every neighbour (career, story director, streak, rewards, heroine) may be missing.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/control.hpp"

namespace engine {
class button;
class label;
}  // namespace engine

namespace spiel {

class menue;

class start_seite : public engine::control {
public:
    static constexpr const char* GRUPPE_SERIE = "serie";
    static constexpr const char* GRUPPE_BELOHNUNGEN = "belohnungen";

    explicit start_seite(menue& m);

    void start_aktualisieren();
    void outfit_wechseln();
    void mehr_umschalten();

    bool held_offen = false;
    bool mehr_offen = false;
    std::vector<engine::button*> mehr_knoepfe;
    engine::button* mehr_knopf = nullptr;
    engine::button* kiste_knopf = nullptr;
    engine::button* spiel_knopf = nullptr;
    engine::button* zahnrad = nullptr;
    engine::label* spiel_unter = nullptr;
    engine::label* leiste_credits = nullptr;
    engine::label* leiste_stufe = nullptr;
    engine::label* leiste_serie = nullptr;
    float leiste_xp = 0.f;  // the level chip's bar, 0..1

protected:
    void ready() override;

private:
    void bauen();
    engine::button* knopf(engine::node* wohin, const char* text, const char* name, bool uebersetzen = true);
    menue& menue_;
};

}  // namespace spiel
