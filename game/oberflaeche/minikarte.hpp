// The round, heading-up minimap in the top-left corner (overlay layer 6, group "minikarte"),
// drawn every frame from simple shapes into the overlay's one pass: streets, the district tint,
// photos, landmarks, side-job points, enemies, her parked car, the route to the target with its
// turn text "Navi", the objective star and her arrow, under the ring "Rand" with the north mark.
// Key M or a touch on it toggles the large centred map. It runs on while the game is paused.
//   auto* karte = stadt->make_child<spiel::minikarte>();
//   karte->ziel_quelle = [m] { return m->aktiv ? std::optional(m->ziel_pos) : std::nullopt; };
//   std::string t = karte->navi_ansage(heldin, strassen_route::route(p, ziel));
// Parts of the game that come later answer through the hooks below; an empty hook is skipped.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/ui/canvas_layer.hpp"
#include "game/oberflaeche/karten_blick.hpp"
#include "game/welt/strassen_route.hpp"

namespace engine {
class canvas;
class control;
class label;
class node_3d;
}  // namespace engine

namespace spiel {

class minikarte : public engine::canvas_layer {
public:
    static constexpr const char* GRUPPE = "minikarte";
    static constexpr int EBENE = 6;
    static constexpr float RADIUS = 85.f, RADIUS_HANDY = 62.f;
    static constexpr float GROSS_ANTEIL = 0.42f, GROSS_MAX = 300.f;  // of the viewport height
    static constexpr float SICHT_KLEIN = 110.f, SICHT_GROSS = 420.f;
    static constexpr float RAND = 16.f;            // from the screen's top-left corner
    static constexpr float STRASSEN_WEITE = 1.5f;  // street lines reach this many view radii

    explicit minikarte(std::string name = "");

    // ---- routing for everyone (no map needed)
    static float strasse_nahe(float v) { return strassen_route::strasse_nahe(v); }
    static strassen_route::punkte route(const glm::vec3& p, const glm::vec3& z) { return strassen_route::route(p, z); }
    // The turn text for the heroine on r, in the active language.
    std::string navi_ansage(const engine::node_3d* sp, const strassen_route::punkte& r) const;

    // Shown while play has begun (or there is no menu) and the game is not paused, except while
    // another camera than hers is active and she is not in a car.
    static bool sichtbar_regel(bool begonnen, bool pausiert, bool ihre_kamera, bool im_auto);
    // Map radius in pixels for the small map and for the large one in a layer this high.
    static float kleiner_radius(bool handy) { return handy ? RADIUS_HANDY : RADIUS; }
    static float grosser_radius(float hoehe);

    void umschalten();
    bool gross() const { return gross_; }
    float radius() const { return radius_; }
    float sicht() const { return sicht_; }
    bool sichtbar() const { return visible(); }
    const karten_blick& blick() const { return blick_; }
    const std::optional<strassen_route::punkte>& aktuelle_route() const { return route_; }

    // ---- answers of later parts
    // The story objective's position while it is active.
    std::function<std::optional<glm::vec3>()> ziel_quelle;
    // The district the respect panel stands in, and whether it is freed.
    std::function<std::optional<std::pair<int, bool>>()> revier_quelle;
    // Where her own car is parked while nobody drives it.
    std::function<std::optional<glm::vec3>()> auto_quelle;
    // The forward direction of the car she drives, while she drives.
    std::function<std::optional<glm::vec3>()> fahrt_quelle;

    engine::control* rahmen() const { return rahmen_; }
    engine::control* inhalt() const { return inhalt_; }
    engine::control* ring() const { return ring_; }
    engine::label* navi() const { return navi_; }

protected:
    void ready() override;
    void process(double dt) override;
    void input(engine::input_event& e) override;

private:
    bool gross_ = false;
    float radius_ = RADIUS, klein_ = RADIUS, sicht_ = SICHT_KLEIN;
    karten_blick blick_;
    std::optional<strassen_route::punkte> route_;
    bool story_ziel_ = false;
    bool ziel_gesehen_ = false;
    glm::vec3 heldin_richtung_{0.f, 0.f, 1.f};
    engine::control* rahmen_ = nullptr;
    engine::control* inhalt_ = nullptr;
    engine::control* ring_ = nullptr;
    engine::label* navi_ = nullptr;

    void platzieren();
    void rahmen_zeichnen(engine::canvas& c) const;
    void inhalt_zeichnen(engine::canvas& c) const;
    void ring_zeichnen(engine::canvas& c) const;
    std::string uebersetzt(std::string_view text) const;
};

}  // namespace spiel
