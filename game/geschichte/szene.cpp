/*
 * Runs a dialogue as one coroutine, `ablauf`, which builds the overlay, hides and freezes the
 * world around it, sets the camera, shows the lines and puts everything back. Buttons and key
 * presses only set `weiter_` or `skip_`, which the coroutine reads once a frame. `verstecken`
 * records what it changes, and `zuruecksetzen` undoes it from those records. The flag `gesetzt_`
 * ties the two together, so the undoing may be called from the normal end, from an abort and from
 * the destructor.
 */
#include "game/geschichte/szene.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/scene_tree.hpp"
#include "engine/input/mapped_event.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/translation_service.hpp"
#include "game/gegner/gegner.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/pause_ecke.hpp"
#include "game/gemeinsam/winkel.hpp"
#include "game/geschichte/runden.hpp"
#include "game/heldin/spieler.hpp"
#include "game/schale/grafik.hpp"
#include "game/steuerung/hinweis_texte.hpp"

namespace spiel {

namespace {

constexpr const char* MENUE = "Menue";

size_t zeichen(std::string_view s) {
    // Characters, not bytes: continuation bytes of UTF-8 do not count.
    return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (uint8_t(c) & 0xc0) != 0x80; }));
}

}  // namespace

// ---- rules

float szene::zeilen_dauer(float dauer, std::string_view untertitel) {
    // A planned 4 s with 20 characters gives max(3.4, 2.4) = 3.4 s; a planned 2 s with 60
    // characters gives max(1.7, 4.4) = 4.4 s.
    return std::max(dauer * 0.85f, 1.4f + 0.05f * float(zeichen(untertitel)));
}

// Alone, she is seen from 3.2 in front, where a `gier` of 0 faces +z. With an opposite, the camera
// stands sideways of the midpoint, at right angles to the line between them, so both are in
// profile. The distance grows with their separation inside limits: 2 apart gives 4.3, 1 apart
// gives 3.4 raised to 3.5, and 8 apart gives 9.7 cut to 9.
szene::kamera_lage szene::zwei_schuss(const glm::vec3& a, const std::optional<glm::vec3>& b, float gier) {
    if (!b) {
        const glm::vec3 f{std::sin(gier), 0.f, std::cos(gier)};
        return {a + 3.2f * f + glm::vec3(0, 1.6f, 0), a + glm::vec3(0, 1.5f, 0)};
    }
    const glm::vec3 m = (a + *b) * 0.5f;
    glm::vec3 s = glm::cross(winkel::flach(*b - a), glm::vec3(0, 1, 0));
    // When the two stand almost on one spot the cross product is close to zero and has no usable
    // direction, so +x stands in before anything is normalised.
    s = glm::length(s) < 0.1f ? glm::vec3(1, 0, 0) : glm::normalize(s);
    const float d = std::clamp(0.9f * glm::length(a - *b) + 2.5f, 3.5f, 9.f);
    return {m + s * d + glm::vec3(0, 1.7f, 0), m + glm::vec3(0, 1.3f, 0)};
}

// ---- the node

szene::szene(std::string name) : engine::node(std::move(name)) {}

// Covers a scene freed in the middle; after a normal end this call finds `gesetzt_` false and does
// nothing.
szene::~szene() { zuruecksetzen(); }

std::string szene::tr(std::string_view t) const {
    const auto* sprache = tree() ? tree()->service<engine::translation_service>() : nullptr;
    return sprache ? sprache->tr(t) : std::string(t);
}

std::string szene::untertitel() const { return kasten_ && kasten_->visible() ? text_->text() : std::string(); }

std::string szene::tipp() const { return tipp_ ? tipp_->text() : std::string(); }

// The clock of bars, lines and camera drift. It stands still during a pause, follows the time
// scale, and counts a long frame as 0.1 s at most, so a hitch of half a second cannot swallow a
// line.
float szene::frame_zeit() const {
    if (!tree() || tree()->paused()) return 0.f;
    return float(std::min(tree()->real_delta(), 0.1) * tree()->time_scale());
}

void szene::spielen(spieler* s, engine::node_3d* gegenueber, szene_zeilen zeilen) {
    heldin_ = engine::ref<spieler>(s);
    gegenueber_ = engine::ref<engine::node_3d>(gegenueber);
    start(ablauf(zeilen));
}

