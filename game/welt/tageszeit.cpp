/*
 * Runs the day clock and makes the city follow it. weiter() moves the time and the label forward
 * each frame, and on a slower beat calls anwenden(), which blends sky, fog, sun and lamp glow by
 * night share and rain, then lichter_setzen(), which hands a small pool of point lights to the
 * nearest lamps. That order matters, because the night share stored by the first is read by the
 * second. Scene nodes that are not found are skipped, so the clock also runs without them.
 */
#include "game/welt/tageszeit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/scene_tree.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/omni_light.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/label.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/gemeinsam/pause_ecke.hpp"
#include "game/gemeinsam/wetter_ziel.hpp"
#include "game/schale/grafik.hpp"
#include "game/welt/material_liste.hpp"
#include "game/welt/stadt.hpp"

namespace spiel {

namespace {

constexpr glm::vec3 LAMPEN_FARBE{1.0f, 0.75f, 0.45f};
constexpr glm::vec3 FLUT_FARBE{0.8f, 0.88f, 1.0f};

// Smooth step from 0 at a to 1 at b, flat at both ends; a and b must differ. With a = 19 and b =
// 20.5, x = 19.375 gives t = 0.25 and a result of about 0.16.
float glatt(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

float mischen(float a, float b, float t) { return a + (b - a) * t; }
glm::vec3 mischen(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }

}  // namespace

// uhr belongs to a base class, so it is set in the body. It must match the start value of genau_,
// or weiter() would take it for a change from outside.
tageszeit::tageszeit(std::string name) : engine::node(std::move(name)) { uhr = START_UHR; }

// Expects an hour from 0 to 24. The full-night test comes first and covers midnight, so the two
// ramps below need only one bound each. 18.5 gives 0, 5.75 gives 0.5 and 23 gives 1.
float tageszeit::nacht_anteil(float h) {
    if (h >= 20.5f || h < 5.f) return 1.f;
    if (h >= 19.f) return glatt(19.f, 20.5f, h);
    if (h < 6.5f) return 1.f - glatt(5.f, 6.5f, h);
    return 0.f;
}

std::string tageszeit::text(float stunde) {
    // A hair over the whole minute, so a clock summed frame by frame that lands a rounding error
    // short of 18:30 still reads 18:30.
    const int minuten = int(std::floor(double(stunde) * 60.0 + 1e-3));
    // Whole-number division cuts the minutes: 18.62 h is 1117 minutes, thus 18 and 37, shown as
    // 18:30. The % 24 matters when a time just under 24 rounds up to 24.0f, which then reads
    // 00:00.
    const int h = minuten / 60 % 24, m = minuten % 60 / 10 * 10;
    char puffer[8];
    std::snprintf(puffer, sizeof puffer, "%02d:%02d", h, m);
    return puffer;
}

std::array<tageszeit::licht_platz, tageszeit::LAMPEN_LICHTER> tageszeit::lichter_waehlen(
    const std::vector<glm::vec3>& lampen, const std::vector<glm::vec3>& flut, glm::vec3 sie, float nacht, int stufe,
    kandidaten_t& platz) {
    std::array<licht_platz, LAMPEN_LICHTER> aus{};
    // aus starts with its places switched off, so this early return means no lamp light at all.
    if (nacht <= 0.3f || stufe <= 0) return aus;
    platz.clear();
    // Street lamps first, then the floodlights; an index past the lamps is a floodlight.
    auto abstand = [&](const glm::vec3& p) {
        const glm::vec3 d = p - sie;
        return glm::dot(d, d);
    };
    for (size_t i = 0; i < lampen.size(); ++i) platz.emplace_back(abstand(lampen[i]), i);
    // With 10 lamps, index 12 stands for flut[2].
    for (size_t i = 0; i < flut.size(); ++i) platz.emplace_back(abstand(flut[i]), lampen.size() + i);
    const size_t n = std::min(platz.size(), size_t(LAMPEN_LICHTER));
    // Only the n nearest are put in order. Equal distances fall back to the lower index, so the
    // choice does not depend on how the sort treats ties.
    std::partial_sort(platz.begin(), platz.begin() + std::ptrdiff_t(n), platz.end(), [](const auto& a, const auto& b) {
        return a.first < b.first || (a.first == b.first && a.second < b.second);
    });
    for (size_t i = 0; i < n; ++i) {
        // Distances are squared, so the limit is 60 * 60 = 3600 and a lamp at exactly 60 m is out.
        // The list is sorted, so the ones after it are no nearer.
        if (platz[i].first >= LICHT_WEITE * LICHT_WEITE) break;
        licht_platz& l = aus[i];
        l.an = true;
        if (platz[i].second >= lampen.size()) {
            l.ort = flut[platz[i].second - lampen.size()] + glm::vec3(0.f, 14.5f, 0.f);
            l.farbe = FLUT_FARBE;
            l.weite = 26.f;
            l.kraft = 4.0f * nacht;
        } else {
            // The lists hold foot points; the light is raised to the lamp head. Its strength
            // follows the night share, so just above 0.3 a lamp begins at about 0.72.
            l.ort = lampen[platz[i].second] + glm::vec3(0.f, 5.6f, 0.f);
            l.farbe = LAMPEN_FARBE;
            l.weite = 11.f;
            l.kraft = 2.4f * nacht;
        }
    }
    return aus;
}

void tageszeit::ready() {
    add_to_group(GRUPPE);
    handy = grafik::handy();
    // Values set before ready() win over those of the parent. lampen and flut_orte point into the
    // parent's own vectors, so later changes there are seen without a copy.
    if (auto* s = dynamic_cast<stadt*>(parent())) {
        if (!lampen_mat) lampen_mat = s->lampen_mat;
        if (!lampen) lampen = &s->lampen;
        if (!flut_orte) flut_orte = &s->flut_orte;
        if (!materialien) materialien = s->shader_materialien;
    }
    // A fixed pool, made once and hidden. lichter_setzen() moves these lights about and overwrites
    // colour, range and energy before it shows one.
    for (auto*& l : lichter) {
        l = make_child<engine::omni_light>("Lampenlicht");
        l->set_color(LAMPEN_FARBE);
        l->set_range(14.f);
        l->set_energy(0.f);
        l->set_shadow(false);
        l->set_visible(false);
    }
    ebene_ = make_child<engine::canvas_layer>("Uhr", ANZEIGE_EBENE);
    ebene_->add_to_group(gruppe::HUD_TEXT);
    anzeige = ebene_->make_child<engine::label>("", "Anzeige");
    // Below the pause button, so neither covers the other (nor the touch Roll button).
    anzeige->set_anchors(1, 0, 1, 0);
    anzeige->set_offsets(-pause_ecke::RECHTS - 138, pause_ecke::DARUNTER, -pause_ecke::RECHTS,
                         pause_ecke::DARUNTER + 34);
    anzeige->set_h_align(engine::h_align::right);
    anzeige->set_font_size(26);
    anzeige->set_outline(2.5f, engine::rgba8(0, 0, 0, 0.85f));
    anzeige->set_auto_translate(false);
    if (auto* fonts = tree() ? tree()->service<engine::font_library>() : nullptr) anzeige->set_font(fonts->body());
    // letzte_n is still -1 here, so the first blend gets past the skip test.
    anwenden();
    // Once more at the end of the frame: it goes through only if something moved meanwhile.
    call_deferred([this] { anwenden(); });
}

// An unset start flag counts as running. At 40 s an hour a full day takes 960 s, and fmod wraps it
// at 24.
void tageszeit::weiter(double dt) {
    if (!lauf().gestartet.value_or(true)) return;
    // Summed in double: a float clock drifts by minutes over a long session.
    if (float(genau_) != uhr) genau_ = uhr;
    genau_ = std::fmod(genau_ + dt / double(SEKUNDEN_PRO_STUNDE), 24.0);
    uhr = float(genau_);
    if (anzeige) anzeige->set_text(text(uhr));
    takt -= dt;
    // takt starts at 0, so the first running frame applies at once. It is reset, not added to, so
    // a long frame causes one application and no catching up.
    if (takt <= 0.0) {
        takt = TAKT;
        anwenden();
        lichter_setzen();
    }
}

engine::world_environment* tageszeit::umwelt() const {
    auto* root = tree() ? tree()->root() : nullptr;
    return root ? dynamic_cast<engine::world_environment*>(root->find_child(knoten::UMWELT)) : nullptr;
}

engine::directional_light* tageszeit::sonne() const {
    auto* root = tree() ? tree()->root() : nullptr;
    return root ? dynamic_cast<engine::directional_light*>(root->find_child(knoten::SONNE)) : nullptr;
}

engine::directional_light* tageszeit::fuelllicht() {
    auto* root = tree() ? tree()->root() : nullptr;
    if (!root) return nullptr;
    // Made by the world set-up at the end of its first frame, so looked up until it is there.
    return dynamic_cast<engine::directional_light*>(root->find_child(knoten::FUELLLICHT, false));
}

// Uses the list handed over in ready() or set from outside, else searches the tree for the city.
// The caller gets a borrowed pointer, which may be null.
material_liste* tageszeit::registry() const {
    if (materialien) return materialien.get();
    auto* root = tree() ? tree()->root() : nullptr;
    auto* s = root ? dynamic_cast<stadt*>(root->find_child("Stadt")) : nullptr;
    return s ? s->shader_materialien.get() : nullptr;
}

void tageszeit::anwenden(bool erzwingen) {
    const float n = nacht_anteil(uhr);
    // Stored before the skip test, so the point lights get the current share even when the blend
    // is skipped.
    nacht = n;
    auto* w = tree() ? tree()->first_in_group_as<wetter_ziel>(wetter_ziel::GRUPPE) : nullptr;
    const float r = w ? w->staerke : 0.f;
    // In mid-dusk the share moves about 0.0125 per half second, so a threshold of 0.015 lets
    // roughly every second beat through and 0.05 about every fourth.
    const float s = schwelle(handy);
    // Full day, full night and dry always go through once: small steps near an end would
    // otherwise be skipped for good and leave the look a hair short of it.
    auto am_ende = [](float jetzt, float vorher) { return (jetzt == 0.f || jetzt == 1.f) && jetzt != vorher; };
    if (!erzwingen && std::abs(n - letzte_n) < s && std::abs(r - letzter_regen) < s && !am_ende(n, letzte_n) &&
        !am_ende(r, letzter_regen))
        return;
    // Updated only when a blend goes through, so steps too small on their own add up until they
    // pass the threshold.
    letzte_n = n;
    letzter_regen = r;

    const glm::vec3 grau = mischen(glm::vec3(0.32f, 0.34f, 0.37f), glm::vec3(0.05f, 0.05f, 0.07f), n);
    if (auto* env = umwelt()) {
        auto& e = env->settings();
        if (e.sky) {
            // Day and night are blended first, then the result is pulled towards grey, here by 80
            // percent in full rain.
            e.sky_top = mischen(mischen(TAG.oben, NACHT.oben, n), grau, 0.8f * r);
            e.sky_horizon = mischen(mischen(TAG.horizont, NACHT.horizont, n), grau * 1.2f, 0.7f * r);
            e.ground_horizon = mischen(mischen(TAG.boden, NACHT.boden, n), grau, 0.6f * r);
        }
        // The dry base is kept apart from the rainy density written here; only a density this
        // clock did not write (the graphics level changed it) becomes the new base.
        if (nebel_basis < 0.f || std::abs(e.fog_density - nebel_gesetzt) > 1e-6f) nebel_basis = e.fog_density;
        // With a base of 0.01 and full rain this writes 0.019. The next call recognises that value
        // as its own and keeps 0.01; otherwise the fog would thicken with each blend.
        e.fog_density = nebel_basis * (1.f + 0.9f * r);
        nebel_gesetzt = e.fog_density;
        e.fog_color = mischen(mischen(TAG.nebel, NACHT.nebel, n), grau, 0.5f * r);
        e.exposure = mischen(TAG.belichtung, NACHT.belichtung, n);
        e.glow_intensity = mischen(0.2f, 0.55f, n);
        e.ambient_color = {0.1f, 0.17f, 0.22f};
        e.ambient_sky_share = mischen(0.6f, 0.3f, n);
        e.ambient_energy = mischen(0.9f, 0.78f, n);
        e.saturation = mischen(0.74f, 0.8f, n) * (1.f - 0.12f * r);
        e.contrast = mischen(1.14f, 1.2f, n);
    }
    if (auto* so = sonne()) {
        so->set_color(mischen(TAG.sonne, NACHT.sonne, n));
        // Full rain leaves 45 percent of the sun: 1.05 by day becomes about 0.47.
        so->set_energy(mischen(TAG.sonne_kraft, NACHT.sonne_kraft, n) * (1.f - 0.55f * r));
    }
    // Searched again on each blend until found, then kept.
    if (!fuell_) fuell_ = fuelllicht();
    if (auto* f = fuell_.get()) f->set_energy(mischen(TAG.fuell, NACHT.fuell, n));
    if (lampen_mat) lampen_mat->emission_energy = mischen(TAG.lampe, NACHT.lampe, n);
    if (auto* liste = registry()) liste->setzen(material_liste::NACHT, n);
}

void tageszeit::lichter_setzen() {
    auto* sp = tree() ? tree()->first_in_group(gruppe::SPIELER) : nullptr;
    const engine::node_3d* sie = sp ? sp->as_node_3d() : nullptr;
    static const std::vector<glm::vec3> leer;
    std::array<licht_platz, LAMPEN_LICHTER> plaetze{};
    // Without a player the places stay off, and the loop below hides the lights.
    if (sie)
        plaetze = lichter_waehlen(lampen ? *lampen : leer, flut_orte ? *flut_orte : leer, sie->global_position(), nacht,
                                  grafik::stufe_laden(), kandidaten_);
    for (size_t i = 0; i < lichter.size(); ++i) {
        engine::omni_light* l = lichter[i];
        if (!l) continue;
        const licht_platz& p = plaetze[i];
        l->set_visible(p.an);
        if (!p.an) continue;
        // Place i is a rank by distance, not a fixed lamp. The same light may serve a lamp now and
        // a floodlight next, so all four values are rewritten.
        l->set_position(p.ort);
        l->set_color(p.farbe);
        l->set_range(p.weite);
        l->set_energy(p.kraft);
    }
}

}  // namespace spiel
