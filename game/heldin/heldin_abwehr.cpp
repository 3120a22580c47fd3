// Her defence and close-in moves: the held block with its parry window, the counter on a block
// press, the blocked-hit popup, and the grab of a held punch press with the hold and the throw.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/animation_player.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/task.hpp"
#include "engine/core/tween.hpp"
#include "engine/input/input_server.hpp"
#include "engine/platform/clock.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/translation_service.hpp"
#include "game/gegner/abwehr.hpp"
#include "game/gegner/gegner.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/gemeinsam/winkel.hpp"
#include "game/heldin/heldin_abwehr.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/gegner_ziel.hpp"

namespace spiel {

namespace {
constexpr glm::vec3 OBEN{0.f, 1.f, 0.f};
constexpr int POPUP_EBENE = 9;
constexpr engine::color GOLD{1.f, 0.82f, 0.2f, 1.f};
constexpr engine::color HELLBLAU{0.6f, 0.85f, 1.f, 1.f};
constexpr engine::color SCHWARZ{0.f, 0.f, 0.f, 1.f};

// A label centred a little above the middle of the screen.
engine::label* ueber_der_mitte(engine::canvas_layer* ebene, const std::string& text, float groesse,
                               const engine::color& farbe, float umriss) {
    auto* l = ebene->make_child<engine::label>(text, knoten::TEXT);
    // The anchors span the full width at half height; the offsets then put the text box from 150
    // to 70 units above the middle.
    l->set_anchors(0.f, 0.5f, 1.f, 0.5f);
    l->set_offsets(0.f, -150.f, 0.f, -70.f);
    l->set_h_align(engine::h_align::center);
    l->set_v_align(engine::v_align::center);
    l->set_font_size(groesse);
    l->set_color(farbe);
    l->set_outline(umriss, SCHWARZ);
    return l;
}

// The counter popup: holds 0.5 s, fades over 0.4 s, then its layer goes.
engine::task konter_popup(engine::canvas_layer& ebene, engine::label& l) {
    // Timed on the real clock, so the popup's 0.9 s do not depend on the game's speed.
    co_await engine::wait(0.5, engine::clocks::real);
    auto& tw = l.tween_modulate({1.f, 1.f, 1.f, 0.f}, 0.4);
    tw.set_clock(engine::clocks::real);
    co_await tw.finished();
    ebene.queue_free();
}

// The block popup: holds 0.35 s, then fades over 0.3 s; a newer blocked hit takes over.
engine::task block_popup(heldin_abwehr& s, int nr, engine::label& l) {
    co_await engine::wait(0.35, engine::clocks::real);
    const int64_t ab = engine::clock::ms_since_start();
    // Blocked hits share one label. A newer hit raises block_nr, so the older task stops here
    // instead of fading the text that was just shown again.
    while (s.block_nr() == nr) {
        // Goes from 0 to 1 in 300 ms: after 150 ms t is 0.5 and the label is half transparent.
        const float t = static_cast<float>(engine::clock::ms_since_start() - ab) / 300.f;
        l.set_modulate({1.f, 1.f, 1.f, std::clamp(1.f - t, 0.f, 1.f)});
        if (t >= 1.f) break;
        co_await engine::next_frame();
    }
}

// Flat unit vector of d. Below a length of 1e-4 it returns `sonst`, which avoids a division by
// zero when two bodies share a spot.
glm::vec3 flach_einheit(const glm::vec3& d, const glm::vec3& sonst) {
    glm::vec3 f = winkel::flach(d);
    float l = glm::length(f);
    return l > 1e-4f ? f / l : sonst;
}
}  // namespace

// ------------------------------------------------------------------ block

void heldin_abwehr::block_takt(float schritt) {
    // Runs once per step. Holding the button starts the block at the first free step, so a press
    // made while she is busy still takes effect later.
    auto* in = s_.eingabe_server();
    const bool gehalten = in && in->is_action_pressed("blocken");
    if (!gehalten || s_.beschaeftigt > 0.f) {
        // Broken by busy time, it begins anew (with a new parry window) once she is free.
        s_.blockt = false;
        return;
    }
    if (!s_.blockt) {
        s_.blockt = true;
        // Counts from the start of this block, not from the button press; it must restart at 0 or
        // a new block would inherit the age of the last one.
        s_.block_zeit = 0.f;
        s_.zum_gegner_drehen(s_.naechster_gegner(false), false);
        s_.spielen("block", 0.1);
    }
    s_.block_zeit += schritt;
    // The guard pose: the clip is held at 45 % of its length.
    if (s_.spielt("block")) {
        // A clip of 1.2 s is held at 0.54 s: whenever playback runs past that point it is set back
        // to it.
        const double halt = 0.45 * s_.anim->current_animation_length();
        if (s_.anim->current_animation_position() > halt) s_.anim->seek(halt, true);
    }
}

// ------------------------------------------------------------------ counter and parry

bool heldin_abwehr::kontern() {
    // A false return leaves her state and the enemy's untouched, so the caller can treat the press
    // as an ordinary block.
    if (s_.tot || s_.im_auto || s_.rollt > 0.f || s_.finisher_laeuft || s_.gepackt.get() || !s_.tree()) return false;
    gegner* g = abwehr::konter_ziel(*s_.tree(), s_.global_position());
    if (!g) return false;

    g->konterbar = false;
    g->greift_an = false;  // its blow is cancelled
    const glm::vec3 d = flach_einheit(g->global_position() - s_.global_position(), s_.blickrichtung());
    if (s_.figur) s_.figur->set_yaw(std::atan2(d.x, d.z));
    // Drops the queued punch and ends the combo; from -1 the next punch begins at step 0.
    s_.vorgemerkt = false;
    s_.kombo_stufe = -1;
    s_.spielen("haken", 0.05, true);
    s_.beschaeftigt = 0.35f;

    // The damage may remove the enemy, so the reference and its position are taken first. After
    // the blow the enemy is reached through the reference, with the saved position as fallback for
    // the sparks.
    engine::ref<gegner> r(g);
    const glm::vec3 ort = g->global_position();
    g->nehme_schaden(25.f * s_.konter_faktor, d, 5.f, true);
    if (auto* x = r.get()) x->umwerfen(d);

    // Set after the counter's own damage. While it is above 0, combo blows deal double damage.
    s_.konter_bonus = 2.0f;
    s_.ulti_laden(22.f);
    s_.funken((r.get() ? r->global_position() : ort) + OBEN * 1.3f, true);
    s_.wackeln = 0.3f;
    s_.vibrieren(80);
    s_.zeige_konter();
    s_.trefferstopp(0.18f, nullptr);
    s_.schonfrist = 0.4f;
    return true;
}

void heldin_abwehr::parieren(engine::node* angreifer, const glm::vec3& richtung) {
    auto* n = angreifer ? angreifer->as_node_3d() : nullptr;
    // Picks the direction to push the attacker: against the incoming blow, or from her to the
    // attacker if `richtung` has no flat part, or her own facing if that fails too.
    const glm::vec3 weg =
        flach_einheit(-richtung, n ? flach_einheit(n->global_position() - s_.global_position(), s_.blickrichtung())
                                   : s_.blickrichtung());
    // A null attacker, or one that is not a gegner_ziel, fails this cast: it takes no damage, but
    // she still gets the bonus, the popup and the hit stop.
    if (auto* z = dynamic_cast<gegner_ziel*>(angreifer)) {
        engine::ref<engine::node> r(angreifer);
        const glm::vec3 ort = n->global_position();
        z->nehme_schaden(12.f * s_.konter_faktor, weg, 5.f, true);
        if (auto* g = dynamic_cast<gegner*>(r.get())) g->umwerfen(weg);
        s_.funken((r.get() ? n->global_position() : ort) + OBEN * 1.3f, true);
    }
    s_.konter_bonus = 2.0f;
    s_.ulti_laden(22.f);
    s_.wackeln = 0.3f;
    s_.vibrieren(80);
    s_.zeige_konter();
    s_.trefferstopp(0.18f, nullptr);
}

void heldin_abwehr::zeige_konter() {
    // Sent before the tree check, so the task counts even when no popup can be shown.
    s_.aufgabe_melden.emit("konter", 1);
    if (!s_.tree()) return;
    // Under the scene root, so the popup outlives nothing of hers; each counter has its own.
    auto* ebene = s_.tree()->root()->make_child<engine::canvas_layer>("KonterAnzeige", POPUP_EBENE);
    auto* l = ueber_der_mitte(ebene, "KONTER!", 64.f, GOLD, 8.f);
    // The layer runs the task that finally frees it, so nothing else has to keep track of the
    // popup.
    ebene->start(konter_popup(*ebene, *l));
}

void heldin_abwehr::block_anzeige() {
    // Built once as her child and reused for later blocked hits; the label is then found again by
    // its name.
    if (!block_ebene_) {
        block_ebene_ = s_.make_child<engine::canvas_layer>("BlockAnzeige", POPUP_EBENE);
        // The label is composed here, so it translates its word itself when it is made.
        auto* lang = s_.tree() ? s_.tree()->service<engine::translation_service>() : nullptr;
        const std::string wort = lang ? lang->tr("GEBLOCKT") : std::string("GEBLOCKT");
        auto* l = ueber_der_mitte(block_ebene_, "\xF0\x9F\x9B\xA1 " + wort, 40.f, HELLBLAU, 6.f);
        l->set_auto_translate(false);
    }
    auto* l = dynamic_cast<engine::label*>(block_ebene_->find_child(knoten::TEXT, false));
    if (!l) return;
    // The last popup may have left the label fully faded.
    l->set_modulate({1.f, 1.f, 1.f, 1.f});
    // The number is raised before the task is made, so the new task matches block_nr while older
    // ones no longer do.
    block_ebene_->start(block_popup(*this, ++block_nr_, *l));
}

// ------------------------------------------------------------------ grab, hold and throw

void heldin_abwehr::griff_takt(float schritt) {
    // An id of 0 means nothing is held. An enemy freed while held still has its id but resolves to
    // null, so it passes this branch and is let go further down.
    if (s_.gepackt.id() == 0) {
        auto* in = s_.eingabe_server();
        // halt_ms is the time of the punch press, 0 when none is pending. The hold must exceed 600
        // ms: at 600 nothing happens yet, at 601 the grab is tried.
        if (s_.halt_ms == 0 || !in || !in->is_action_pressed("schlagen") ||
            engine::clock::ms_since_start() - s_.halt_ms <= 600)
            return;
        s_.halt_ms = 0;  // one held press tries once
        if (!abwehr::darf_packen(s_.beschaeftigt, s_.blockt, s_.tot, s_.rollt > 0.f) || !s_.tree()) return;
        auto* g = dynamic_cast<gegner*>(s_.naechster_gegner(false));
        if (!g || !abwehr::packbar(*g, s_.global_position())) return;

        s_.gepackt = g;
        g->greift_an = false;
        // A long busy time covers the hold; gepackt_lassen and werfen set it back to 0.
        g->beschaeftigt = 9.0f;
        g->angriff_pause = std::max(g->angriff_pause, 2.0f);
        const glm::vec3 d = flach_einheit(g->global_position() - s_.global_position(), s_.blickrichtung());
        if (s_.figur) s_.figur->set_yaw(std::atan2(d.x, d.z));
        s_.spielen("block", 0.1);  // the holding pose
        if (g->anim && g->anim->has_animation(g->bewegung("hit"))) {
            g->anim->play(g->bewegung("hit"), 0.05);
            // Slows the hit clip for as long as the enemy is held. Both ways out of the hold must
            // restore the speed to 1, or later clips would run slowly too.
            g->anim->set_speed_scale(0.4);
        }
        g->warnzeichen("Gepackt!", {1.f, 0.85f, 0.3f}, 0.8f);
        s_.beschaeftigt = 0.3f;
        s_.vibrieren(50);
        return;
    }

    gegner* g = s_.gepackt.get();
    // The hold ends when the enemy is gone, dead or on the ground, or when she dies.
    if (!g || g->is_queued_for_deletion() || g->tot || g->am_boden || s_.tot) {
        s_.gepackt_lassen();
        return;
    }
    g->set_global_position(abwehr::halten(g->global_position(), s_.global_position(), s_.blickrichtung()));
    // Half a turn added to her yaw makes the two face each other.
    if (s_.figur && g->figur) g->figur->set_yaw(s_.figur->yaw() + std::numbers::pi_v<float>);
    // Topped up each step, so she does not become free for a punch or trick during the hold; max
    // keeps a longer busy time that is already running.
    s_.beschaeftigt = std::max(s_.beschaeftigt, 0.1f);
    const glm::vec2 e = s_.eingabe();
    // Stick input of 0.3 or less is ignored, so slight drift does not turn her.
    if (glm::length(e) > 0.3f && s_.figur) {
        const glm::vec3 z = s_.kamera_relativ(e);
        s_.figur->set_yaw(winkel::annaehern(s_.figur->yaw(), std::atan2(z.x, z.z), 8.f * schritt));
    }
}

// Ends a hold without a throw and undoes what griff_takt set on the enemy.
void heldin_abwehr::gepackt_lassen() {
    if (auto* g = s_.gepackt.get()) {
        if (g->anim) g->anim->set_speed_scale(1.0);
        g->beschaeftigt = 0.f;
    }
    // Reset even when the enemy no longer exists, because griff_takt and werfen judge by the id,
    // which would otherwise stay set.
    s_.gepackt.reset();
}

// Returns true when there was a hold, even if the enemy has vanished by now. schlag_eingabe then
// takes the press as used and starts no punch.
bool heldin_abwehr::werfen() {
    if (s_.gepackt.id() == 0) return false;
    gegner* g = s_.gepackt.get();
    if (!g) {
        s_.gepackt_lassen();
        return true;
    }
    const glm::vec3 vorn = s_.blickrichtung();
    s_.spielen("tritt", 0.05, true);
    s_.beschaeftigt = 0.5f;
    if (g->anim) g->anim->set_speed_scale(1.0);
    g->beschaeftigt = 0.f;

    engine::ref<gegner> r(g);
    glm::vec3 ort = g->global_position();
    // The damage carries no push of its own; the fall right after it throws the body, and a dead
    // enemy is left out of that.
    g->nehme_schaden(22.f * s_.schaden_faktor, vorn, 0.f, true);
    if (auto* x = r.get(); x && !x->tot) x->hinfallen(vorn, 12.f);
    if (auto* x = r.get()) ort = x->global_position();

    // The thrown body knocks down whoever stands in the narrow cone ahead.
    if (s_.tree()) {
        // The cone is copied into references before any blow lands, since damage to one enemy may
        // remove another and leave a raw pointer dangling.
        std::vector<engine::ref<gegner>> kegel;
        for (gegner* o : abwehr::wurf_kegel(*s_.tree(), s_.global_position(), vorn, g)) kegel.emplace_back(o);
        for (auto& k : kegel) {
            auto* o = k.get();
            if (!o || o->tot) continue;
            o->nehme_schaden(12.f * s_.schaden_faktor, vorn, 0.f, true);
            if (auto* x = k.get(); x && !x->tot) x->hinfallen(vorn);
        }
    }

    s_.funken(ort + OBEN * 1.0f, true);
    s_.wackeln = 0.35f;
    s_.kamera_stoss(vorn, 0.2f);
    s_.vibrieren(90);
    s_.klang.emit("schwer", -2.f, 0.85f);
    s_.extras_gross.emit("WURF!");
    // A plain reset is enough here, because speed and busy time were restored above.
    s_.gepackt.reset();
    return true;
}

}  // namespace spiel