void szene::bauen() {
    ebene_ = make_child<engine::canvas_layer>("SzeneEbene", EBENE);
    auto balken = [this](const char* name) {
        auto* b = ebene_->make_child<engine::color_rect>(engine::rgba8(0, 0, 0), name);
        b->set_mouse_filter(engine::mouse_filter::ignore);
        return b;
    };
    oben_ = balken("Oben");
    unten_ = balken("Unten");
    balken_ = 0.f;
    // Equal top and bottom anchors give each bar no height; `balken_gleiten` opens it by moving
    // the inner edge.
    oben_->set_anchors(0.f, 0.f, 1.f, 0.f);
    unten_->set_anchors(0.f, 1.f, 1.f, 1.f);

    auto* weiter_knopf = ebene_->make_child<engine::button>("", "Weiter");
    // Covers the whole screen, so a press anywhere moves on. The bars, the box and the labels
    // ignore the mouse for this reason, and without focus the button leaves keys to
    // `unhandled_input`.
    weiter_knopf->set_anchors_preset(engine::anchor_preset::full_rect);
    weiter_knopf->set_flat(true);
    weiter_knopf->set_focus_mode(engine::focus_mode::none);
    weiter_knopf->pressed.connect(this, [this] { weiter_ = true; });

    kasten_ = ebene_->make_child<engine::color_rect>(engine::rgba8(0x08, 0x06, 0x10, 0.72f), "Kasten");
    kasten_->set_anchors(0.08f, 0.72f, 0.92f, 0.86f);
    kasten_->set_mouse_filter(engine::mouse_filter::ignore);
    kasten_->hide();
    text_ = kasten_->make_child<engine::label>("", "Untertitel");
    text_->set_anchors_preset(engine::anchor_preset::full_rect);
    text_->set_offsets(18.f, 8.f, -18.f, -8.f);
    text_->set_h_align(engine::h_align::center);
    text_->set_v_align(engine::v_align::center);
    text_->set_autowrap(true);
    text_->set_font_size(26.f);
    text_->set_auto_translate(false);  // made of a translated line
    text_->set_mouse_filter(engine::mouse_filter::ignore);

    auto* skip = ebene_->make_child<engine::button>(SKIP_TEXT, "Ueberspringen");
    skip->set_anchors(1.f, 0.f, 1.f, 0.f);
    skip->set_offsets(-pause_ecke::DANEBEN - 214.f, 16.f, -pause_ecke::DANEBEN, 64.f);  // the pause button stays
    skip->set_focus_mode(engine::focus_mode::none);
    skip->set_font_size(22.f);
    skip->pressed.connect(this, [this] { skip_ = true; });

    tipp_ = ebene_->make_child<engine::label>("", "Tipp");
    tipp_->set_anchors(1.f, 1.f, 1.f, 1.f);
    tipp_->set_offsets(-420.f, -40.f, -18.f, -12.f);
    tipp_->set_h_align(engine::h_align::right);
    tipp_->set_font_size(18.f);
    tipp_->set_modulate(engine::color{1.f, 1.f, 1.f, 0.55f});
    tipp_->set_auto_translate(false);
    tipp_->set_mouse_filter(engine::mouse_filter::ignore);
    // Decided once while building; a change of input device during the scene does not alter the
    // hint.
    const bool tippen = lauf().letzte_eingabe == "touch" || grafik::handy();
    // Translated after the control names are put in, so the pad's and the keys' hint read English too.
    tipp_->set_text(
        tr(tippen ? std::string("Tippen = weiter") : hinweis_texte::tasten_text(tree(), "Schlag / Enter = weiter")));
}

void szene::verstecken() {
    std::vector<engine::canvas_layer*> ebenen;
    tree()->root()->find_children_of_type(ebenen);
    for (engine::canvas_layer* e : ebenen) {
        // Layers already hidden are not recorded, otherwise the restore would show something that
        // was off before the scene.
        if (!e->visible() || e == ebene_ || e->name() == MENUE || e->layer() >= EBENE) continue;
        bool eigen = false;
        for (const engine::node* p = e; p; p = p->parent()) eigen = eigen || p == this;
        if (eigen) continue;
        e->hide();
        versteckt_.emplace_back(e);
    }
    if (spieler* s = heldin_.get()) {
        s->im_auto = true;
        // `ziel::process` sets its HUD's visibility anew in each frame, so hiding the layer once
        // would not last; this flag keeps it away.
        s->in_szene = true;
    }
    for (engine::node* n : tree()->group_members(gegner::GRUPPE)) {
        n->set_physics_process(false);
        eingefroren_.emplace_back(n);
    }
    gesetzt_ = true;
}

void szene::kamera_stellen() {
    spieler* s = heldin_.get();
    // Without a heroine no scene camera is made: the view stays as it is and the drift loop ends
    // at once, while the lines still play.
    if (!s) return;
    const glm::vec3 a = s->global_position();
    std::optional<glm::vec3> b;
    if (auto* g = gegenueber_.get()) b = g->global_position();
    const float gier = s->figur ? s->figur->yaw() : 0.f;
    // Turns her to the opposite with the same convention as the lone shot: an opposite straight
    // along +x gives atan2(1, 0), a quarter turn from +z.
    if (b && s->figur) s->figur->set_yaw(std::atan2(b->x - a.x, b->z - a.z));
    const kamera_lage l = zwei_schuss(a, b, gier);
    kamera_ = make_child<engine::camera_3d>("SzeneKamera");
    kamera_->set_top_level(true);
    kamera_->set_fov(FOV);
    kamera_->set_global_position(l.pos);
    kamera_->look_at(l.blick);
    kamera_->make_current();
    kamera_start_ = l.pos;
    drift_t_ = 0.f;
}

