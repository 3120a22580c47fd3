/*
 * Sets up the city scene once, when its node enters the tree. enter_tree first writes start values
 * into the sky, renderer and sun it finds, then adds the city, and only then checks for a day
 * clock, since the night look overwrites some of those start values. The fill light and her car
 * are queued with call_deferred instead of being added on the spot. The graphics level is applied
 * last, over a world that already stands.
 */
#include "game/unterwegs/umgebung.hpp"

#include <glm/gtc/constants.hpp>

#include "engine/core/scene_tree.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/schale/grafik.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/unterwegs/fahrzeug.hpp"
#include "game/welt/stadt.hpp"

namespace spiel {

umgebung::umgebung(welt_fabriken fabriken) : engine::node(knoten::UMGEBUNG), fabriken_(std::move(fabriken)) {}

// Touches only the fields named here; ambient colour and energy stay as the scene set them unless
// the night look changes them.
void umgebung::start_werte(engine::environment_settings& e) {
    e.sky = true;
    e.sky_top = {0.42f, 0.52f, 0.64f};
    e.sky_horizon = {0.72f, 0.70f, 0.66f};
    e.ground_horizon = {0.60f, 0.58f, 0.55f};
    e.ground_bottom = {0.2f, 0.2f, 0.2f};
    e.sun_disc_degrees = 20.f;
    e.tonemap = true;
    e.exposure = 1.15f;
    e.contrast = 1.08f;
    e.saturation = 1.02f;
    // Dark tones cool and blue-green, light tones warm.
    e.color_ramp = true;
    e.set_ramp({{0.0f, {0.0f, 0.02f, 0.04f}},
                {0.22f, {0.13f, 0.21f, 0.26f}},
                {0.55f, {0.53f, 0.53f, 0.51f}},
                {0.82f, {0.93f, 0.82f, 0.66f}},
                {1.0f, {1.0f, 0.96f, 0.9f}}});
    e.fog = true;
    e.fog_density = 0.008f;
    e.fog_color = {0.667f, 0.655f, 0.624f};
    e.fog_sky_affect = 0.55f;
    e.fog_height = 3.f;
    e.fog_height_density = 0.035f;
    e.glow = true;
    e.glow_intensity = 0.35f;
    e.dof_far = true;
    e.dof_far_distance = 28.f;
    e.dof_far_transition = 20.f;
    e.dof_amount = 0.04f;
}

// Yaw -35 here and 145 on the fill light are 180 degrees apart, so the weaker, cooler and
// shadowless fill reaches the sides the sun leaves dark.
void umgebung::sonne_einrichten(engine::directional_light& s) {
    s.set_rotation({glm::radians(-50.f), glm::radians(-35.f), 0.f});
    s.set_color({1.0f, 0.91f, 0.8f});
    s.set_energy(0.7f);
    s.set_shadow(true);
    s.set_shadow_distance(50.f);
}

void umgebung::fuelllicht_einrichten(engine::directional_light& f) {
    f.set_rotation({glm::radians(-20.f), glm::radians(145.f), 0.f});
    f.set_color({0.812f, 0.863f, 1.0f});
    f.set_energy(0.22f);
    f.set_shadow(false);
    f.set_specular(0.3f);
}

void umgebung::karriere_anwenden(fahrzeug& f, std::span<const glm::vec4> lacke) {
    karriere::daten_laden();
    // Motor level 3 gives a factor of 1.3, and a career without the entry gives 1.
    f.tempo_bonus = 1.f + 0.1f * float(karriere::zahl("motor", 0));
    const int64_t lack = karriere::zahl("lack", -1);
    // The modulo keeps a stored number inside a shorter table: lack 7 with 5 paints takes index 2.
    // The test for an empty table must come first, or the modulo would divide by zero.
    if (lack >= 0 && !lacke.empty()) f.lack_setzen(lacke[size_t(lack) % lacke.size()]);
}

// Call it after start_werte, sonne_einrichten and the building of the city, because it overwrites
// their results. Fields it does not name, such as the colour ramp and the sun's angle and shadow,
// carry over into the night.
void umgebung::nacht_ohne_uhr(engine::node* root, stadt& s) {
    if (auto* env = dynamic_cast<engine::world_environment*>(root->get_node(UMWELT))) {
        auto& e = env->settings();
        e.sky_top = {0.02f, 0.025f, 0.05f};
        e.sky_horizon = {0.34f, 0.15f, 0.2f};
        e.ground_horizon = {0.08f, 0.06f, 0.07f};
        e.fog_color = {0.17f, 0.14f, 0.12f};
        e.exposure = 1.35f;
        e.glow_intensity = 0.55f;
        e.contrast = 1.2f;
        e.saturation = 0.8f;
        e.ambient_color = {0.1f, 0.17f, 0.22f};
        e.ambient_sky_share = 0.3f;
        e.ambient_energy = 0.78f;
    }
    if (auto* sonne = dynamic_cast<engine::directional_light*>(root->get_node(SONNE))) {
        sonne->set_color({0.5f, 0.62f, 1.0f});
        sonne->set_energy(0.1f);
    }
    if (s.lampen_mat) s.lampen_mat->emission_energy = 10.f;
    s.shader_materialien->setzen(material_liste::NACHT, 1.f);
}

void umgebung::enter_tree() {
    // A node can enter a tree more than once; a second run would add another city and car, and the
    // factories have already been moved out by the first.
    if (gestartet_) return;
    gestartet_ = true;
    engine::node* root = tree() ? tree()->root() : parent();
    if (!root) return;

    // 1. Sky, light and grading; a missing holder or sun only skips its own part.
    if (auto* env = dynamic_cast<engine::world_environment*>(root->get_node(UMWELT))) start_werte(env->settings());
    if (auto* r = tree() ? tree()->service<engine::renderer>() : nullptr) {
        auto& s = r->settings();
        s.set_ambient_occlusion(true);
        s.set_screen_space_indirect(true);
        s.set_msaa(4);
        s.set_fxaa(true);
        s.set_shadow_quality(engine::shadow_quality::high);
    }
    if (auto* sonne = dynamic_cast<engine::directional_light*>(root->get_node(SONNE))) {
        sonne_einrichten(*sonne);
        if (!root->get_node(FUELLLICHT)) {
            // A lambda holding a unique_ptr directly could not be copied, so a shared holder
            // carries it until the deferred call moves the light out into root.
            auto fuell = std::make_shared<std::unique_ptr<engine::directional_light>>(
                std::make_unique<engine::directional_light>(FUELLLICHT));
            fuelllicht_einrichten(**fuell);
            call_deferred([root, fuell] { root->add_child(std::move(*fuell)); });
        }
    }
    // 2. The plain ground lies under the city's own.
    if (auto* boden = dynamic_cast<engine::node_3d*>(root->get_node(BODEN))) boden->set_visible(false);
    // 3. The world root builds the whole city and its services before this returns.
    auto neu = std::make_unique<stadt>(std::move(fabriken_));
    // Must be set before add_child, because the city is built during that call and needs the
    // factory for its parked cars.
    neu->auto_fabrik = geparktes_auto;
    auto* welt = add_child(std::move(neu));
    // Asked only after the city is built, so a day clock created along with it is already found in
    // its group.
    if (!tree() || !tree()->first_in_group(TAGESZEIT)) nacht_ohne_uhr(root, *welt);
    // 4. Her car, entering the scene at the end of the frame.
    fahrzeug_abstellen();
    // 5. The first application of the graphics level, once every world service exists.
    grafik::anwenden(root, grafik::stufe_laden());
}

// The car is returned outside the tree and belongs to the caller. A plan entry without a paint
// leaves the car's own default.
std::unique_ptr<engine::node_3d> umgebung::geparktes_auto(const park_auto& a) {
    auto f = std::make_unique<fahrzeug>("Geparkt");
    f->modell_pfad = std::string("fahrzeuge/") + a.modell;
    if (a.lack) f->lack = *a.lack;
    f->set_position(a.ort);
    f->set_yaw(a.gier);
    return f;
}

// Without a tree there is no root to hold the car, so nothing is made. Group, tuning and place are
// set before the deferred add, so the car enters the scene complete.
void umgebung::fahrzeug_abstellen() {
    engine::node* root = tree() ? tree()->root() : nullptr;
    if (!root) return;
    auto wagen = std::make_shared<std::unique_ptr<fahrzeug>>(std::make_unique<fahrzeug>("Fahrzeug"));
    auto& f = **wagen;
    f.add_to_group(fahrzeug::ZAHRAS_AUTO);
    // The shop's paint table is not part of the world yet: her car keeps its factory colours.
    karriere_anwenden(f, {});
    f.set_position(PARKPLATZ);
    f.set_rotation({0.f, PARK_GIER, 0.f});
    call_deferred([root, wagen] { root->add_child(std::move(*wagen)); });
}

}  // namespace spiel
