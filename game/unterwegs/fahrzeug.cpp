/*
 * Puts a car together and decides in each physics step who moves it: the traffic driver, the route
 * driver or the heroine. `fahrer` tells whether she is at the wheel, and nearly every branch asks
 * it through gefahren(). ready() builds the collision hull, body, camera and hint, which the later
 * methods then only adjust. The look of the car, its lights, wheels and lean, follows from `tempo`
 * and `lenk_winkel`.
 */
#include "game/unterwegs/fahrzeug.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/anim/model_importer.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/mapped_event.hpp"
#include "engine/input/mouse_motion_event.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/physics/collision_shape.hpp"
#include "engine/platform/clock.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/draw_interpolation.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/label.hpp"
#include "game/figur/figur_look.hpp"
#include "game/gemeinsam/tageszeit_ziel.hpp"
#include "game/heldin/spieler.hpp"
#include "game/steuerung/hinweis_texte.hpp"

namespace spiel {

namespace {
float vorzeichen(float v) { return v > 0.f ? 1.f : v < 0.f ? -1.f : 0.f; }
}  // namespace

fahrzeug::fahrzeug(std::string name)
    : engine::character_body(std::move(name)),
      huelle_form(engine::shape::box({0.95f, 0.55f, 2.15f})),
      ki_zufall(engine::global_random().next_u32()) {}

fahrzeug::~fahrzeug() = default;

bool fahrzeug::gefahren() const { return fahrer.get() != nullptr; }

// Makes no distance check, unlike the key press in unhandled_input(); the caller decides that she
// may get in from where she is.
bool fahrzeug::aufnehmen() {
    spieler* s = heldin();
    if (!s || s->im_auto || s->tot || gefahren()) return false;
    einsteigen(*s);
    return true;
}

spieler* fahrzeug::heldin() const { return tree() ? tree()->first_in_group_as<spieler>(spieler::GRUPPE) : nullptr; }

glm::vec3 fahrzeug::vorwaerts() const {
    glm::vec3 f = global_basis_z();
    f.y = 0.f;
    const float l = glm::length(f);
    // A car standing on its nose has no flat direction, so +z stands in and a division by zero is
    // avoided.
    return l > 1e-6f ? f / l : glm::vec3(0.f, 0.f, 1.f);
}

void fahrzeug::umsehen_drehen(float winkel) {
    // Stops at half a turn to either side rather than wrapping round.
    umsehen = std::clamp(umsehen + winkel, -3.14159265f, 3.14159265f);
    umsehen_zeit = 1.2f;
}

void fahrzeug::ready() {
    add_to_group(GRUPPE);
    set_collision_mask(collision_mask() | engine::LAYER_BYSTANDERS);
    // The group depends on the file name alone, and the wanted level finds its witnesses through
    // it.
    if (modell_pfad.ends_with("polizei.glb")) add_to_group(POLIZEI);
    set_floor_snap_length(0.6f);
    set_floor_max_angle(glm::radians(40.f));

    huelle_ = make_child<engine::collision_shape>("Huelle", huelle_form);
    huelle_->set_position({0.f, 0.6f, 0.f});

    karosserie_ = make_child<engine::node_3d>("Karosserie");
    // Without a readable model the body is made of simple shapes, so the car stays usable.
    if (auto proto = vorlage(modell_pfad))
        baue_modell(proto->instantiate());
    else
        baue_formen();
    gebaut_ = true;
    // Needs the finished body, since it walks the meshes below it.
    std::vector<engine::mesh_instance*> meshes;
    karosserie_->find_children_of_type<engine::mesh_instance>(meshes);
    for (auto* mi : meshes) {
        if (!mi->get_mesh()) continue;
        for (size_t s = 0; s < mi->get_mesh()->surface_count(); ++s)
            figur_look::nass_merken(std::dynamic_pointer_cast<engine::standard_material>(mi->active_material(s)));
    }
    schatten_bauen();

    kamera = make_child<engine::camera_3d>("AutoKamera");
    kamera->set_fov(70.f);
    // fahr_regeln::kamera_ziel() gives a world position, so the camera must not also inherit the
    // car's movement.
    kamera->set_top_level(true);
    engine::draw_interpolation::follow(kamera);
    // A car that enters before any other camera must not take the view.
    if (kamera->is_current())
        if (auto* r = tree()->service<engine::renderer>()) r->set_camera(nullptr);

    hinweis_ebene_ = make_child<engine::canvas_layer>("HinweisEbene", HINWEIS_EBENE);
    hinweis = hinweis_ebene_->make_child<engine::label>("", "Hinweis");
    hinweis->set_anchors_preset(engine::anchor_preset::center_bottom);
    hinweis->set_h_align(engine::h_align::center);
    hinweis->set_font_size(26.f);
    hinweis->set_outline(5.f, engine::BLACK);
    hinweis->set_size({900.f, 40.f});
    // Minus half the width of 900 centres the label on its anchor; change both together.
    hinweis->set_position({-450.f, -120.f});
    hinweis_ebene_->hide();
}

void fahrzeug::physics_process(double dt) {
    const float s = static_cast<float>(dt);
    // Someone reset her to her feet without getting her out: the car lets her go, so it does
    // not carry her off or keep her without collision.
    if (spieler* f = fahrer.get(); f && !f->im_auto) loslassen(*f);
    // The order sets the precedence: traffic before route, and both only while she is not driving.
    if (ki && !gefahren()) {
        ki_fahren(s);
        return;
    }
    // Also true for a car whose pursuit has ended, as it keeps a route of one point; its light bar
    // stays dark because `jagd` is off.
    if (!renn_route.empty() && !gefahren()) {
        if (jagd && !blaulichter.empty()) blaulicht_blinken();
        renn_fahren(s);
        return;
    }
    // A car at rest on the ground skips the driving step and only offers its hint. One that still
    // rolls or hangs in the air goes on to fahren().
    if (!gefahren() && tempo == 0.f && is_on_floor()) {
        hinweis_zeigen();
        return;
    }
    fahren(s);
}

void fahrzeug::input(engine::input_event& e) {
    auto* m = dynamic_cast<engine::mouse_motion_event*>(&e);
    if (!m || !gefahren() || !m->captured) return;
    // Mouse movement adds up: 30 units to the right lower the value by 0.3, and 100 reach the
    // limit from the middle.
    maus_lenken = std::clamp(maus_lenken - m->relative.x * 0.01f, -1.f, 1.f);
}

void fahrzeug::unhandled_input(engine::input_event& e) {
    if (!engine::is_action_pressed(e, "einsteigen")) return;
    // Getting out is tried first. Without the handled mark, a car beside this one could take her
    // in on the same press.
    if (gefahren()) {
        aussteigen();
        e.handled = true;
        return;
    }
    spieler* s = heldin();
    if (!s || s->im_auto || s->tot) return;
    // Returns without marking the event, so a nearer car can still answer it.
    if (glm::distance(s->global_position(), global_position()) > EINSTEIG_ABSTAND) return;
    einsteigen(*s);
    e.handled = true;
}

void fahrzeug::lichter_setzen(float dt) {
    if (!brems_mat || !licht_mat) {
        // Kept up to date even without materials, so a later comparison does not start from an old
        // speed.
        tempo_vorher = tempo;
        return;
    }
    const bool aktiv = ki || gefahren();
    // Losing more than 4 m/s per second counts as braking. Rolling out loses 3 and leaves the
    // lamps dim, the brake loses 18 and lights them; near standstill they are lit as well.
    const bool bremst = aktiv && (std::abs(tempo) < 0.3f || std::abs(tempo) < std::abs(tempo_vorher) - 4.f * dt);
    tempo_vorher = tempo;
    if (bremst != bremst_jetzt) {
        bremst_jetzt = bremst;
        brems_mat->emission_energy = bremst ? 4.0f : aktiv ? 0.6f : 0.f;
    }
    // The night value is read only at the moment of switching, so the headlights keep that
    // strength until they go off. At a night value of 0.5 they get 5.
    if (aktiv != licht_an) {
        licht_an = aktiv;
        float nacht = 0.f;
        if (tree())
            if (auto* t = tree()->first_in_group_as<tageszeit_ziel>(tageszeit_ziel::GRUPPE)) nacht = t->nacht;
        licht_mat->emission_energy = aktiv ? 3.f + 4.f * nacht : 0.f;
        // `bremst` may not have changed in this step, and then the block above left the tail lamps
        // at their old level.
        if (!bremst) brems_mat->emission_energy = aktiv ? 0.6f : 0.f;
    }
}

void fahrzeug::aussehen_bewegen(float dt) {
    lichter_setzen(dt);
    // Distance over the wheel radius of 0.36 m gives the angle: 3.6 m/s turns the wheel 10 radians
    // in a second.
    rad_drehung += tempo / 0.36f * dt;
    for (auto* r : raeder) r->set_rotation({rad_drehung, 0.f, 0.f});
    for (auto* h : vorderraeder) h->set_yaw(lenk_winkel * 0.5f);
    if (!karosserie_) return;
    const float kurve = lenk_winkel * std::clamp(std::abs(tempo) / HOECHST_TEMPO, 0.f, 1.f) * vorzeichen(tempo);
    glm::vec3 r = karosserie_->rotation();
    // Eases towards a lean of at most 0.06 radians instead of jumping there; standing still brings
    // the body upright.
    r.z += (-kurve * 0.06f - r.z) * 5.f * dt;
    karosserie_->set_rotation(r);
}

void fahrzeug::blaulicht_blinken() {
    if (blaulichter.size() < 2) return;
    // Read from the program clock, not a timer of the car, so all light bars flash in step.
    const bool rot = fahr_regeln::blaulicht_phase(engine::clock::ms_since_start()) < 2;
    blaulichter[0]->set_energy(rot ? 4.0f : 0.f);
    blaulichter[1]->set_energy(rot ? 0.f : 4.0f);
}

void fahrzeug::hinweis_zeigen() {
    if (!hinweis_ebene_) return;
    spieler* s = heldin();
    // While she drives another car the action would get her out of that one, not into this.
    const bool zeigen =
        s && !s->tot && !s->im_auto && glm::distance(s->global_position(), global_position()) <= EINSTEIG_ABSTAND;
    if (zeigen) hinweis->set_text(hinweis_texte::einsteig_text());
    // Touches the layer only when the state changes, as this runs in every step of a parked car.
    if (zeigen != hinweis_ebene_->visible()) hinweis_ebene_->set_visible(zeigen);
}

// Every car shares the models it was built from; the file is read once per path.
std::shared_ptr<engine::model_prototype> fahrzeug::vorlage(const std::string& pfad) {
    static std::map<std::string, std::shared_ptr<engine::model_prototype>> geladen;
    std::optional<std::filesystem::path> datei = engine::asset_lookup::find(pfad);
    // A full path outside the asset folders is accepted as well, if the file exists.
    if (!datei && std::filesystem::path(pfad).is_absolute() && std::filesystem::is_regular_file(pfad)) datei = pfad;
    if (!datei) return nullptr;
    // The normalised path is the key, so different spellings of one file share an entry.
    const std::string schluessel = datei->lexically_normal().string();
    if (auto it = geladen.find(schluessel); it != geladen.end()) return it->second;
    auto proto = engine::model_importer::load(schluessel);
    // The result is stored whatever it is, so a load that gave null is not tried again.
    geladen[schluessel] = proto;
    return proto;
}

}  // namespace spiel
