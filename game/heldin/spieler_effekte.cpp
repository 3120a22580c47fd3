// The feel of her blows: the ultimate meter, slow motion with priorities on the global time
// scale, hit-stop, camera recoil and field-of-view punch, sparks, letterbox bars and the buzz.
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

// The meter's state is read before the add, so the signal and buzz fire once, on the call that
// fills it. At 95, adding 10 clamps to 100 and announces; later calls stay silent until something
// lowers ulti.
void spieler::ulti_laden(float menge) {
    const bool voll = ulti >= 100.f;
    ulti = std::min(100.f, ulti + menge);
    if (!voll && ulti >= 100.f) {
        extras_gross.emit("ULTI BEREIT!");
        vibrieren(60);
    }
}

namespace {
engine::task zeit_ende(spieler& s, int nr, float dauer) {
    // The wait runs on real time, because a wait on the slowed clock would be stretched by the
    // very slow motion it has to end.
    co_await engine::wait(dauer, engine::clocks::real);
    // A newer effect owns the time scale now and ends it itself.
    if (s.zeit_nr != nr || !s.tree()) co_return;
    s.tree()->set_time_scale(1.0);
    // Back to 0, so that the next effect gets in even with a low priority.
    s.zeit_prio = 0;
}

engine::animation_player* player_von(engine::node* n) {
    if (!n) return nullptr;
    if (auto* a = dynamic_cast<engine::animation_player*>(n)) return a;
    return n->find_child_of_type<engine::animation_player>(true);
}

// The victim is held by a ref because it may be freed during the wait. Its player restarts with
// this timer, while hers restarts only with the newest stop: two 0.1 s stops begun 0.05 s apart
// hold her for 0.15 s.
engine::task stopp_ende(spieler& s, int nr, float dauer, engine::ref<engine::animation_player> opfer) {
    co_await engine::wait(dauer, engine::clocks::real);
    if (auto* a = opfer.get()) a->set_speed_scale(1.0);
    if (s.stopp_nr == nr && s.anim) s.anim->set_speed_scale(1.0);
}
} // namespace

void spieler::zeit_effekt(float skala, float dauer, int prio) {
    // A lower priority is dropped, while an equal or higher one takes over. The new number makes
    // the older zeit_ende leave without touching the scale.
    if (prio < zeit_prio || !tree()) return;
    zeit_prio = prio;
    const int nr = ++zeit_nr;
    tree()->set_time_scale(skala);
    start(zeit_ende(*this, nr, dauer));
}

void spieler::trefferstopp(float dauer, engine::node* opfer) {
    const int nr = ++stopp_nr;
    if (anim) anim->set_speed_scale(0.0);
    // Without a victim this is null, and only her own player stops.
    auto* a = player_von(opfer);
    if (a) a->set_speed_scale(0.0);
    start(stopp_ende(*this, nr, dauer, engine::ref<engine::animation_player>(a)));
}

void spieler::kamera_stoss(const glm::vec3& richtung, float staerke) {
    // The camera's right axis for yaw k, which looks along -(sin k, 0, cos k).
    const glm::vec3 rechts(std::cos(kamera_dreh), 0.f, -std::sin(kamera_dreh));
    // Only the sideways part of the blow counts, plus a fixed lift. At yaw 0 the right axis is (1,
    // 0, 0), so direction (0.6, 0, 0.8) with strength 0.2 gives (0.12, 0.07). kamera_frame lets it
    // fade.
    rueckstoss = glm::vec2(glm::dot(richtung, rechts), 0.35f) * staerke;
}

void spieler::fov_stoss() {
    if (!kamera) return;
    engine::ref<engine::camera_3d> k(kamera);
    auto setzen = [k](float f) { if (auto* c = k.get()) c->set_fov(f); };
    auto& tw = create_tween();
    tw.set_clock(engine::clocks::game_unscaled);
    // It starts from the current angle, so a punch during another one does not jump. The end value
    // 68 matches kamera_bauen.
    tw.method<float>(setzen, kamera->fov(), 61.f, 0.08);
    tw.method<float>(setzen, 61.f, 68.f, 0.35);
}

void spieler::funken(const glm::vec3& ort, bool gross) {
    if (!funken_) funken_ = make_child<funken_pool>("Funken");
    funken_->zuenden(ort, gross);
}

void spieler::balken_zeigen(bool an) {
    if (!balken_) {
        if (!an) return;  // never built: nothing to withdraw
        balken_ = make_child<engine::canvas_layer>("Balken", 8);
        auto* oben = balken_->make_child<engine::color_rect>(engine::color{0.f, 0.f, 0.f, 1.f}, knoten::OBEN);
        oben->set_anchors(0.f, 0.f, 1.f, 0.f);
        // Both anchors lie on the same screen edge, so with zero offsets a bar has no height until
        // the tween moves its inner side.
        oben->set_offsets(0.f, 0.f, 0.f, 0.f);
        auto* unten = balken_->make_child<engine::color_rect>(engine::color{0.f, 0.f, 0.f, 1.f}, knoten::UNTEN);
        unten->set_anchors(0.f, 1.f, 1.f, 1.f);
        unten->set_offsets(0.f, 0.f, 0.f, 0.f);
    }
    auto* oben = dynamic_cast<engine::control*>(balken_->find_child(knoten::OBEN, false));
    auto* unten = dynamic_cast<engine::control*>(balken_->find_child(knoten::UNTEN, false));
    if (!oben || !unten) return;
    engine::ref<engine::control> o(oben), u(unten);
    auto& tw = create_tween();
    tw.set_clock(engine::clocks::game_unscaled);
    // The tween begins at the present height, so bars reversed halfway move on from there.
    tw.method<float>(
        [o, u](float h) {
            if (auto* c = o.get()) c->set_offset(engine::side::bottom, h);
            if (auto* c = u.get()) c->set_offset(engine::side::top, -h);
        },
        oben->offset(engine::side::bottom), an ? 70.f : 0.f, 0.2);
}

void spieler::vibrieren(int ms) {
    if (!grafik::handy() || !einstellungen::vibration_an()) return;
    if (auto* in = eingabe_server()) in->vibrate_handheld(ms);
}

} // namespace spiel