engine::task szene::balken_gleiten(float bis, float zeit) {
    // Starts from the present height, so one routine serves both opening and closing. From 0 to
    // 0.12 in 0.6 s, the bars are at 0.06 after 0.3 s; the clamp makes the last step land exactly
    // on `bis`.
    const float von = balken_;
    for (float t = 0.f; t < zeit;) {
        co_await engine::next_frame();
        t += frame_zeit();
        balken_ = von + (bis - von) * std::min(t / zeit, 1.f);
        oben_->set_anchors(0.f, 0.f, 1.f, balken_);
        unten_->set_anchors(0.f, 1.f - balken_, 1.f, 1.f);
    }
}

engine::task szene::ablauf(szene_zeilen zeilen) {
    while (tree() && tree()->paused()) co_await engine::next_frame();
    auto* regie = tree()->first_in_group_as<runden>(runden::GRUPPE);
    // With scenes switched off it ends before anything is built or hidden, so there is nothing to
    // restore, and a waiting caller still sees `fertig()`.
    if (regie && !regie->szenen_aktiv) {
        fertig_ = true;
        queue_free();
        co_return;
    }
    bauen();
    verstecken();
    kamera_stellen();
    // The camera drifts sideways while the scene lasts, on its own clock.
    start([](szene& self) -> engine::task {
        // The scene comes in as a parameter because the closure object is gone after this
        // statement, while the coroutine runs on and could no longer read a capture.
        while (self.kamera_ && self.drift_t_ < DRIFT_ZEIT) {
            co_await engine::next_frame();
            self.drift_t_ += self.frame_zeit();
            const float u = std::min(self.drift_t_ / DRIFT_ZEIT, 1.f);
            // The cosine eases the drift in and out: 0 at the start, 0.4 after 6 s, 0.8 after 12
            // s. The camera moves along its own right axis and keeps its direction.
            const float weg = DRIFT * 0.5f * (1.f - std::cos(float(M_PI) * u));
            self.kamera_->set_global_position(self.kamera_start_ + self.kamera_->global_basis_x() * weg);
        }
    }(*this));
    co_await balken_gleiten(BALKEN, BALKEN_REIN);

    for (const dialog_zeile& z : zeilen) {
        if (skip_) break;
        // Cleared for each line, so a press during the opening slide or the previous line does not
        // skip this one. `skip_` is never cleared and therefore ends all remaining lines.
        weiter_ = false;
        char puffer[1024];
        const std::string gesagt = tr(z.text);
        std::snprintf(puffer, sizeof puffer, "%.*s:  %s", int(z.sprecher.size()), z.sprecher.data(), gesagt.c_str());
        text_->set_text(puffer);
        kasten_->show();
        // The reading time is taken from the assembled text, so the speaker's name and the colon
        // count too.
        const float dauer = zeilen_dauer(z.dauer, puffer);
        for (float t = 0.f; t < dauer && !weiter_ && !skip_;) {
            co_await engine::next_frame();
            t += frame_zeit();
        }
    }
    text_->set_text("");
    kasten_->hide();
    tipp_->set_text("");
    co_await balken_gleiten(0.f, BALKEN_RAUS);
    // Restored before `fertig_` is set, so whoever waits on it finds the HUD, the enemies and the
    // camera back in place.
    zuruecksetzen();
    fertig_ = true;
    queue_free();
}

// `fertig_` stays false on this path, so a waiting caller must also watch whether its reference to
// the scene has gone empty.
void szene::abbrechen() {
    zuruecksetzen();
    skip_ = true;
    queue_free();
}

void szene::unhandled_input(engine::input_event& e) {
    // Before the overlay exists, as while a pause is waited out, presses are left to others.
    if (!ebene_ || e.handled) return;
    if (engine::is_action_pressed(e, "schlagen") || engine::is_action_pressed(e, "neustart")) {
        weiter_ = true;
        // Marks the press as used, so that the one that moves the dialogue on does not also count
        // as a punch.
        e.handled = true;
    }
}

void szene::zuruecksetzen() {
    // A second call must do nothing: by then she may sit in a car or another camera may be
    // current, and undoing again would overwrite that.
    if (!gesetzt_) return;
    gesetzt_ = false;
    // The entries are references that turn null when their node is freed, so layers and enemies
    // that vanished during the scene are passed over.
    for (auto& e : versteckt_)
        if (auto* l = e.get()) l->show();
    versteckt_.clear();
    for (auto& g : eingefroren_)
        if (auto* n = g.get()) n->set_physics_process(true);
    eingefroren_.clear();
    if (spieler* s = heldin_.get()) {
        s->im_auto = false;
        s->in_szene = false;
        if (s->kamera) s->kamera->make_current();
    }
}

}  // namespace spiel
