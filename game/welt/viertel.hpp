// The district service "Viertel" of the world root, in group "viertel": five districts with a
// landmark each. It shows a banner when the heroine crosses into another district, discovers a
// landmark she comes within 46 m of (saved in viertel.cfg, paid through the career, banner
// "WAHRZEICHEN ENTDECKT") and blinks the landmarks' red warning lights.
//   auto* v = tree.first_in_group_as<spiel::viertel>("viertel");   // may be none: nothing found
//   bool offen = v && v->ist_entdeckt(2);
//   int d = spiel::viertel::viertel_von(pos);                        // static, no object needed
// Nothing happens before play has begun (`lauf().gestartet`), except the blinking.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/node.hpp"
#include "engine/io/config_file.hpp"
#include "game/welt/banner_blende.hpp"
#include "game/welt/viertel_tabellen.hpp"

namespace engine {
class canvas_layer;
class label;
class node_3d;
}  // namespace engine

namespace spiel {

class viertel : public engine::node, public viertel_tabellen {
public:
    static constexpr const char* GRUPPE = "viertel";
    static constexpr const char* WAHRZEICHEN_GRUPPE = "wahrzeichen";
    static constexpr std::string_view DATEI = "viertel.cfg";
    static constexpr int ENTDECKT_LOHN = 200;
    static constexpr int ALLE_LOHN = 1000;  // when the last of the five is found
    static constexpr float NAH = 46.f;      // discovery distance on the ground
    static constexpr float BLINK_TAKT = 1.6f, BLINK_AN = 0.8f;
    static constexpr int BANNER_EBENE = 7;
    static constexpr glm::vec3 GOLD{1.0f, 0.85f, 0.3f};
    static constexpr glm::vec3 UNTER_FARBE{0.9f, 0.9f, 0.95f};

    explicit viertel(std::string name = "Viertel");

    // The district she was last seen in; -1 before the first check.
    int aktuell = -1;
    // Discovered landmark indices, each 0..4 once, in the order they were found.
    std::vector<int> entdeckt;
    std::vector<engine::node_3d*> blinker;
    double zeit = 0;

    bool ist_entdeckt(int i) const;
    // Each of the five is there.
    bool alle_entdeckt() const;
    void entdecken(int i);
    void banner_zeigen(const std::string& titel, const std::string& unter, const glm::vec3& farbe);

    // The discovered indices of a loaded file: whole numbers 0..4, each once, in file order;
    // anything else in the list is ignored.
    static std::vector<int> entdeckt_lesen(const engine::config_file& datei);

    // The usage beacon's send(event, detail); empty while there is none.
    static inline std::function<void(std::string_view, std::string_view)> stats_senden;

    engine::canvas_layer* banner() const { return banner_; }
    engine::label* titel() const { return titel_; }
    engine::label* unter() const { return unter_; }
    const banner_blende& blende() const { return blende_; }

protected:
    void ready() override;
    void process(double dt) override;

private:
    engine::config_file datei_;
    bool speichern_erlaubt_ = true;
    engine::canvas_layer* banner_ = nullptr;
    engine::label* titel_ = nullptr;
    engine::label* unter_ = nullptr;
    banner_blende blende_;

    void laden();
    void speichern();
    void banner_bauen();
    std::string uebersetzt(std::string_view text) const;
};

}  // namespace spiel
