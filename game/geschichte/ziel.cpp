/*
 * Guides the player to one place with a column and a ring in the world and an arrow, a text line
 * and a travel button on the HUD. `setzen` stores the place and shows the marker, `aus` hides it.
 * In between, `process` measures the distance each frame, while the route is worked out only at
 * intervals. The next route point and the announcement are kept between those refreshes, and arrow
 * and text read them.
 */
#include "game/geschichte/ziel.hpp"

#include <cmath>
#include <cstdio>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/clock.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/translation_service.hpp"
#include "game/gegner/gegner.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/strassenkampf_ziel.hpp"
#include "game/gemeinsam/winkel.hpp"
#include "game/heldin/spieler.hpp"

namespace spiel {

namespace {

constexpr const char* MINIKARTE = "minikarte";
constexpr float PFEIL_GROESSE = 64.f;
const glm::vec3 VIOLETT{0x8c / 255.f, 0x6c / 255.f, 0xff / 255.f};

std::shared_ptr<engine::standard_material> leuchtend(float deckung) {
    auto m = std::make_shared<engine::standard_material>();
    m->unshaded = true;
    m->albedo = glm::vec4(VIOLETT, deckung);
    m->cast_shadows = false;
    m->receive_shadows = false;
    // The column at 0.28 is blended and the ring at 1 stays opaque. Double-sided drawing keeps the
    // open tube visible from inside as well.
    if (deckung < 1.f) {
        m->transparency = engine::transparency_mode::alpha_blend;
        m->double_sided = true;
    }
    return m;
}

float boden(const glm::vec3& a, const glm::vec3& b) { return glm::length(winkel::flach(a - b)); }

}  // namespace

// ---- rules

glm::vec3 ziel::naechster_punkt_aus(const glm::vec3& von, const strassen_route::punkte& r) {
    // Passes over the first point and those within `PUNKT_ABSTAND`, since an arrow to a point
    // underfoot would swing about. If all are that near, the last point is taken, so the route
    // must hold at least one.
    for (size_t i = 1; i < r.size(); ++i)
        if (boden(r[i], von) > PUNKT_ABSTAND) return r[i];
    return r.back();
}

float ziel::pfeil_winkel(const glm::mat4& kamera, const glm::vec3& punkt) {
    // Brings the point into camera space and uses only its sideways and forward parts; height
    // plays no role. Straight ahead gives 0, directly to the right atan2(10, 0), a quarter turn,
    // and directly behind half a turn.
    const glm::vec3 lokal = glm::vec3(glm::inverse(kamera) * glm::vec4(punkt, 1.f));
    // The camera looks along its -z: straight ahead is up on the screen.
    return std::atan2(lokal.x, -lokal.z);
}

std::string ziel::text_aus(std::string_view name, std::string_view ansage, std::string_view vorlage, float meter) {
    char puffer[256];
    // The test looks at the untranslated template, so it works the same in each language. Without
    // an announcement, or with one that starts with "Ziel", the distance is shown instead, cut to
    // whole metres: 87.9 becomes 87 m.
    if (!ansage.empty() && !vorlage.starts_with("Ziel"))
        std::snprintf(puffer, sizeof puffer, "%.*s  ·  %.*s", int(ansage.size()), ansage.data(), int(name.size()),
                      name.data());
    else
        std::snprintf(puffer, sizeof puffer, "%.*s  ·  %d m", int(name.size()), name.data(), int(meter));
    return puffer;
}

bool ziel::knopf_zeigen(bool heldin_da, bool im_auto, float meter, bool pausiert, bool gegner_steht) {
    // The comparison is strict: at exactly `REISE_WEIT` the button stays away.
    return heldin_da && !im_auto && meter > REISE_WEIT && !pausiert && !gegner_steht;
}

// ---- the node

ziel::ziel(std::string name) : engine::node(std::move(name)) {}

void ziel::ready() {
    saeule_ = make_child<engine::mesh_instance>("Saeule");
    saeule_->set_mesh(engine::primitives::cylinder({.top_radius = 1.2f,
                                                    .bottom_radius = 1.2f,
                                                    .height = 70.f,
                                                    .radial_segments = 10,
                                                    .rings = 1,
                                                    .cap_top = false,
                                                    .cap_bottom = false},
                                                   leuchtend(0.28f)));
    saeule_->set_cast_shadow(false);
    // Top level, so that `setzen` can place it in world coordinates.
    saeule_->set_top_level(true);
    ring_ = make_child<engine::mesh_instance>("Ring");
    ring_->set_mesh(engine::primitives::torus(
        {.inner_radius = 5.6f, .outer_radius = 6.f, .rings = 14, .ring_segments = 6}, leuchtend(1.f)));
    ring_->set_cast_shadow(false);
    ring_->set_top_level(true);

    hud_ = make_child<engine::canvas_layer>("ZielHud", EBENE);
    pfeil_ = hud_->make_child<engine::control>("Pfeil");
    pfeil_->set_anchors(0.5f, 0.f, 0.5f, 0.f);
    pfeil_->set_offsets(-PFEIL_GROESSE / 2, 14.f, PFEIL_GROESSE / 2, 14.f + PFEIL_GROESSE);
    pfeil_->set_mouse_filter(engine::mouse_filter::ignore);
    pfeil_->on_draw = [this](engine::canvas& c) {
        const glm::vec2 mitte{PFEIL_GROESSE / 2, PFEIL_GROESSE / 2};
        // With y pointing down on the screen, a positive angle turns clockwise, which matches
        // `pfeil_winkel`. For a quarter turn the tip (0, -22) becomes (22, 0) and, from the middle
        // at 32, lands at (54, 32), pointing right.
        const float s = std::sin(drehung_), co = std::cos(drehung_);
        std::array<glm::vec2, 4> ecken{{{0, -22}, {16, 14}, {0, 6}, {-16, 14}}};
        for (auto& p : ecken) p = mitte + glm::vec2(p.x * co - p.y * s, p.x * s + p.y * co);
        const glm::vec3 hell = glm::mix(VIOLETT, glm::vec3(1.f), 0.3f);
        // Drawn as two triangles: the dart is not convex at its notch.
        c.draw_polygon(std::array{ecken[0], ecken[1], ecken[2]}, engine::color{hell.r, hell.g, hell.b, 1.f});
        c.draw_polygon(std::array{ecken[0], ecken[2], ecken[3]}, engine::color{hell.r, hell.g, hell.b, 1.f});
    };
    text_ = hud_->make_child<engine::label>("", "Text");
    text_->set_anchors(0.5f, 0.f, 0.5f, 0.f);
    text_->set_offsets(-320.f, 82.f, 320.f, 112.f);
    text_->set_h_align(engine::h_align::center);
    text_->set_font_size(22.f);
    text_->set_outline(5.f, engine::rgba8(0, 0, 0, 0.8f));
    text_->set_auto_translate(false);  // made of translated parts
    text_->set_mouse_filter(engine::mouse_filter::ignore);
    // Everything starts hidden. Since this also clears `aktiv`, `setzen` has to be called after
    // the node is ready.
    aus();
}

// Called by `process` the first time the button is wanted; from then on only its visibility
// changes.
void ziel::knopf_bauen() {
    knopf_ = hud_->make_child<engine::button>(KNOPF_TEXT, "Hinreisen");
    knopf_->set_anchors(0.5f, 0.f, 0.5f, 0.f);
    knopf_->set_offsets(-110.f, 118.f, 110.f, 162.f);
    knopf_->set_focus_mode(engine::focus_mode::none);
    knopf_->set_font_size(22.f);
    knopf_->pressed.connect(this, [this] { hinreisen(); });
}

void ziel::setzen(const glm::vec3& pos, const std::string& text) {
    ziel_pos = pos;
    ziel_name = text;
    aktiv = true;
    // The arrow has a sensible aim even before the first route is known.
    naechster_punkt_ = pos;
    // Drops the announcement of the former destination, which would otherwise be shown with the
    // new name.
    ansage_.clear();
    ansage_vorlage_.clear();
    // An elapsed interval makes the next uncovered `process` work out the route at once.
    takt_ = 0.f;
    if (saeule_) {
        // The column is 70 high and placed by its middle, so raising it by 35 puts its foot on the
        // destination.
        saeule_->set_global_position(pos + glm::vec3(0.f, 35.f, 0.f));
        saeule_->set_visible(true);
    }
    if (ring_) {
        // Lifted slightly so that the ring does not flicker against the ground.
        ring_->set_global_position(pos + glm::vec3(0.f, 0.05f, 0.f));
        ring_->set_visible(true);
    }
    if (hud_) hud_->show();
}

// The destination itself is kept, so `entfernung` still measures to it while the marker is off.
void ziel::aus() {
    aktiv = false;
    if (saeule_) saeule_->set_visible(false);
    if (ring_) ring_->set_visible(false);
    if (hud_) hud_->hide();
}

float ziel::entfernung(const glm::vec3& von) const { return boden(von, ziel_pos); }

spieler* ziel::heldin() const { return tree() ? tree()->first_in_group_as<spieler>(spieler::GRUPPE) : nullptr; }

bool ziel::gegner_steht() const {
    // Only members that are also a `gegner_ziel` and not dead count; the first one found settles
    // it.
    for (engine::node* n : tree()->group_members(gegner::GRUPPE))
        if (auto* g = dynamic_cast<gegner_ziel*>(n); g && !g->tot) return true;
    return false;
}

std::string ziel::text() const { return text_ ? text_->text() : std::string(); }

bool ziel::knopf_sichtbar() const { return knopf_ && knopf_->visible() && hud_sichtbar(); }

bool ziel::hud_sichtbar() const { return hud_ && hud_->visible(); }

void ziel::route_neu(const glm::vec3& von, float meter) {
    const auto r = strassen_route::route(von, ziel_pos);
    naechster_punkt_ = naechster_punkt_aus(von, r);
    ansage_.clear();
    ansage_vorlage_.clear();
    // Without a minimap or a heroine, or once she is near, the announcement stays empty and
    // `text_aus` falls back to the metres.
    if (tree()->first_in_group(MINIKARTE) && heldin() && meter > ANSAGE_NAH) {
        const auto a = strassen_route::navi_vorlage(von, r);
        const auto* sprache = tree()->service<engine::translation_service>();
        // The bare template is kept beside the filled text because `text_aus` tests it.
        // Translation comes before filling, as the lookup goes by the template and not by a text
        // with values in it.
        ansage_vorlage_ = std::string(a.vorlage);
        ansage_ = a.fuellen(sprache ? sprache->tr(a.vorlage) : std::string(a.vorlage));
    }
}

void ziel::process(double dt) {
    if (!aktiv) {
        hud_->hide();
        return;
    }
    spieler* s = heldin();
    const auto& gestartet = lauf().gestartet;
    // An unset `gestartet` does not cover the HUD; only an explicit false does, or a running
    // scene.
    const bool verdeckt = (gestartet.has_value() && !*gestartet) || (s && s->in_szene);
    hud_->set_visible(!verdeckt);
    // The ring breathes also while the HUD is away: the marker in the world stays.
    const float puls = 1.f + 0.06f * std::sin(float(engine::clock::ms_since_start()) * 0.005f);
    // Scales only in the plane, between 0.94 and 1.06, so the outer radius of 6 runs from 5.64 to
    // 6.36; one breath lasts about 1.26 s.
    ring_->set_scale({puls, 1.f, puls});
    if (verdeckt) return;
    auto* kamera = engine::camera_3d::current(*tree());
    if (!kamera) return;

    // Without a heroine the distance and the route are measured from the camera.
    const glm::vec3 von = s ? s->global_position() : kamera->global_position();
    const float meter = entfernung(von);
    takt_ -= float(dt);
    if (takt_ <= 0.f) {
        takt_ = ROUTE_TAKT;
        route_neu(von, meter);
    }
    // Computed in each frame, since the camera turns faster than the route is renewed. Close in,
    // the arrow leaves the route and points at the destination itself.
    drehung_ = pfeil_winkel(kamera->global_transform(), meter > ROUTE_NAH ? naechster_punkt_ : ziel_pos);

    const auto* sprache = tree()->service<engine::translation_service>();
    // Translated anew each frame, so a change of language shows without another `setzen`.
    const std::string name = sprache ? sprache->tr(ziel_name) : ziel_name;
    text_->set_text(text_aus(name, ansage_, ansage_vorlage_, meter));

    const bool zeigen = knopf_zeigen(s != nullptr, s && s->im_auto, meter, tree()->paused(), gegner_steht());
    if (zeigen && !knopf_) knopf_bauen();
    if (knopf_) knopf_->set_visible(zeigen);
}

void ziel::hinreisen() {
    spieler* s = heldin();
    // Tested again at the press, because she may have got into a car or gone since the button was
    // last updated.
    if (!s || s->im_auto) return;
    s->teleport(strassen_route::kampfort_strasse(ziel_pos));
    // Speed from before the jump must not carry her away from the arrival point.
    s->set_velocity(glm::vec3(0.f));
    strassenkampf_ziel::warte_mindestens(tree(), REISE_RUHE);
}

}  // namespace spiel
