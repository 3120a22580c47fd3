// The heroine's over-the-shoulder camera: the rig, its per-frame follow-up, mouse and stick
// turning, the follow behind her running direction and the swing toward an enemy.
#include <algorithm>
#include <cmath>

#include "engine/core/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/input/mouse_motion_event.hpp"
#include "engine/input/mouse_wheel_event.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/kampf/gegner_ziel.hpp"
#include "game/heldin/kamera_arm.hpp"
#include "game/heldin/spieler.hpp"
#include "game/gemeinsam/winkel.hpp"

namespace spiel {

namespace {
// Pitch limits in radians, about -63 and +14 degrees; mouse and stick both clamp to them.
constexpr float NEIG_MIN = -1.1f;
constexpr float NEIG_MAX = 0.25f;
constexpr float ABSTAND_MIN = 3.f;
constexpr float ABSTAND_MAX = 10.f;
// Marks "no swing wanted". It lies far outside the -pi to pi that atan2 yields, so kamera_takt can
// tell it from a real yaw by testing against 50.
constexpr float KEINE_HILFE = 99.f;
} // namespace

void spieler::kamera_bauen() {
    kamera_drehpunkt = make_child<engine::node_3d>("KameraDrehpunkt");
    kamera_drehpunkt->set_position({0.f, 1.75f, 0.f});
    kamera_drehpunkt->set_rotation({kamera_neig, kamera_dreh, 0.f});
    arm = kamera_drehpunkt->make_child<kamera_arm>("KameraArm");
    arm->laenge = kamera_abstand;
    arm->rand = 0.2f;
    arm->maske = engine::LAYER_WORLD;
    arm->ausnahmen = {this};

    // The scene's camera moves to the end of the arm.
    if (!kamera) kamera = find_child_of_type<engine::camera_3d>(false);
    // Ownership moves in three steps: remove_child hands over the owning pointer, release gives it
    // up without destroying the camera, and the arm takes the same object in a new unique_ptr.
    // Without the release, two owners would delete it.
    if (kamera && kamera->parent()) {
        auto eigen = kamera->parent()->remove_child(kamera);
        eigen.release();
        arm->add_child(std::unique_ptr<engine::camera_3d>(kamera));
    } else {
        kamera = arm->make_child<engine::camera_3d>(knoten::KAMERA);
    }
    // The local pose is cleared so that whatever the scene had set does not add to the arm's
    // placement.
    kamera->set_position(glm::vec3(0.f));
    kamera->set_rotation(glm::vec3(0.f));
    kamera->set_fov(68.f);
    // The shoulder offset moves the camera in metres, to the right of its view.
    arm->versatz = {schulter, 0.f};
    arm->aktualisieren();
}

bool spieler::gegner_steht(const engine::node* g) {
    // An enemy fighter reports its knock-out; any other body of the group stands.
    auto* z = dynamic_cast<const gegner_ziel*>(g);
    // A null g is allowed and counts as not standing. Callers use as_node_3d() unchecked after
    // this test, so the check for it must stay here.
    return g && g->as_node_3d() && !g->is_queued_for_deletion() && !(z && z->tot);
}

engine::node_3d* spieler::naechster_gegner(bool weit) const {
    if (!tree()) return nullptr;
    glm::vec2 e = eingabe();
    const bool zielt = glm::length(e) > 0.3f;
    // The aim is the stick direction as the camera sees it, or her facing when the stick is nearly
    // at rest.
    glm::vec3 ziel = zielt ? glm::normalize(kamera_relativ(e)) : blickrichtung();
    const float reichweite = weit ? 5.5f : 3.2f;
    engine::node_3d* beste = nullptr;
    float beste_wertung = 0.f;
    for (engine::node* n : tree()->group_members(gruppe::GEGNER)) {
        if (!gegner_steht(n)) continue;
        auto* g = n->as_node_3d();
        glm::vec3 d = winkel::flach(g->global_position() - global_position());
        float l = glm::length(d);
        if (l > reichweite) continue;
        // Within 0.1 m the direction means nothing and the division could be by zero, so such an
        // enemy counts as straight ahead.
        float passt = l <= 0.1f ? 1.f : glm::dot(d / l, ziel);
        // Beyond 3.2 m, which only the wide search reaches, an enemy must lie within about 57
        // degrees of the aim.
        if (l > 3.2f && passt < 0.55f) continue;
        // The lowest score wins, and being in line with the aim outweighs some distance. With the
        // stick held, an enemy 3 m ahead scores 0.4 and beats one 1.5 m to the side at 1.5;
        // without it the first scores 1.8 and the nearer one wins.
        float wertung = l - passt * (zielt ? 2.6f : 1.2f);
        if (!beste || wertung < beste_wertung) {
            beste = g;
            beste_wertung = wertung;
        }
    }
    return beste;
}

void spieler::process(double dt) { kamera_frame(static_cast<float>(dt)); }

void spieler::kamera_frame(float dt) {
    // Nothing to move until kamera_bauen has made the rig.
    if (!kamera_drehpunkt || !arm) return;
    kamera_drehpunkt->set_rotation({kamera_neig, kamera_dreh, 0.f});

    // Enemies and cars never push the camera in; walls and houses do.
    arm->ausnahmen.assign(1, this);
    // The list is rebuilt each frame, so bodies that left the groups drop out and new ones are
    // ignored at once.
    for (const char* gruppe : {gruppe::GEGNER, gruppe::FAHRZEUG})
        for (engine::node* n : tree()->group_members(gruppe))
            if (auto* k = dynamic_cast<const engine::collision_object*>(n)) arm->ausnahmen.push_back(k);

    float ziel = kamera_abstand;
    // A set kamera_ziel overrides the distance and skips the enemy search, so im_kampf keeps its
    // last value meanwhile.
    if (kamera_ziel > 0.f) {
        ziel = kamera_ziel;
    } else {
        im_kampf = false;
        for (engine::node* n : tree()->group_members(gruppe::GEGNER)) {
            if (!gegner_steht(n)) continue;
            glm::vec3 d = winkel::flach(n->as_node_3d()->global_position() - global_position());
            if (glm::length(d) <= 10.f) {
                im_kampf = true;
                break;
            }
        }
        // A fight widens the view, to at least 6.5 m: a chosen distance of 4 gives 6.5, and 8
        // gives 9.2.
        if (im_kampf) ziel = std::max(1.15f * kamera_abstand, 6.5f);
    }
    // Closes a share of the gap per frame, 5% at 60 frames per second. The cap at 1 keeps a long
    // frame from overshooting.
    arm->laenge += (ziel - arm->laenge) * std::min(1.f, 3.f * dt);

    // The follow-up runs at normal speed during slow motion.
    const float echt = dt / std::max(static_cast<float>(tree()->time_scale()), 0.05f);
    // In calm the camera sits 0.7 m to the right; in a fight it slides to the centre.
    schulter += ((im_kampf ? 0.f : 0.7f) - schulter) * std::min(1.f, 2.f * echt);
    rueckstoss = winkel::hin_zu(rueckstoss, glm::vec2(0.f), 2.2f * echt);
    float seite = schulter + rueckstoss.x;
    float hoch = rueckstoss.y;
    if (wackeln > 0.f) {
        // wackeln is both the seconds left and the strength: at 0.4 the camera shifts by up to 0.1
        // m on each axis, and the shake shrinks as it runs out.
        wackeln = std::max(0.f, wackeln - echt);
        auto& zufall = engine::global_random();
        float r1 = zufall.randf_range(-1.f, 1.f);
        float r2 = zufall.randf_range(-1.f, 1.f);
        seite += r1 * wackeln * 0.25f;
        hoch += r2 * wackeln * 0.25f;
    }
    arm->versatz = {seite, hoch};
    arm->aktualisieren();
}

bool spieler::kamera_maus(engine::input_event& e) {
    auto* m = dynamic_cast<engine::mapped_event*>(&e);
    if (!m) return false;
    if (m->kind() == engine::input_kind::mouse_wheel) {
        float y = static_cast<engine::mouse_wheel_event*>(m)->delta.y;
        if (y == 0.f) return false;
        kamera_abstand = std::clamp(kamera_abstand + (y > 0.f ? -0.6f : 0.6f), ABSTAND_MIN, ABSTAND_MAX);
        // Set directly, so the wheel answers at once instead of through the easing in
        // kamera_frame.
        if (arm) arm->laenge = kamera_abstand;
        return true;
    }
    if (m->kind() == engine::input_kind::mouse_motion) {
        auto* in = eingabe_server();
        if (im_auto || !in || in->get_mouse_mode() != engine::mouse_mode::captured) return false;
        glm::vec2 d = static_cast<engine::mouse_motion_event*>(m)->relative;
        const float s = kamera_invert ? -1.f : 1.f;
        kamera_dreh -= d.x * MAUS_EMPFINDLICHKEIT * kamera_tempo;
        kamera_neig = std::clamp(kamera_neig - d.y * MAUS_EMPFINDLICHKEIT * kamera_tempo * s, NEIG_MIN, NEIG_MAX);
        // Restarts the idle time that kamera_takt requires before it turns the camera by itself.
        kamera_frei = 0.f;
        return true;
    }
    return false;
}

void spieler::kamera_takt(float schritt) {
    glm::vec2 stick(0.f);
    if (auto* in = eingabe_server())
        for (int pad : in->connected_pads()) {
            glm::vec2 v(in->pad_axis_value(pad, engine::pad_axis::right_x),
                        in->pad_axis_value(pad, engine::pad_axis::right_y));
            // With several pads connected, the stick pushed furthest wins; they are not added up.
            if (glm::length(v) > glm::length(stick)) stick = v;
        }
    const float s = kamera_invert ? -1.f : 1.f;
    const float l = glm::length(stick);
    if (l > 0.15f) {
        // Rescales past the dead zone so that turning starts from zero instead of with a jump: a
        // deflection of 0.575 becomes 0.5, and 1 stays 1.
        stick = stick / l * ((l - 0.15f) / 0.85f);
        kamera_dreh -= stick.x * 2.6f * kamera_tempo * schritt;
        kamera_neig = std::clamp(kamera_neig - stick.y * 1.8f * kamera_tempo * schritt * s, NEIG_MIN, NEIG_MAX);
        kamera_frei = 0.f;
    } else if (kamera_frei > 1.5f && kampf_takt <= 0.f) {
        kampf_takt = 0.3f;
        // Each search, 0.3 s apart, starts without a target, so a swing goes on only if an enemy
        // is still found more than 1 rad off the view.
        kamera_hilfe = KEINE_HILFE;
        if (auto* g = naechster_gegner(true)) {
            glm::vec3 d = winkel::flach(g->global_position() - global_position());
            // The yaw that looks along d, given a view along -(sin k, 0, cos k): an enemy at +x
            // gives -pi/2.
            float a = std::atan2(-d.x, -d.z);
            if (std::abs(winkel::differenz(kamera_dreh, a)) > 1.0f) kamera_hilfe = a;
        }
    }
    kampf_takt -= schritt;
    // The idle time is tested again because mouse or stick may have reset it while a target was
    // still set.
    if (kamera_hilfe < 50.f && kamera_frei > 1.5f) {
        kamera_dreh = winkel::annaehern(kamera_dreh, kamera_hilfe, 1.2f * schritt);
        if (std::abs(winkel::differenz(kamera_dreh, kamera_hilfe)) < 0.4f) kamera_hilfe = KEINE_HILFE;
    }
    kamera_frei += schritt;

    // Following waits for 0.8 s without camera input and pauses in fights; a lightly pushed stick
    // turns the camera more slowly.
    if (glm::length(richtung()) > 0.1f && kamera_frei > 0.8f && !im_kampf) {
        float ziel = std::atan2(-richtung().x, -richtung().z);
        // When she runs almost straight at the camera, more than about 143 degrees off, it stays
        // put instead of spinning round.
        if (std::abs(winkel::differenz(kamera_dreh, ziel)) <= 2.5f)
            kamera_dreh = winkel::annaehern(kamera_dreh, ziel, 1.6f * eingabe_laenge_ * schritt);
    }
}

} // namespace spiel
