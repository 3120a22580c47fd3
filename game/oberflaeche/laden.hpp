// The shop "Laden" (overlay layer 26, runs while the game is paused), the menu's child, one at a
// time: credits buy the four trainings, the fighting styles, the engine of her car and its
// paints. It holds nothing but its widgets: each build reads the career record, and after every
// purchase the list is built anew.
//   auto* l = menu->make_child<spiel::laden>();
//   l->training(0);     // "Kraft": paid, saved, applied to her, the list built anew
//   l->lack(3);         // "Gold" on every car of group "zahras_auto"
// Without the career there is nothing to sell: the list stays empty but "Zurück".
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/canvas_layer.hpp"
#include "game/spielstand/laden_regeln.hpp"

namespace engine {
class button;
class control;
class label;
class scroll_container;
}  // namespace engine

namespace spiel {

class karriere;

class laden : public engine::canvas_layer {
public:
    static constexpr int EBENE = 26;
    static constexpr const char* NAME = "Laden";
    static constexpr auto& LACKE = laden_regeln::LACKE;
    static constexpr const char* ZU_TEUER = "Dafür reichen deine Credits noch nicht.";
    // Every fixed text and template of the screen, for the translation table's check.
    static constexpr std::array<std::string_view, 18> TEXTE{
        "Laden",
        "Dein Konto:  $ %s Credits",
        "Training",
        "%s  –  Stufe %d / %d\n%s",
        "ausgebaut",
        "Kaufen  $ %s",
        "Kampfstil",
        "Werkstatt (Zahras Auto)",
        "%s  –  Stufe %d / %d\njede Stufe +10 % Höchsttempo und Beschleunigung",
        "Lackierung  –  je $ %d",
        "Geld verdienst du mit Kämpfen, Straßenrennen, Fotos von Sarah,\nTagesaufgaben und in der Untergrund-Arena am "
        "Boxring.",
        "Motor",
        "Zurück",
        ZU_TEUER,
        "Training abgeschlossen!",
        "Kampfstil: %s",
        "Der Motor brummt jetzt kräftiger.",
        "Frisch lackiert: %s"};

    laden();

    void training(int i);
    void stil(int i);
    void motor();
    void lack(int i);
    void zurueck();

    // Read by tests and the page status.
    std::string konto_text() const;
    std::string meldung() const;
    engine::button* training_knopf(int i) const;
    engine::button* stil_knopf(int i) const;
    engine::button* motor_knopf() const { return motor_; }
    engine::button* lack_knopf(int i) const;
    int lack_knoepfe() const { return int(lacke_.size()); }
    std::string stil_zeile() const;
    engine::button* zurueck_knopf() const { return zurueck_; }
    engine::scroll_container* liste() const { return rolle_; }

protected:
    void ready() override;
    void process(double dt) override;
    void unhandled_input(engine::input_event& e) override;
    void exit_tree() override;

private:
    karriere* akte() const;
    std::string tr(std::string_view text) const;
    void bauen();
    void neu_bauen(std::string meldung);
    void gekauft(const std::string& meldung, bool werte);
    void status_melden();

    engine::scroll_container* rolle_ = nullptr;
    engine::control* liste_ = nullptr;
    engine::label* konto_ = nullptr;
    engine::label* meldung_ = nullptr;
    engine::label* stil_text_ = nullptr;
    std::array<engine::button*, 4> training_{};
    std::array<engine::button*, 3> stile_{};
    engine::button* motor_ = nullptr;
    std::vector<engine::button*> lacke_;
    engine::button* zurueck_ = nullptr;
    std::string gemeldet_;
};

}  // namespace spiel
