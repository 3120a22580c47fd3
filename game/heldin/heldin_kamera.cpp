/*
 * Places the camera behind the heroine on an arm that shortens at walls, and steers it by mouse,
 * stick or on its own. bauen must run first, since frame returns without the pivot and arm. maus
 * and takt change the yaw, pitch and distance stored on the heroine; frame turns them into the
 * pose and adds shoulder offset, recoil and shake. kamera_frei ties them together: manual input
 * sets it to 0, takt counts it up, and the automatic turns wait for it.
 */
#include "game/heldin/heldin_kamera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/input/mouse_motion_event.hpp"
#include "engine/input/mouse_wheel_event.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/gemeinsam/winkel.hpp"
#include "game/heldin/kamera_arm.hpp"
#include "game/heldin/spieler.hpp"

namespace spiel {

namespace {
// Pitch limits in radians for mouse and stick alike, from about 63 degrees downward to 14 upward.
constexpr float NEIG_MIN = -1.1f;
constexpr float NEIG_MAX = 0.25f;
constexpr float ABSTAND_MIN = 3.f;
constexpr float ABSTAND_MAX = 10.f;
// Means that no yaw is being sought. Real targets come from atan2 and stay within pi, so takt can
// tell them apart by testing for less than 50.
constexpr float KEINE_HILFE = 99.f;
}  // namespace

void heldin_kamera::bauen() {
    s_.kamera_drehpunkt = s_.make_child<engine::node_3d>("KameraDrehpunkt");
    s_.kamera_drehpunkt->set_position({0.f, 1.75f, 0.f});
    s_.kamera_drehpunkt->set_rotation({s_.kamera_neig, s_.kamera_dreh, 0.f});
    s_.arm = s_.kamera_drehpunkt->make_child<kamera_arm>("KameraArm");
    s_.arm->laenge = s_.kamera_abstand;
    s_.arm->rand = 0.2f;
    s_.arm->maske = engine::LAYER_WORLD;
    s_.arm->ausnahmen = {&s_};

    // The scene's camera moves to the end of the arm.
    if (!s_.kamera) s_.kamera = s_.find_child_of_type<engine::camera_3d>(false);
    if (s_.kamera && s_.kamera->parent()) {
        // Moves ownership without destroying the camera: remove_child hands back the owner,
        // release gives it up, and the new unique_ptr passes the same object to the arm. Skipping
        // the release would leave two owners.
        auto eigen = s_.kamera->parent()->remove_child(s_.kamera);
        eigen.release();
        s_.arm->add_child(std::unique_ptr<engine::camera_3d>(s_.kamera));
    } else {
        s_.kamera = s_.arm->make_child<engine::camera_3d>(knoten::KAMERA);
    }
    s_.kamera->set_position(glm::vec3(0.f));
    s_.kamera->set_rotation(glm::vec3(0.f));
    s_.kamera->set_fov(68.f);
    // The shoulder offset moves the camera in metres, to the right of its view.
    s_.arm->versatz = {s_.schulter, 0.f};
    s_.arm->aktualisieren();
}

void heldin_kamera::frame(float dt) {
    if (!s_.kamera_drehpunkt || !s_.arm) return;
    s_.kamera_drehpunkt->set_rotation({s_.kamera_neig, s_.kamera_dreh, 0.f});

    // Enemies and cars never push the camera in; walls and houses do.
    s_.arm->ausnahmen.assign(1, &s_);
    for (const char* gruppe : {gruppe::GEGNER, gruppe::FAHRZEUG})
        for (engine::node* n : s_.tree()->group_members(gruppe))
            if (auto* k = dynamic_cast<const engine::collision_object*>(n)) s_.arm->ausnahmen.push_back(k);

    float ziel = s_.kamera_abstand;
    // A big move dictates the length. im_kampf then keeps its last value, since it is only worked
    // out in the other branch.
    if (s_.kamera_ziel > 0.f) {
        ziel = s_.kamera_ziel;
    } else {
        s_.im_kampf = false;
        for (engine::node* n : s_.tree()->group_members(gruppe::GEGNER)) {
            if (!spieler::gegner_steht(n)) continue;
            glm::vec3 d = winkel::flach(n->as_node_3d()->global_position() - s_.global_position());
            if (glm::length(d) <= 10.f) {
                s_.im_kampf = true;
                break;
            }
        }
        // Combat widens the view to at least 6.5: a chosen 5 becomes 6.5, 8 becomes 9.2. This may
        // exceed ABSTAND_MAX, which limits only the player's choice.
        if (s_.im_kampf) ziel = std::max(1.15f * s_.kamera_abstand, 6.5f);
    }
    // Covers a share of the gap each frame; the cap at 1 keeps a long frame from overshooting.
    s_.arm->laenge += (ziel - s_.arm->laenge) * std::min(1.f, 3.f * dt);

    // The follow-up runs at normal speed during slow motion.
    const float echt = dt / std::max(static_cast<float>(s_.tree()->time_scale()), 0.05f);
    // Out of combat she stands beside the middle of the picture, in combat the camera slides back
    // behind her.
    s_.schulter += ((s_.im_kampf ? 0.f : 0.7f) - s_.schulter) * std::min(1.f, 2.f * echt);
    s_.rueckstoss = winkel::hin_zu(s_.rueckstoss, glm::vec2(0.f), 2.2f * echt);
    float seite = s_.schulter + s_.rueckstoss.x;
    float hoch = s_.rueckstoss.y;
    if (s_.wackeln > 0.f) {
        // wackeln is both the time left and the strength: 0.8 lasts 0.8 seconds and starts with at
        // most 0.2 of offset per axis, shrinking to nothing.
        s_.wackeln = std::max(0.f, s_.wackeln - echt);
        auto& zufall = engine::global_random();
        float r1 = zufall.randf_range(-1.f, 1.f);
        float r2 = zufall.randf_range(-1.f, 1.f);
        seite += r1 * s_.wackeln * 0.25f;
        hoch += r2 * s_.wackeln * 0.25f;
    }
    s_.arm->versatz = {seite, hoch};
    s_.arm->aktualisieren();
}

// Returns true when the event moved the camera, false when it is left for others.
bool heldin_kamera::maus(engine::input_event& e) {
    auto* m = dynamic_cast<engine::mapped_event*>(&e);
    if (!m) return false;
    if (m->kind() == engine::input_kind::mouse_wheel) {
        float y = static_cast<engine::mouse_wheel_event*>(m)->delta.y;
        if (y == 0.f) return false;
        s_.kamera_abstand = std::clamp(s_.kamera_abstand + (y > 0.f ? -0.6f : 0.6f), ABSTAND_MIN, ABSTAND_MAX);
        // The arm takes the new distance at once, without the easing in frame.
        if (s_.arm) s_.arm->laenge = s_.kamera_abstand;
        return true;
    }
    if (m->kind() == engine::input_kind::mouse_motion) {
        auto* in = s_.eingabe_server();
        // Mouse motion turns the camera only while the pointer is captured and she is on foot.
        if (s_.im_auto || !in || in->get_mouse_mode() != engine::mouse_mode::captured) return false;
        glm::vec2 d = static_cast<engine::mouse_motion_event*>(m)->relative;
        const float s = s_.kamera_invert ? -1.f : 1.f;
        s_.kamera_dreh -= d.x * spieler::MAUS_EMPFINDLICHKEIT * s_.kamera_tempo;
        s_.kamera_neig =
            std::clamp(s_.kamera_neig - d.y * spieler::MAUS_EMPFINDLICHKEIT * s_.kamera_tempo * s, NEIG_MIN, NEIG_MAX);
        s_.kamera_frei = 0.f;
        return true;
    }
    return false;
}

void heldin_kamera::takt(float schritt) {
    glm::vec2 stick(0.f);
    if (auto* in = s_.eingabe_server())
        for (int pad : in->connected_pads()) {
            glm::vec2 v(in->pad_axis_value(pad, engine::pad_axis::right_x),
                        in->pad_axis_value(pad, engine::pad_axis::right_y));
            // With several pads the stick pushed furthest wins; they are not added up.
            if (glm::length(v) > glm::length(stick)) stick = v;
        }
    const float s = s_.kamera_invert ? -1.f : 1.f;
    const float l = glm::length(stick);
    if (l > 0.15f) {
        // Rescales what lies beyond the dead zone so that turning starts at zero instead of
        // jumping: a push of 0.15 gives 0, 0.575 gives 0.5 and 1 gives 1.
        stick = stick / l * ((l - 0.15f) / 0.85f);
        s_.kamera_dreh -= stick.x * 2.6f * s_.kamera_tempo * schritt;
        s_.kamera_neig =
            std::clamp(s_.kamera_neig - stick.y * 1.8f * s_.kamera_tempo * schritt * s, NEIG_MIN, NEIG_MAX);
        s_.kamera_frei = 0.f;
    } else if (s_.kamera_frei > 1.5f && s_.kampf_takt <= 0.f) {
        s_.kampf_takt = 0.3f;
        s_.kamera_hilfe = KEINE_HILFE;
        if (auto* g = s_.naechster_gegner(true)) {
            glm::vec3 d = winkel::flach(g->global_position() - s_.global_position());
            // The camera looks along -z at yaw 0, hence the minus signs: an enemy at -z gives yaw
            // 0.
            float a = std::atan2(-d.x, -d.z);
            if (std::abs(winkel::differenz(s_.kamera_dreh, a)) > 1.0f) s_.kamera_hilfe = a;
        }
    }
    s_.kampf_takt -= schritt;
    if (s_.kamera_hilfe < 50.f && s_.kamera_frei > 1.5f) {
        s_.kamera_dreh = winkel::annaehern(s_.kamera_dreh, s_.kamera_hilfe, 1.2f * schritt);
        // Help starts beyond 1.0 radian and stops below 0.4. The gap between the two keeps the
        // camera from starting and stopping around one limit.
        if (std::abs(winkel::differenz(s_.kamera_dreh, s_.kamera_hilfe)) < 0.4f) s_.kamera_hilfe = KEINE_HILFE;
    }
    s_.kamera_frei += schritt;

    if (glm::length(s_.richtung()) > 0.1f && s_.kamera_frei > 0.8f && !s_.im_kampf) {
        float ziel = std::atan2(-s_.richtung().x, -s_.richtung().z);
        // Walking almost straight at the camera differs by nearly pi and is left out, so the view
        // does not spin round. Otherwise it turns behind her, faster the further the stick is
        // pushed.
        if (std::abs(winkel::differenz(s_.kamera_dreh, ziel)) <= 2.5f)
            s_.kamera_dreh =
                winkel::annaehern(s_.kamera_dreh, ziel, 1.6f * s_.bewegung_teil.eingabe_laenge() * schritt);
    }
}

}  // namespace spiel
