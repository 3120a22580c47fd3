// Every car of the game: the heroine's own, parked cars, traffic, police and race rivals. A
// kinematic body that moves and slides; its owner makes it, sets the start fields and adds it:
//   auto a = std::make_unique<spiel::fahrzeug>();
//   a->modell_pfad = "fahrzeuge/shvan92.glb";  a->lack = {0.2f, 0.3f, 0.6f, 1};
//   a->set_position(lage);  a->set_yaw(0.5f);
//   auto* wagen = parent->add_child(std::move(a));   // builds the body, joins "fahrzeug"
//   wagen->lack_setzen({0.9f, 0.1f, 0.1f, 1});      // the shop's paint, later
// Each physics step runs one driving mode: street AI, route driver, parked sleep or the driven
// model (the heroine at the wheel, or a car rolling out). The heroine gets in and out with the
// action "einsteigen"; while she drives, the car's own chase camera is the view.
// The body (model normalising or the box-built car) lives in fahrzeug_bau.cpp, driving,
// getting in and out and the camera in fahrzeug_fahren.cpp.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/pcg32.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/character_body.hpp"
#include "engine/physics/shape.hpp"
#include "engine/render/aabb.hpp"
#include "game/kampf/auto_ziel.hpp"
#include "game/unterwegs/fahr_regeln.hpp"
#include "game/unterwegs/ki_regeln.hpp"

namespace engine {
class model_prototype;
class camera_3d;
class canvas_layer;
class label;
class mesh_instance;
class node_3d;
class omni_light;
class spot_light;
class standard_material;
class collision_shape;
}  // namespace engine

namespace spiel {

class spieler;

class fahrzeug : public engine::character_body, public auto_ziel {
public:
    static constexpr const char* GRUPPE = "fahrzeug";
    static constexpr const char* POLIZEI = "polizei";
    static constexpr const char* ZAHRAS_AUTO = "zahras_auto";

    static constexpr float HOECHST_TEMPO = fahr_regeln::HOECHST_TEMPO;
    static constexpr float RUECKWAERTS_TEMPO = fahr_regeln::RUECKWAERTS_TEMPO;
    static constexpr float BESCHLEUNIGUNG = fahr_regeln::BESCHLEUNIGUNG;
    static constexpr float BREMSE = fahr_regeln::BREMSE;
    static constexpr float ROLLWIDERSTAND = fahr_regeln::ROLLWIDERSTAND;
    static constexpr float LENKUNG = fahr_regeln::LENKUNG;
    static constexpr float SCHWERKRAFT = 9.8f;
    static constexpr float EINSTEIG_ABSTAND = 3.2f;
    static constexpr float RAMM_TEMPO = fahr_regeln::RAMM_TEMPO;
    static constexpr const char* MODELL = "fahrzeuge/kiri86.glb";
    static constexpr float LAENGE = 4.3f;
    static constexpr std::array<std::pair<const char*, float>, 5> LAENGEN{{
        {"shvan92.glb", 4.8f},
        {"fairheaven_lt80.glb", 5.1f},
        {"fairheaven_sw84.glb", 5.1f},
        {"fairheaven_taxi.glb", 5.1f},
        {"fairheaven_polizei.glb", 5.1f},
    }};
    static constexpr float KI_TEMPO = ki_regeln::KI_TEMPO;
    static constexpr float KI_KURVE = ki_regeln::KI_KURVE;
    static constexpr float KI_SPUR = ki_regeln::KI_SPUR;
    static constexpr int KREUZ_MIN = ki_regeln::KREUZ_MIN, KREUZ_MAX = ki_regeln::KREUZ_MAX;
    static constexpr int HINWEIS_EBENE = 12;
    static constexpr float STRECKE_MELDUNG = 50.f;
    static constexpr float AUTO_GAS = 0.85f;  // the touch throttle while a thumb holds the stick

    // How often the heroine has got into a car; -1 until read from the settings this run.
    static inline int fahrten = -1;

    // Target length for a model file (its name, not its folder, decides).
    static float ziel_laenge(const std::string& pfad);

    explicit fahrzeug(std::string name = "Fahrzeug");
    ~fahrzeug() override;

