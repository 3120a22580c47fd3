// The objective marker, the story director's child "Ziel": a see-through violet pillar and a
// pulsing ring at the chapter's place, and on the screen an arrow at the top centre along the
// street route with the place's name and the metres or the next turn, plus a button that
// travels there while she is far away on foot and no enemy stands.
//   auto* z = director->make_child<spiel::ziel>();
//   z->setzen(ort, "Der Hinterhof");
//   if (z->entfernung(heldin->global_position()) < 19.f) z->aus();
#pragma once
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/node.hpp"
#include "game/welt/strassen_route.hpp"

namespace engine {
class button;
class canvas_layer;
class control;
class label;
class mesh_instance;
}  // namespace engine

namespace spiel {

class spieler;

class ziel : public engine::node {
public:
    static constexpr int EBENE = 14;
    static constexpr float ROUTE_TAKT = 0.3f;    // seconds between route updates
    static constexpr float PUNKT_ABSTAND = 8.f;  // the arrow aims at the first route point beyond this
    static constexpr float ROUTE_NAH = 20.f;     // closer than this the arrow aims at the place itself
    static constexpr float ANSAGE_NAH = 30.f;    // closer than this no turn is told
    static constexpr float REISE_WEIT = 250.f;   // the travel button needs more than this
    static constexpr float REISE_RUHE = 20.f;    // no street squad for this long after a journey
    static constexpr const char* KNOPF_TEXT = "⏩ Hinreisen";

    // ---- rules, free of the scene
    // The route point the arrow aims at: the first after the start farther than 8 m, else the place.
    static glm::vec3 naechster_punkt_aus(const glm::vec3& von, const strassen_route::punkte& r);
    // The arrow's rotation for an aim point seen from a camera: 0 straight ahead, positive right.
    static float pfeil_winkel(const glm::mat4& kamera, const glm::vec3& punkt);
    // "name  ·  ansage" for a turn, else "name  ·  123 m"; `vorlage` is the turn's German form.
    static std::string text_aus(std::string_view name, std::string_view ansage, std::string_view vorlage, float meter);
    static bool knopf_zeigen(bool heldin_da, bool im_auto, float meter, bool pausiert, bool gegner_steht);

    explicit ziel(std::string name = "Ziel");

    glm::vec3 ziel_pos{0.f};
    std::string ziel_name = "Ziel";
    bool aktiv = false;

    void setzen(const glm::vec3& pos, const std::string& text);
    void aus();
    float entfernung(const glm::vec3& von) const;
    void hinreisen();

    // Read by tests and screenshots.
    const glm::vec3& naechster_punkt() const { return naechster_punkt_; }
    const std::string& ansage() const { return ansage_; }
    float pfeil_drehung() const { return drehung_; }
    std::string text() const;
    bool knopf_sichtbar() const;
    bool hud_sichtbar() const;
    const engine::mesh_instance* saeule() const { return saeule_; }
    const engine::mesh_instance* ring() const { return ring_; }

protected:
    void ready() override;
    void process(double dt) override;

private:
    spieler* heldin() const;
    bool gegner_steht() const;
    void route_neu(const glm::vec3& von, float meter);
    void knopf_bauen();

    engine::mesh_instance* saeule_ = nullptr;
    engine::mesh_instance* ring_ = nullptr;
    engine::canvas_layer* hud_ = nullptr;
    engine::control* pfeil_ = nullptr;
    engine::label* text_ = nullptr;
    engine::button* knopf_ = nullptr;

    glm::vec3 naechster_punkt_{0.f};
    std::string ansage_;
    std::string ansage_vorlage_;
    float takt_ = 0.f;
    float drehung_ = 0.f;
};

}  // namespace spiel
