/*
 * Runs the rain as one strength that moves gradually towards 0 or 1, the target flipping whenever
 * a timer runs out. weiter advances it and derives particles, lens drops, sound, wetness and
 * lightning from it. What ready leaves out at a lower graphics level stays null, so the later
 * steps test before use. blitz_folge runs on across frames as a coroutine and puts back the light
 * it found.
 */
#include "game/welt/wetter.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/shader_files.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/particle_field.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/shader_rect.hpp"
#include "game/figur/figur_look.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/schale/grafik.hpp"
#include "game/schale/klang.hpp"
#include "game/welt/material_liste.hpp"
#include "game/welt/stadt.hpp"
#include "game/welt/tageszeit.hpp"

namespace spiel {

namespace {
constexpr const char* REGEN_KLANG = "regen";
}  // namespace

wetter::wetter(std::string name) : engine::node(std::move(name)) { zufall.seed(engine::global_random().next_u32()); }

// Zero up to a strength of about 0.17, then rising: 0.5 gives 0.4 and 1 gives 1.
float wetter::linsen_staerke(float s) { return std::clamp(1.2f * s - 0.2f, 0.f, 1.f); }
// The floor of 0.001 keeps the logarithm finite: strength 1 gives -10 dB, 0.1 gives -30 dB, 0
// gives -70 dB.
float wetter::lautstaerke_db(float s) { return 20.f * std::log10(std::max(s, 0.001f)) - 10.f; }
float wetter::tropfen_deckung(float s) { return std::clamp(0.38f * s, 0.1f, 1.f); }
// Surfaces stay partly wet after the rain: at strength 0 and full dampness the value is 0.55, then
// it sinks as they dry.
float wetter::regen_wert(float s, float f) { return std::max(s, 0.55f * f); }

void wetter::ready() {
    add_to_group(GRUPPE);
    wechsel = wuerfeln(60.f, 120.f);
    // The level indexes MENGE and SPRITZER below, so a stored value outside 0 to 2 must not get
    // through.
    stufe = std::clamp(grafik::stufe_laden(), 0, 2);

    tropfen = make_child<engine::particle_field>("Tropfen");
    auto& t = tropfen->settings();
    t.amount = MENGE[size_t(stufe)];
    t.lifetime = 1.1f;
    t.box_half = {16.f, 1.f, 16.f};
    t.direction = {0.08f, -1.f, 0.03f};
    t.spread_degrees = 2.f;
    t.speed_min = 17.f, t.speed_max = 21.f;
    t.gravity = {0.f, -9.8f, 0.f};
    t.quad_size = {0.025f, 0.55f};
    t.color = {0.75f, 0.8f, 0.9f};
    t.opacity = 0.35f;
    t.billboard = engine::billboard_mode::y_axis;
    tropfen->set_up();

    if (SPRITZER[size_t(stufe)] > 0) {
        spritzer = make_child<engine::particle_field>("Spritzer");
        auto& s = spritzer->settings();
        s.amount = SPRITZER[size_t(stufe)];
        s.lifetime = 0.25f;
        s.box_half = {9.f, 0.02f, 9.f};
        s.direction = {0.f, 1.f, 0.f};
        s.spread_degrees = 35.f;
        s.speed_min = 0.6f, s.speed_max = 1.4f;
        s.gravity = {0.f, -6.f, 0.f};
        s.scale_min = 0.5f, s.scale_max = 1.f;
        s.quad_size = {0.05f, 0.05f};
        s.color = {0.8f, 0.85f, 0.95f};
        s.opacity = 0.4f;
        s.billboard = engine::billboard_mode::full;
        spritzer->set_up();
    }

    if (stufe >= 1) {
        linse_ebene = make_child<engine::canvas_layer>("Regenlinse", LINSEN_EBENE);
        linse = linse_ebene->make_child<engine::shader_rect>(
            std::make_shared<engine::ui_shader>(engine::shader_files::get("regenlinse.glsl")), "Linse");
        linse->set_anchors_preset(engine::anchor_preset::full_rect);
        linse->set_mouse_filter(engine::mouse_filter::ignore);
        linse->set_visible(false);
    }

    ton = make_child<engine::audio_player>("Regen");
    ton->set_bus(klang::BUS);
    ton->set_volume_db(-60.f);
    // The sound may not be in the store yet; ton_fuehren looks again on later frames.
    if (auto it = klang::speicher.find(REGEN_KLANG); it != klang::speicher.end()) ton->set_buffer(it->second);

    // A registry assigned beforehand wins; otherwise the parent's is taken if the parent is the
    // city. Without either, the material updates are skipped.
    if (!materialien)
        if (auto* s = dynamic_cast<stadt*>(parent())) materialien = s->shader_materialien;
}

void wetter::process(double dt) {
    // An unset start flag counts as started, so the weather also runs where nobody sets it.
    if (!lauf().gestartet.value_or(true)) return;
    weiter(dt);
}

// The order matters: strength first, then dampness, then the effects, which all read this frame's
// values.
void wetter::weiter(double dt) {
    wechsel -= dt;
    if (wechsel <= 0.0) {
        if (ziel < 0.5f) {
            ziel = 1.f;
            wechsel = wuerfeln(120.f, 240.f);
        } else {
            ziel = 0.f;
            wechsel = wuerfeln(90.f, 180.f);
        }
    }
    const float schritt = float(dt) / WANDEL_SEKUNDEN;
    // min and max stop the step exactly at the target, so a long frame cannot overshoot it.
    staerke = staerke < ziel ? std::min(ziel, staerke + schritt) : std::max(ziel, staerke - schritt);
    // Dampness follows rising rain at once but falls at its own drying rate, never below the
    // current strength.
    feucht = std::max(feucht - float(dt) / TROCKNEN_SEKUNDEN, staerke);

    kamera_folgen();
    if (tropfen) tropfen->set_emitting(staerke > TROPFEN_AB);
    if (spritzer) spritzer->set_emitting(staerke > SPRITZER_AB);
    if (linse) {
        const float l = linsen_staerke(staerke);
        linse->shader()->params[0].x = l;
        linse->shader()->time = float(tree() ? tree()->real_time() : 0.0);
        linse->set_visible(l > 0.01f);
    }
    // Wetness is passed on to the figures only after a noticeable change, not each frame. The
    // comparison is with the last value sent, so slow changes still add up.
    if (std::abs(staerke - nass_letzt) > NASS_SCHRITT) {
        nass_letzt = staerke;
        figur_look::nass_setzen(staerke);
    }
    if (tropfen) tropfen->set_opacity(tropfen_deckung(staerke));
    ton_fuehren();

    // The wait also runs down in dry weather, so the first flash can come as soon as the rain
    // passes BLITZ_AB.
    blitz_warte -= dt;
    if (staerke > BLITZ_AB && blitz_warte <= 0.0) {
        // At least 18 s lie between starts, while a sequence takes little more than 2 s. An
        // overlapping one could store the flash's light as the normal light.
        blitz_warte = wuerfeln(18.f, 45.f);
        ++blitze;
        start(blitz_folge());
    }

    takt -= dt;
    if (takt <= 0.0) {
        takt = REGISTRY_TAKT;
        if (materialien) materialien->setzen(material_liste::REGEN, regen_wert(staerke, feucht));
    }
}

// For a camera at (0, 2, 0) looking along -z, the drops start at (0, 11, -6) and the splashes at
// (0, 0.05, -6). The splashes use the flattened view direction to stay on the ground; looking
// straight down leaves it zero, which avoids a division by zero.
wetter::orte_t wetter::orte(const glm::vec3& kamera, const glm::vec3& blick) {
    glm::vec3 flach(blick.x, 0.f, blick.z);
    const float l = glm::length(flach);
    flach = l > 1e-4f ? flach / l : glm::vec3(0.f);
    return {kamera + glm::vec3(0.f, 9.f, 0.f) + blick * 6.f, glm::vec3(kamera.x, 0.05f, kamera.z) + flach * 6.f};
}

void wetter::kamera_folgen() {
    auto* kamera = tree() ? engine::camera_3d::current(*tree()) : nullptr;
    if (!kamera) return;
    // The camera looks along its negative z axis, hence the sign.
    const orte_t o = orte(kamera->global_position(), -kamera->global_basis_z());
    if (tropfen) tropfen->set_position(o.tropfen);
    if (spritzer) spritzer->set_position(o.spritzer);
}

void wetter::ton_fuehren() {
    if (!ton) return;
    if (!ton->buffer())
        if (auto it = klang::speicher.find(REGEN_KLANG); it != klang::speicher.end()) ton->set_buffer(it->second);
    if (!ton->buffer()) return;
    const bool spielt = ton->is_playing();
    // Play and stop are called only when the state changes; calling play on each frame could
    // restart the sound.
    if (staerke > TON_AB && !spielt)
        ton->play();
    else if (staerke <= TON_AB && spielt)
        ton->stop();
    ton->set_volume_db(lautstaerke_db(staerke));
}

engine::task wetter::blitz_folge() {
    engine::node* root = tree() ? tree()->root() : nullptr;
    auto* so = root ? dynamic_cast<engine::directional_light*>(root->find_child(knoten::SONNE, false)) : nullptr;
    if (!so) co_return;
    // The sequence spans several frames in which these nodes may be freed, so it holds references
    // and asks them anew at each step.
    engine::ref<engine::directional_light> sonne(so);
    engine::ref<engine::world_environment> umwelt(
        dynamic_cast<engine::world_environment*>(root->find_child(knoten::UMWELT)));
    // Read before the first flash, since these are the values each flash returns to.
    const float kraft = so->energy();
    const glm::vec3 farbe = so->color();
    const float belichtung = umwelt ? umwelt->settings().exposure : 1.f;
    auto blitz = [&](bool an) {
        if (auto* s = sonne.get()) {
            s->set_energy(an ? 4.f : kraft);
            s->set_color(an ? glm::vec3(0.8f, 0.85f, 1.f) : farbe);
        }
        if (auto* u = umwelt.get()) u->settings().exposure = an ? belichtung * 1.8f : belichtung;
        if (materialien) materialien->setzen(material_liste::BLITZ, an ? 1.f : 0.f);
    };
    for (int i = 0; i < 2; ++i) {
        blitz(true);
        co_await engine::wait(0.07, engine::clocks::real);
        blitz(false);
        co_await engine::wait(0.09, engine::clocks::real);
    }
    // The restore just put back the light of before the flash; a day-clock blend made in
    // between would stay undone until night or rain moved again.
    if (auto* uhr = tree() ? tree()->first_in_group_as<tageszeit>(tageszeit::GRUPPE) : nullptr) uhr->anwenden(true);
    // Thunder follows the flash after a random pause, as sound trails light. The sound node is
    // looked up after the wait, so no pointer to it is held meanwhile.
    co_await engine::wait(wuerfeln(0.8f, 2.f), engine::clocks::real);
    if (auto* k = tree() ? tree()->root()->get_node_as<klang>(knoten::KLANG) : nullptr) k->spiele("schwer", 2.f, 0.35f);
}

}  // namespace spiel
