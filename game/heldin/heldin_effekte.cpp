/*
 * Applies the feedback of a blow to time, clips, camera, screen and device. Slow motion and
 * hit-stop each set their value at once and start a task that undoes it after a real-time wait; a
 * counter on the heroine tells the task whether a newer effect has taken over. Recoil is only
 * stored here and is moved and faded by the camera code. Sparks and bars are child nodes built on
 * first need and then reused.
 */
#include "game/heldin/heldin_effekte.hpp"

#include <cmath>

#include "engine/anim/animation_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/task.hpp"
#include "engine/core/tween.hpp"
#include "engine/input/input_server.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/color_rect.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/heldin/funken_pool.hpp"
#include "game/heldin/spieler.hpp"
#include "game/schale/einstellungen.hpp"
#include "game/schale/grafik.hpp"

namespace spiel {

// Announces the full meter only on the step that fills it: 95 plus 10 is capped at 100 and
// reported, and further charging stays silent.
void heldin_effekte::ulti_laden(float menge) {
    const bool voll = s_.ulti >= 100.f;
    s_.ulti = std::min(100.f, s_.ulti + menge);
    if (!voll && s_.ulti >= 100.f) {
        s_.extras_gross.emit("ULTI BEREIT!");
        s_.vibrieren(60);
    }
}

namespace {
engine::task zeit_ende(spieler& s, int nr, float dauer) {
    co_await engine::wait(dauer, engine::clocks::real);
    // A newer effect owns the time scale now and ends it itself.
    if (s.zeit_nr != nr || !s.tree()) co_return;
    s.tree()->set_time_scale(1.0);
    s.zeit_prio = 0;
}

// Accepts either the player itself or a node that has one somewhere below it; null in gives null
// out.
engine::animation_player* player_von(engine::node* n) {
    if (!n) return nullptr;
    if (auto* a = dynamic_cast<engine::animation_player*>(n)) return a;
    return n->find_child_of_type<engine::animation_player>(true);
}

engine::task stopp_ende(spieler& s, int nr, float dauer, engine::ref<engine::animation_player> opfer) {
    co_await engine::wait(dauer, engine::clocks::real);
    // The victim is always released, but her own clip only by the newest stop, so a second hit
    // during the first freeze keeps her frozen for its full time.
    if (auto* a = opfer.get()) a->set_speed_scale(1.0);
    if (s.stopp_nr == nr && s.anim) s.anim->set_speed_scale(1.0);
}
}  // namespace

// An equal priority replaces the running effect. The raised number disarms the older task, which
// would otherwise end the new effect early.
void heldin_effekte::zeit_effekt(float skala, float dauer, int prio) {
    if (prio < s_.zeit_prio || !s_.tree()) return;
    s_.zeit_prio = prio;
    const int nr = ++s_.zeit_nr;
    s_.tree()->set_time_scale(skala);
    s_.start(zeit_ende(s_, nr, dauer));
}

void heldin_effekte::trefferstopp(float dauer, engine::node* opfer) {
    const int nr = ++s_.stopp_nr;
    if (s_.anim) s_.anim->set_speed_scale(0.0);
    auto* a = player_von(opfer);
    if (a) a->set_speed_scale(0.0);
    // The victim's player is held as a ref because the victim may be gone before the freeze ends.
    s_.start(stopp_ende(s_, nr, dauer, engine::ref<engine::animation_player>(a)));
}

void heldin_effekte::kamera_stoss(const glm::vec3& richtung, float staerke) {
    // The camera's right axis for yaw k, which looks along -(sin k, 0, cos k).
    const glm::vec3 rechts(std::cos(s_.kamera_dreh), 0.f, -std::sin(s_.kamera_dreh));
    // x is the sideways part of the blow, y a fixed upward kick. At yaw 0 a blow along +x with
    // strength 0.35 gives (0.35, 0.12); one straight ahead gives no sideways part.
    s_.rueckstoss = glm::vec2(glm::dot(richtung, rechts), 0.35f) * staerke;
}

void heldin_effekte::fov_stoss() {
    if (!s_.kamera) return;
    engine::ref<engine::camera_3d> k(s_.kamera);
    auto setzen = [k](float f) {
        if (auto* c = k.get()) c->set_fov(f);
    };
    auto& tw = s_.create_tween();
    tw.set_clock(engine::clocks::game_unscaled);
    // Starts from the current angle so that a punch during another does not jump, and ends at 68,
    // the value heldin_kamera::bauen sets.
    tw.method<float>(setzen, s_.kamera->fov(), 61.f, 0.08);
    tw.method<float>(setzen, 61.f, 68.f, 0.35);
}

void heldin_effekte::funken(const glm::vec3& ort, bool gross) {
    if (!funken_) funken_ = s_.make_child<funken_pool>("Funken");
    funken_->zuenden(ort, gross);
}

void heldin_effekte::balken_zeigen(bool an) {
    if (!balken_) {
        if (!an) return;  // never built: nothing to withdraw
        balken_ = s_.make_child<engine::canvas_layer>("Balken", 8);
        auto* oben = balken_->make_child<engine::color_rect>(engine::color{0.f, 0.f, 0.f, 1.f}, knoten::OBEN);
        // The bars are pinned to the top and bottom edges with no height, so they are invisible
        // until the tween opens them.
        oben->set_anchors(0.f, 0.f, 1.f, 0.f);
        oben->set_offsets(0.f, 0.f, 0.f, 0.f);
        auto* unten = balken_->make_child<engine::color_rect>(engine::color{0.f, 0.f, 0.f, 1.f}, knoten::UNTEN);
        unten->set_anchors(0.f, 1.f, 1.f, 1.f);
        unten->set_offsets(0.f, 0.f, 0.f, 0.f);
    }
    auto* oben = dynamic_cast<engine::control*>(balken_->find_child(knoten::OBEN, false));
    auto* unten = dynamic_cast<engine::control*>(balken_->find_child(knoten::UNTEN, false));
    if (!oben || !unten) return;
    engine::ref<engine::control> o(oben), u(unten);
    auto& tw = s_.create_tween();
    tw.set_clock(engine::clocks::game_unscaled);
    // One height drives both bars: the top one grows down, the bottom one up by the same amount.
    // It starts at the present height, so closing halfway through opening continues from there.
    tw.method<float>(
        [o, u](float h) {
            if (auto* c = o.get()) c->set_offset(engine::side::bottom, h);
            if (auto* c = u.get()) c->set_offset(engine::side::top, -h);
        },
        oben->offset(engine::side::bottom), an ? 70.f : 0.f, 0.2);
}

void heldin_effekte::vibrieren(int ms) {
    // Buzzes only where grafik::handy() holds and the player has vibration switched on.
    if (!grafik::handy() || !einstellungen::vibration_an()) return;
    if (auto* in = s_.eingabe_server()) in->vibrate_handheld(ms);
}

}  // namespace spiel
