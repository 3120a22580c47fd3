/*
 * Draws a round map around the heroine and turns it with the view. Each frame process decides
 * whether the map shows, then renews the view, her direction, the target and the route; the draw
 * callbacks only read these members. The layout has one place, platzieren, which sets radius,
 * sight range and the controls' rectangles from the small or large state. It has to run before the
 * view is computed, because the view takes the radius and the range from it.
 */
#include "game/oberflaeche/minikarte.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/input/key_event.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/gui.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/translation_service.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/gegner_ziel.hpp"
#include "game/schale/grafik.hpp"
#include "game/welt/raster.hpp"
#include "game/welt/viertel_tabellen.hpp"

namespace spiel {

namespace {

constexpr engine::color HINTERGRUND{0.09f, 0.08f, 0.10f, 0.82f};
constexpr engine::color STRASSE{0.42f, 0.41f, 0.40f, 0.95f};
constexpr engine::color FOTO{1.0f, 0.85f, 0.2f, 1.f};
constexpr engine::color WAHRZEICHEN{0.95f, 0.95f, 1.0f, 0.9f};
constexpr engine::color AUFTRAG{1.0f, 0.8f, 0.1f, 1.f};
constexpr engine::color AUFTRAG_ZIEL{1.0f, 0.3f, 0.2f, 1.f};
constexpr engine::color GEGNER{1.0f, 0.25f, 0.2f, 1.f};
constexpr engine::color AUTO{0.3f, 0.6f, 1.0f, 1.f};
constexpr engine::color ROUTE{0.6f, 0.45f, 1.0f, 0.9f};
constexpr engine::color VIOLETT{0.55f, 0.42f, 1.0f, 1.f};
constexpr engine::color RING{0.55f, 0.42f, 1.0f, 0.9f};
constexpr engine::color NORD{0.10f, 0.09f, 0.12f, 1.f};
constexpr float TINT_BEFREIT = 0.26f, TINT_BESETZT = 0.07f;
constexpr float NAVI_SCHRIFT = 17.f;
constexpr float PI = 3.14159265358979f;

const char* const SAMMEL = "sammel";
const char* const WAHRZEICHEN_GRUPPE = "wahrzeichen";
const char* const AUFTRAG_PUNKT = "auftrag_punkt";
const char* const AUFTRAG_ZIEL_GRUPPE = "auftrag_ziel";

// A node that is not a 3D node counts as hidden, so after a true result callers may use
// as_node_3d() without testing it again.
bool sichtbar_3d(const engine::node* n) {
    const auto* d = n->as_node_3d();
    return d && d->is_visible_in_tree();
}

// The first visible side-job target, if any.
std::optional<glm::vec3> auftrag_ziel(const engine::scene_tree& t) {
    for (engine::node* n : t.group_members(AUFTRAG_ZIEL_GRUPPE))
        if (sichtbar_3d(n)) return n->as_node_3d()->global_position();
    // No visible target gives an empty value, which process treats as having no side job to lead
    // to.
    return std::nullopt;
}

// Centres the text on a point, although draw_text is given the baseline. With ascent 10 and
// descent 3 the top lies 6.5 above the centre, and the baseline therefore 3.5 below it.
void text_mitte(engine::canvas& c, engine::font* f, glm::vec2 mitte, const char* text, float groesse,
                const engine::color& farbe) {
    // Without a font the text is left out, while the shape behind it is still drawn by the caller.
    if (!f) return;
    const glm::vec2 m = f->measure(text, groesse);
    const float oben = mitte.y - (f->ascent(groesse) + f->descent(groesse)) * 0.5f;
    c.draw_text(f, {mitte.x - m.x * 0.5f, oben + f->ascent(groesse)}, text, groesse, farbe);
}

}  // namespace

// The node has to keep processing during a pause, since process is also what hides the map once
// the tree is paused.
minikarte::minikarte(std::string name) : engine::canvas_layer(std::move(name), EBENE) {
    set_process_mode(engine::process_mode::always);
}

// Either her own camera or the car is enough: while she drives, the view may come from another
// camera and the map still stays.
bool minikarte::sichtbar_regel(bool begonnen, bool pausiert, bool ihre_kamera, bool im_auto) {
    return begonnen && !pausiert && (ihre_kamera || im_auto);
}

// A layer 600 high gives 0.42 * 600 = 252; at 720 the product is 302.4 and the cap makes it 300.
float minikarte::grosser_radius(float hoehe) { return std::min(GROSS_ANTEIL * hoehe, GROSS_MAX); }

// Outside the tree, or without a translation service, the text comes back unchanged.
std::string minikarte::uebersetzt(std::string_view text) const {
    const auto* sprache = tree() ? tree()->service<engine::translation_service>() : nullptr;
    return sprache ? sprache->tr(text) : std::string(text);
}

// Without a heroine the route's first point stands in for her position, so r must not be empty.
// The template is translated before it is filled, so the lookup sees the fixed wording and not the
// finished sentence.
std::string minikarte::navi_ansage(const engine::node_3d* sp, const strassen_route::punkte& r) const {
    const auto a = strassen_route::navi_vorlage(sp ? sp->global_position() : r[0], r);
    return a.fuellen(uebersetzt(a.vorlage));
}

void minikarte::ready() {
    add_to_group(GRUPPE);
    // The small radius is chosen once here and kept in klein_, so that leaving the large map can
    // restore it.
    klein_ = kleiner_radius(grafik::handy());
    radius_ = klein_;

    rahmen_ = make_child<engine::control>("Rahmen");
    rahmen_->set_clip_contents(true);
    rahmen_->set_mouse_filter(engine::mouse_filter::pass);
    rahmen_->on_draw = [this](engine::canvas& c) { rahmen_zeichnen(c); };
    // A touch on the map toggles it; the mouse passes through to the game.
    rahmen_->pointer_event.connect(this, [this](engine::ui_event& ev) {
        // A negative pointer is how the mouse is told from a finger here. Returning before
        // accept() leaves the event to whoever comes next.
        if (ev.type != engine::ui_event::kind::press || ev.pointer < 0 || !visible()) return;
        umschalten();
        ev.accept();
    });
    // The contents are a child of the frame, so the frame's round clipping cuts streets and marks
    // at the rim.
    inhalt_ = rahmen_->make_child<engine::control>("Inhalt");
    inhalt_->set_mouse_filter(engine::mouse_filter::ignore);
    inhalt_->on_draw = [this](engine::canvas& c) { inhalt_zeichnen(c); };

    // The ring hangs on the layer and not in the clipped frame: the north mark has radius 9 and
    // sits 1 pixel inside the rim, so 8 pixels of it reach outside.
    ring_ = make_child<engine::control>("Rand");
    ring_->set_mouse_filter(engine::mouse_filter::ignore);
    ring_->on_draw = [this](engine::canvas& c) { ring_zeichnen(c); };

    navi_ = make_child<engine::label>("", "Navi");
    navi_->set_font_size(NAVI_SCHRIFT);
    navi_->set_outline(3, engine::rgba8(0, 0, 0, 0.8f));
    navi_->set_auto_translate(false);  // made from a translated template
    // Has to come last: platzieren tests only rahmen_ and then uses the other three controls too.
    platzieren();
}

// Before ready only the flag flips, as platzieren returns early; the call at the end of ready then
// applies it.
void minikarte::umschalten() {
    gross_ = !gross_;
    platzieren();
}

// Applies the current size to all controls. In a layer of 1280 x 720 the large map has radius 300,
// so its corner is (640 - 300, 360 - 300) = (340, 60) and its side 600.
void minikarte::platzieren() {
    if (!rahmen_) return;
    const auto* ui = tree() ? tree()->service<engine::gui>() : nullptr;
    // Without a tree or a gui service a fixed size stands in, so the layout still has usable
    // numbers.
    const glm::vec2 flaeche = ui ? ui->layer_size() : glm::vec2(1280, 720);
    glm::vec2 ecke{RAND, RAND};
    if (gross_) {
        radius_ = grosser_radius(flaeche.y);
        sicht_ = SICHT_GROSS;
        ecke = flaeche * 0.5f - glm::vec2(radius_);
    } else {
        radius_ = klein_;
        sicht_ = SICHT_KLEIN;
    }
    const engine::rect2 r{ecke, glm::vec2(2 * radius_)};
    rahmen_->set_rect(r);
    rahmen_->set_clip_radius(radius_);
    // The contents lie inside the frame and start at its own origin, while the ring takes the
    // frame's full rectangle in the layer.
    inhalt_->set_rect({{0, 0}, r.size});
    ring_->set_rect(r);
    // Right of the map, level with its centre, from the first target on; under it before.
    navi_->set_position(ziel_gesehen_ ? glm::vec2(RAND + 2 * radius_ + 12, RAND + radius_ - 12)
                                      : glm::vec2(RAND, RAND + 2 * radius_ + 4));
}

void minikarte::input(engine::input_event& e) {
    auto* k = dynamic_cast<engine::key_event*>(&e);
    // Repeats of a held key are skipped, otherwise the map would flip back and forth for as long
    // as M is down.
    if (k && k->physical == engine::key::m && k->pressed && !k->echo) umschalten();
}

// The steps build on each other: visibility first, then the layout, then the view from radius and
// range, and last the route, which starts at the view's centre.
void minikarte::process(double) {
    engine::scene_tree& t = *tree();
    engine::node* sp = t.first_in_group(gruppe::SPIELER);
    engine::node_3d* heldin = sp ? sp->as_node_3d() : nullptr;
    const engine::camera_3d* kamera = engine::camera_3d::current(t);

    // The node in the group need not be a spieler. Then s is null, scene and car flags count as
    // false, and a camera anywhere beneath her in the tree counts as hers.
    auto* s = dynamic_cast<spieler*>(sp);
    const std::optional<glm::vec3> fahrt = fahrt_quelle ? fahrt_quelle() : std::nullopt;
    // A dialogue scene freezes her by `im_auto` as a car would, but it is no drive: the map goes.
    const bool im_auto = !(s && s->in_szene) && (fahrt.has_value() || (s && s->im_auto));
    // Without any active camera (nothing is drawn) no other view can be up.
    const bool ihre_kamera = !kamera || (heldin && (s ? kamera == s->kamera : heldin->is_ancestor_of(kamera)));
    // An unset start flag counts as begun, so the map also shows where nothing ever sets it.
    const bool zeigen = heldin && sichtbar_regel(lauf().gestartet.value_or(true), t.paused(), ihre_kamera, im_auto);
    if (zeigen != visible()) set_visible(zeigen);
    // While hidden the rest is skipped, and view, route and turn text keep their last values until
    // the map shows again.
    if (!zeigen) return;

    // Follow a window resize while large.
    if (gross_) {
        const auto* ui = t.service<engine::gui>();
        if (ui && std::abs(grosser_radius(ui->layer_size().y) - radius_) > 0.01f) platzieren();
    }
    const glm::mat4 kamera_lage = kamera ? kamera->global_transform() : glm::mat4(1.f);
    blick_ = karten_blick::von_kamera(heldin->global_position(), kamera ? &kamera_lage : nullptr, radius_, sicht_);

    // The car's direction comes first, then that of her figure, then that of her node. Column 2 of
    // a transform is its local Z axis in world space, and +Z is taken as forward here.
    if (fahrt)
        heldin_richtung_ = *fahrt;
    else if (auto* hz = dynamic_cast<heldin_ziel*>(sp); hz && hz->figur)
        heldin_richtung_ = glm::vec3(hz->figur->global_transform()[2]);
    else
        heldin_richtung_ = glm::vec3(heldin->global_transform()[2]);

    // The story objective wins over side jobs; their group is searched only when there is no story
    // target.
    const std::optional<glm::vec3> story = ziel_quelle ? ziel_quelle() : std::nullopt;
    story_ziel_ = story.has_value();
    const std::optional<glm::vec3> ziel = story ? story : auftrag_ziel(t);
    if (ziel) {
        // The first target moves the turn text from below the small map to its right, with radius
        // 85 from (16, 190) to (198, 89). The flag is not cleared again, so this happens once.
        if (!ziel_gesehen_) {
            ziel_gesehen_ = true;
            platzieren();
        }
        route_ = strassen_route::route(blick_.mitte, *ziel);
        // The route is drawn for both kinds of target, but the turn text is filled only for a side
        // job.
        navi_->set_text(story_ziel_ ? "" : navi_ansage(heldin, *route_));
    } else {
        // Clearing the route takes away the line as well as the objective star, since both are
        // drawn only with a route.
        route_.reset();
        navi_->set_text("");
    }
}

void minikarte::rahmen_zeichnen(engine::canvas& c) const { c.draw_circle(blick_.zentrum(), radius_, HINTERGRUND); }

// Paints from back to front: tint, streets, marks, route, star and last her arrow, so whatever
// comes later covers what lies beneath.
void minikarte::inhalt_zeichnen(engine::canvas& c) const {
    const engine::scene_tree& t = *tree();
    const karten_blick& b = blick_;
    const float r = radius_;

    // The district number is checked before it serves as an index. A freed district gets the
    // stronger tint, alpha 0.26 against 0.07.
    if (revier_quelle)
        if (auto rv = revier_quelle(); rv && viertel_tabellen::gueltig(rv->first)) {
            const glm::vec3 f = viertel_tabellen::VIERTEL[size_t(rv->first)].farbe;
            c.draw_circle(b.zentrum(), r, {f, rv->second ? TINT_BEFREIT : TINT_BESETZT});
        }

    // Streets: the centre lines within reach, each long enough to cross the whole disc.
    const float weite = STRASSEN_WEITE * b.sicht;
    // The street width is what the raster leaves beside a block, scaled to pixels but at least 2,
    // so streets stay visible on the wide view. The route line takes its width from this too.
    const float strassen_px = std::max((RASTER - BLOCK) * b.massstab(), 2.f);
    // Twelve centre lines in each direction, one raster step apart. With a sight of 110 the reach
    // is 165, and a line farther than that from the centre is skipped.
    for (int k = -6; k <= 5; ++k) {
        const float s = STRASSEN_MITTE + RASTER * float(k);
        if (std::abs(s - b.mitte.x) < weite)
            c.draw_line(b.nach_karte({s, 0, b.mitte.z - weite}), b.nach_karte({s, 0, b.mitte.z + weite}), STRASSE,
                        strassen_px);
        if (std::abs(s - b.mitte.z) < weite)
            c.draw_line(b.nach_karte({b.mitte.x - weite, 0, s}), b.nach_karte({b.mitte.x + weite, 0, s}), STRASSE,
                        strassen_px);
    }

    for (engine::node* n : t.group_members(SAMMEL)) {
        const auto* d = n->as_node_3d();
        if (!d) continue;
        const glm::vec2 p = b.nach_karte(d->global_position());
        if (b.innen(p, r)) c.draw_circle(p, 3, FOTO);
    }
    for (engine::node* n : t.group_members(WAHRZEICHEN_GRUPPE)) {
        const auto* d = n->as_node_3d();
        if (!d) continue;
        const glm::vec2 p = b.nach_karte(d->global_position());
        // The smaller radius drops a mark shortly before the rim, so that less of it is cut off
        // there.
        if (!b.innen(p, r - 4)) continue;
        const std::array<glm::vec2, 4> raute{p + glm::vec2(0, -6), p + glm::vec2(5, 0), p + glm::vec2(0, 6),
                                             p + glm::vec2(-5, 0)};
        c.draw_polygon(raute, WAHRZEICHEN);
    }
    engine::font* schrift = nullptr;
    if (auto* fl = t.service<engine::font_library>()) schrift = fl->bold();
    for (engine::node* n : t.group_members(AUFTRAG_PUNKT)) {
        if (!sichtbar_3d(n)) continue;
        const bool ist_ziel = n->is_in_group(AUFTRAG_ZIEL_GRUPPE);
        glm::vec2 p = b.nach_karte(n->as_node_3d()->global_position());
        // Beyond the rim an ordinary point is dropped, but a target is pinned to the edge so that
        // its direction can still be read.
        if (!b.innen(p, r - 8)) {
            if (!ist_ziel) continue;
            p = b.angeheftet(p, r - 8);
        }
        c.draw_circle(p, 6, ist_ziel ? AUFTRAG_ZIEL : AUFTRAG);
        text_mitte(c, schrift, p, "!", 11, engine::BLACK);
    }
    for (engine::node* n : t.group_members(gruppe::GEGNER)) {
        const auto* d = n->as_node_3d();
        const auto* g = dynamic_cast<const gegner_ziel*>(n);
        // Dead enemies disappear from the map. A group member that is not a gegner_ziel has no
        // such flag and is drawn as living.
        if (!d || (g && g->tot)) continue;
        const glm::vec2 p = b.nach_karte(d->global_position());
        if (b.innen(p, r - 4)) c.draw_circle(p, 3.5f, GEGNER);
    }
    if (auto_quelle)
        if (auto a = auto_quelle()) {
            const glm::vec2 p = b.nach_karte(*a);
            if (b.innen(p, r - 4)) c.draw_rect({p - glm::vec2(4), glm::vec2(8)}, AUTO);
        }

    if (route_) {
        std::array<glm::vec2, 5> linie;
        for (size_t i = 0; i < linie.size(); ++i) linie[i] = b.nach_karte((*route_)[i]);
        // The line takes 0.45 of the street width but at least 3 pixels: a street of 10 gives 4.5,
        // one of 2 gives 3.
        c.draw_polyline(linie, ROUTE, std::max(0.45f * strassen_px, 3.f));
    }

    if (story_ziel_ && route_) {
        // The route's last point is the target; it is pinned to the rim when it lies outside the
        // disc.
        const glm::vec2 m = b.angeheftet(b.nach_karte(route_->back()), r - 8);
        std::array<glm::vec2, 10> stern;
        // Ten corners 36 degrees apart, the even ones at radius 9 and the odd ones at 4, make five
        // points. The first angle is -90 degrees, which is up because y grows downwards.
        for (size_t i = 0; i < stern.size(); ++i) {
            const float a = -PI / 2 + float(i) * PI / 5;
            stern[i] = m + glm::vec2(std::cos(a), std::sin(a)) * (i % 2 ? 4.f : 9.f);
        }
        c.draw_polygon(stern, VIOLETT);
        c.draw_polyline(stern, engine::WHITE, 1.5f, true);
    }

    // Her arrow: tip ahead, two rear corners and a notch between them.
    const glm::vec2 vor = b.richtung(heldin_richtung_);
    // A direction too short on the map, such as a nearly vertical one, is replaced by straight up,
    // so the arrow does not shrink to a point.
    const glm::vec2 v = glm::dot(vor, vor) > 0.5f ? vor : glm::vec2(0, -1);
    // q stands at a right angle to v. For v = (0, -1) it is (1, 0), which puts the tip at (0, -9),
    // the rear corners at (-6, 6) and (6, 6) and the notch at (0, 3) from the centre.
    const glm::vec2 q{-v.y, v.x};
    const glm::vec2 m = b.zentrum();
    const std::array<glm::vec2, 4> pfeil{m + v * 9.f, m - v * 6.f - q * 6.f, m - v * 3.f, m - v * 6.f + q * 6.f};
    c.draw_polygon(pfeil, engine::WHITE);
}

void minikarte::ring_zeichnen(engine::canvas& c) const {
    const glm::vec2 m = blick_.zentrum();
    c.draw_arc(m, radius_, 0, 2 * PI, 0, RING, 2.5f);
    // North is the world's -Z. It is turned by the same view as the contents, so the mark travels
    // along the rim as the view turns.
    const glm::vec2 nord = m + blick_.richtung({0, 0, -1}) * (radius_ - 1);
    c.draw_circle(nord, 9, NORD);
    engine::font* schrift = nullptr;
    if (auto* fl = tree()->service<engine::font_library>()) schrift = fl->bold();
    text_mitte(c, schrift, nord, "N", 12, engine::WHITE);
}

}  // namespace spiel
