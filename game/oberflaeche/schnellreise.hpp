// The fast-travel screen "Schnellreise" (overlay layer 22, runs while the game is paused): it
// puts the heroine on foot at once at the current fight place, at home or at a discovered
// landmark, unless she is in a car, in a fight or wanted; it also restarts the chapter. The
// pause page opens it as the menu's child; every choice removes it.
//   auto* r = menu->make_child<spiel::schnellreise>(menu);
//   r->reisen(spiel::schnellreise::ZUHAUSE);
//   glm::vec3 p = spiel::schnellreise::kampfort_strasse(ort);   // also the marker's journey
// The reason travel is blocked is worked out once, when the screen opens.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/ui/canvas_layer.hpp"
#include "game/welt/strassen_route.hpp"
#include "game/welt/viertel_tabellen.hpp"

namespace engine {
class button;
class label;
}  // namespace engine

namespace spiel {

class menue;
class spieler;

class schnellreise : public engine::canvas_layer {
public:
    static constexpr int EBENE = 22;
    static constexpr const char* NAME = "Schnellreise";
    static constexpr glm::vec3 ZUHAUSE{-160.f, 0.2f, 116.3f};         // before her home door
    static constexpr glm::vec3 WAHRZEICHEN_VERSATZ{40.f, 0.2f, 0.f};  // the street east of its block
    static constexpr float REISE_RUHE = 15.f;                         // no street squad for this long after a journey

    static constexpr std::string_view KEIN_GRUND = "";
    static constexpr std::array<std::string_view, 4> GRUENDE{"Gerade nicht möglich.", "Steig zuerst aus dem Auto.",
                                                             "Nicht mitten im Kampf.", "Nicht während einer Fahndung."};
    // Every fixed text of the screen, for the translation table's check.
    static constexpr std::array<std::string_view, 6> TEXTE{
        "Schnellreise",        "Zum Kampfort: ", "Zuhause (Schattenhöfe)", "??? (noch nicht entdeckt)",
        "Kapitel neu starten", "Zurück"};

    // ---- rules, free of the scene
    // The first reason that applies, else KEIN_GRUND.
    static std::string_view sperrgrund(bool heldin_da, bool im_auto, bool gegner_steht, int sterne);
    static glm::vec3 kampfort_strasse(const glm::vec3& ort) { return strassen_route::kampfort_strasse(ort); }
    static glm::vec3 wahrzeichen_ziel(int i);

    explicit schnellreise(spiel::menue* menue_ebene = nullptr);

    spiel::menue* menue = nullptr;  // the menu layer that opened the screen

    std::string_view grund() const { return grund_; }
    // The heroine at `ziel` with no leftover motion, the squads held back, the screen gone and
    // play resumed through the menu.
    void reisen(const glm::vec3& ziel);
    void kapitel_neu();
    void zurueck();

    // Read by tests and the page status.
    engine::button* kampfort_knopf() const { return kampfort_; }
    engine::button* zuhause_knopf() const { return zuhause_; }
    const std::vector<engine::button*>& wahrzeichen_knoepfe() const { return wahrzeichen_; }
    engine::button* neustart_knopf() const { return neustart_; }
    engine::button* zurueck_knopf() const { return zurueck_; }
    engine::label* grund_zeile() const { return grund_text_; }

protected:
    void ready() override;
    void process(double dt) override;
    void unhandled_input(engine::input_event& e) override;
    void exit_tree() override;

private:
    spieler* heldin() const;
    void bauen();
    void schliessen();
    void status_melden();
    std::string tr(std::string_view text) const;

    std::string_view grund_ = KEIN_GRUND;
    engine::button* kampfort_ = nullptr;
    engine::button* zuhause_ = nullptr;
    std::vector<engine::button*> wahrzeichen_;
    engine::button* neustart_ = nullptr;
    engine::button* zurueck_ = nullptr;
    engine::label* grund_text_ = nullptr;
    bool gemeldet_ = false;
};

}  // namespace spiel