    // ---- fields, in the order of the car record
    engine::shape huelle_form;
    float tempo = 0.f;
    float fest_zeit = 0.f, fest_gesamt = 0.f, rueck_zeit = 0.f;
    float lenk_winkel = 0.f;
    engine::ref<spieler> fahrer;
    std::string modell_pfad = MODELL;
    glm::vec4 lack{0.f};
    std::vector<engine::spot_light*> scheinwerfer;
    std::vector<engine::omni_light*> blaulichter;
    std::vector<engine::node_3d*> raeder;
    std::vector<engine::node_3d*> vorderraeder;
    engine::camera_3d* kamera = nullptr;
    engine::label* hinweis = nullptr;
    std::unordered_map<uint64_t, float> ramm_pause;  // enemy id -> seconds
    float rad_drehung = 0.f;
    float maus_lenken = 0.f;
    float umsehen = 0.f, umsehen_zeit = 0.f;
    bool ki = false;
    glm::ivec2 ki_kreuzung{0, 0};
    glm::ivec2 ki_richtung{1, 0};
    std::vector<glm::vec3> ki_punkte;
    float ki_warten = 0.f, ki_geist = 0.f, ki_fest = 0.f;
    bool ki_gehupt = false;
    std::shared_ptr<engine::standard_material> brems_mat, licht_mat;
    float tempo_vorher = 0.f;
    bool bremst_jetzt = false, licht_an = false;
    float strecke_rest = 0.f;
    bool jagd = false;
    float vergehen_pause = 0.f;
    float tempo_bonus = 1.0f;
    std::vector<glm::vec3> renn_route;
    int renn_index = 0;
    float renn_tempo = 20.0f;
    bool renn_aktiv = false, renn_fertig = false;
    float renn_fest = 0.f, renn_zurueck = 0.f;
    // The street AI's draws at crossings; seeded per car, tests seed it themselves.
    engine::pcg32 ki_zufall;

    // ---- operations
    engine::node_3d* karosserie() override { return karosserie_; }
    bool aufnehmen() override;
    void lack_setzen(const glm::vec4& farbe);
    void aussteigen();
    // Where getting out puts her: 1.8 m to the right, or the nearest side left free.
    glm::vec3 aussteig_platz(const spieler& s) const;
    glm::vec3 vorwaerts() const;
    void umsehen_drehen(float winkel);
    // Whether she is in this car.
    bool gefahren() const;

    // ---- the drivers without a driver (fahrzeug_ki.cpp)
    static glm::vec3 kreuzung_pos(glm::ivec2 k) { return ki_regeln::kreuzung_pos(k); }
    static bool im_netz(glm::ivec2 k) { return ki_regeln::im_netz(k); }
    // Plans one crossing ahead and queues its way points.
    void ki_planen();
    // The nearest obstacle in the lane ahead (99 when none).
    ki_regeln::hindernis ki_hindernis() const;
    // One tick of the street AI, and one of the route driver.
    void ki_fahren(float dt);
    void renn_fahren(float dt);
    float renn_stand() const;
    // How often the horn sounded, for whoever listens.
    int hupen = 0;

    // The loaded model of a file, shared by every car built from it; none when it is missing.
    static std::shared_ptr<engine::model_prototype> vorlage(const std::string& pfad);

    // ---- parts of the car, for tests and for the owners
    engine::collision_shape* huelle() const { return huelle_; }
    engine::canvas_layer* hinweis_ebene() const { return hinweis_ebene_; }
    bool hat_modell() const { return modell_da_; }
    // The model root under the body (none for the box-built car).
    engine::node_3d* modell() const { return modell_; }

    // The lamp logic, run by every look update and when she gets out.
    void lichter_setzen(float dt);
    // Wheels, steering and body roll at the end of a driving tick.
    void aussehen_bewegen(float dt);
    // The light bar's flash pattern, by the program clock.
    void blaulicht_blinken();
    // The entry hint by her distance.
    void hinweis_zeigen();

protected:
    void ready() override;
    void physics_process(double dt) override;
    void unhandled_input(engine::input_event& e) override;
    void input(engine::input_event& e) override;

private:
    // Building the look (fahrzeug_bau.cpp).
    void baue_modell(std::unique_ptr<engine::node_3d> modell);
    void baue_formen();
    void schatten_bauen();
    engine::aabb modell_box(const engine::node_3d& teil) const;
    void bodymat_lackieren(const glm::vec4& farbe, bool beim_bau);
    void huelle_setzen(const glm::vec3& groesse);

    // Driving (fahrzeug_fahren.cpp).
    void fahren(float dt);
    void rammen(float dt);
    bool touch_gas_haelt() const;
    void vergehen_pruefen(float dt);
    void kamera_folgen(float dt);
    void einsteigen(spieler& s);
    // Lets go of her without placing her: her collision comes back, the car stands dark.
    void loslassen(spieler& s);
    void fahrhilfe_zeigen();
    spieler* heldin() const;

    engine::node_3d* karosserie_ = nullptr;
    engine::node_3d* modell_ = nullptr;
    engine::collision_shape* huelle_ = nullptr;
    engine::canvas_layer* hinweis_ebene_ = nullptr;
    bool modell_da_ = false;
    bool gebaut_ = false;
};

}  // namespace spiel
