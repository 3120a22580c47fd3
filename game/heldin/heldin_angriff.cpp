// Her offence: the three-step combo with its queue, the techniques that replace the third step,
// the trick, the turn and lunge toward a target, and the hit test with the feel of each blow.
#include <algorithm>
#include <cmath>

#include "engine/anim/animation_player.hpp"
#include "engine/core/pcg32.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/task.hpp"
#include "engine/core/tween.hpp"
#include "engine/input/mapped_event.hpp"
#include "engine/platform/clock.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/gemeinsam/winkel.hpp"
#include "game/heldin/heldin_angriff.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/gegner_ziel.hpp"
#include "game/kampf/kombo.hpp"
#include "game/kampf/techniken.hpp"
#include "game/spielstand/karriere.hpp"

namespace spiel {

namespace {
constexpr glm::vec3 OBEN{0.f, 1.f, 0.f};

gegner_ziel* ziel_von(engine::node* n) { return dynamic_cast<gegner_ziel*>(n); }

// The flat unit direction from `von` to `zu`; `sonst` when they stand on the same spot.
glm::vec3 flach_richtung(const glm::vec3& von, const glm::vec3& zu, const glm::vec3& sonst, float* l = nullptr) {
    // Height is dropped. The distance goes to `l` even when the fallback direction is returned, so
    // callers can still test the range.
    glm::vec3 d = winkel::flach(zu - von);
    float n = glm::length(d);
    if (l) *l = n;
    return n > 1e-4f ? d / n : sonst;
}
}  // namespace

// The common test for a valid target: it must be a gegner_ziel, alive and standing. A null node
// gives false.
bool heldin_angriff::trifft(const engine::node* g) {
    auto* z = dynamic_cast<const gegner_ziel*>(g);
    return z && !z->tot && spieler::gegner_steht(g);
}

// ------------------------------------------------------------------ input

// The combo window runs down; a queued step or a buffered roll or trick goes once she is free.
void heldin_angriff::takt(float schritt) {
    s_.kombo_fenster -= schritt;
    if (s_.kombo_fenster <= 0.f) s_.kombo_stufe = -1;
    // The flag is cleared before the punch, so one queued press gives one punch.
    if (s_.vorgemerkt && s_.beschaeftigt <= 0.f) {
        s_.vorgemerkt = false;
        s_.schlag();
    }
    if (s_.puffer_aktion.empty()) return;
    // A buffered roll or trick lapses after 300 ms, so an old press does not fire long after the
    // player made it.
    if (engine::clock::ms_since_start() - s_.puffer_ms > 300) {
        s_.puffer_aktion.clear();
    } else if (s_.beschaeftigt <= 0.f) {
        // Taken out and cleared before the call, so an action that buffers itself again is not
        // wiped afterwards.
        std::string a = std::move(s_.puffer_aktion);
        s_.puffer_aktion.clear();
        if (a == "rollen")
            s_.rollen();
        else if (a == "trick")
            s_.trick();
    }
}

void heldin_angriff::schlag_eingabe(engine::input_event& e) {
    // The release ends the hold that griff_takt measures and throws an enemy already in her grip.
    if (engine::is_action_released(e, "schlagen")) {
        s_.halt_ms = 0;
        s_.werfen();
        return;
    }
    s_.halt_ms = engine::clock::ms_since_start();
    // With an enemy in hand, a press throws as well and does not also punch.
    if (s_.werfen()) return;
    // Steps 0 and 1 can queue one follow-up; takt plays it as soon as she is free.
    if (s_.beschaeftigt > 0.f && (s_.kombo_stufe == 0 || s_.kombo_stufe == 1))
        s_.vorgemerkt = true;
    else
        s_.schlag();  // a press while busy at the final step or in a technique is dropped here
}

// ------------------------------------------------------------------ combo

namespace {
engine::task kombo_kontakt(spieler& s, int stufe, engine::ref<engine::node_3d> ziel, float warten) {
    // The blow lands after the wind-up, by when she may have died or the target may be gone, so
    // both are checked again.
    co_await engine::wait(warten, engine::clocks::real_scaled);
    if (s.tot) co_return;
    if (auto* g = ziel.get(); g && spieler::trifft(g)) {
        float l = 0.f;
        glm::vec3 d = flach_richtung(s.global_position(), g->global_position(), s.blickrichtung(), &l);
        // Corrects for a target that moved during the wind-up. At 2.0 she steps 0.7 to stand 1.3
        // away; at 2.8 the step is capped at 0.9 and leaves 1.9. From 3.0 on she neither turns nor
        // steps.
        if (l < 3.0f) {
            if (s.figur) s.figur->set_yaw(std::atan2(d.x, d.z));
            if (l > 1.5f) s.set_global_position(s.global_position() + d * std::min(l - 1.3f, 0.9f));
        }
    }
    const auto& k = kombo::KOMBO[static_cast<size_t>(stufe)];
    const float bonus = s.konter_bonus > 0.f ? 2.f : 1.f;
    // The hit test covers the enemies in front of her, not just the chosen target; step 2 counts
    // as the final blow.
    s.treffer_pruefen(k.schaden * s.schaden_faktor * s.waffe_faktor * bonus, k.stoss, stufe == 2, stufe);
}
}  // namespace

void heldin_angriff::schlag() {
    if (s_.beschaeftigt > 0.f || s_.blockt || s_.tot || !s_.tree()) return;

    // A staggering enemy close by gets the finisher instead.
    engine::node_3d* taumler = nullptr;
    // Shrinks to the distance of the nearest match so far, so the closest staggering enemy within
    // 2.6 wins.
    float nah = 2.6f;
    for (engine::node* n : s_.tree()->group_members(gruppe::GEGNER)) {
        auto* z = ziel_von(n);
        if (!z || !z->taumelt || !trifft(n)) continue;
        float l = glm::length(winkel::flach(n->as_node_3d()->global_position() - s_.global_position()));
        if (l < nah) {
            nah = l;
            taumler = n->as_node_3d();
        }
    }
    if (taumler) {
        finisher(taumler);
        return;
    }

    // Runs 0, 1, 2 and back to 0; from the idle value -1 it starts at 0.
    s_.kombo_stufe = (s_.kombo_stufe + 1) % 3;
    if (s_.kombo_stufe == 2) {
        // The career level may be read before the career node exists.
        const int stufe = karriere::stufe();
        // Collects the techniques that the career level allows and whose animation library is
        // loaded; one without its clip could not be played.
        std::vector<std::string_view> frei;
        for (const auto& t : TECHNIKEN)
            if (stufe >= t.stufe && s_.anim && s_.anim->get_library(std::string(t.bibliothek)))
                frei.push_back(t.bibliothek);
        // A negative choice means no technique is free, and the plain third step follows. The
        // counter rises either way.
        const int wahl = kombo::technik_wahl(s_.technik_nr, static_cast<int>(frei.size()));
        ++s_.technik_nr;
        if (wahl >= 0) {
            // A technique closes the combo, so the next punch starts again at step 0.
            s_.kombo_stufe = -1;
            technik(frei[static_cast<size_t>(wahl)]);
            return;
        }
    }

    const int stufe = s_.kombo_stufe;
    const auto& k = kombo::KOMBO[static_cast<size_t>(stufe)];
    engine::node_3d* ziel = s_.naechster_gegner(true);
    zum_gegner_drehen(ziel, true);

    const float l = s_.clip_laenge(k.bibliothek);
    const auto z = kombo::zeiten(stufe, l);
    if (s_.anim && l > 0.f) {
        s_.anim->play(s_.bewegung(k.bibliothek), 0.08, kombo::TEMPO);
        s_.anim->seek(z.start, true);
    }
    // kombo_beschaeftigt keeps the length this step began with, while beschaeftigt is the value
    // that gates new actions.
    s_.beschaeftigt = s_.kombo_beschaeftigt = z.beschaeftigt;
    s_.kombo_fenster = z.fenster;
    // Stored as a point in time in milliseconds: 0.35 s from now becomes the current time plus
    // 350.
    s_.abbrechbar_ms = engine::clock::ms_since_start() + static_cast<int64_t>(std::lround(z.abbrechbar * 1000.f));
    // Without a target there is no lunge, so a small push carries the punch forward.
    if (!ziel) s_.stoss = s_.blickrichtung() * 2.2f;
    s_.start(kombo_kontakt(s_, stufe, engine::ref<engine::node_3d>(ziel), z.warten));
}

void heldin_angriff::treffer_pruefen(float schaden, float stoss_kraft, bool final, int stufe) {
    if (!s_.tree()) return;
    const float reichweite = (final ? 2.2f : 1.8f) + s_.waffe_reichweite;
    // Compared with the cosine of the angle to her facing: 0.3 reaches about 72 degrees to either
    // side, -0.2 about 101, so a wide weapon also hits slightly behind her.
    const float bogen = s_.waffe_breit ? -0.2f : 0.3f;
    const glm::vec3 vorn = s_.blickrichtung();
    const glm::vec3 hier = s_.global_position();

    struct getroffen {
        engine::ref<engine::node_3d> g;
        glm::vec3 d;
    };
    // Damage first, effects second: the blow reaches the whole group before sparks, sounds and hit
    // stops begin. Targets are kept as references, since one may vanish in between.
    std::vector<getroffen> treffer;
    for (engine::node* n : s_.tree()->group_members(gruppe::GEGNER)) {
        if (!trifft(n)) continue;
        float l = 0.f;
        glm::vec3 d = flach_richtung(hier, n->as_node_3d()->global_position(), vorn, &l);
        if (l > reichweite || glm::dot(d, vorn) <= bogen) continue;
        // False means the blow did not land; such an enemy gets no sparks and charges nothing.
        if (ziel_von(n)->nehme_schaden(schaden, d, stoss_kraft * s_.waffe_stoss, false))
            treffer.push_back({engine::ref<engine::node_3d>(n->as_node_3d()), d});
        else
            s_.wackeln = 0.06f;  // blocked or dodged: only a small shake
    }

    for (auto& t : treffer) {
        auto* g = t.g.get();
        if (!g) continue;
        auto* z = ziel_von(g);
        // At 1.3 above the enemy's origin and 0.3 back toward her, so the sparks sit on the side
        // she struck.
        s_.funken(g->global_position() + OBEN * 1.3f - t.d * 0.3f, final);
        s_.vibrieren(z->tot ? 90 : final ? 35 : 20);
        s_.extras_treffer.emit(g, final);
        s_.wackeln = final ? 0.3f : 0.14f;
        s_.kamera_stoss(t.d, final ? 0.22f : 0.1f);
        treffer_klang(final || s_.waffe_faktor > 1.f);
        s_.ulti_laden(final ? 9.f : 5.f);
        z->aufblitzen_weiss();
        z->treffer_biegen(t.d, stufe);
        s_.vibrieren(final ? 60 : 30);
        // Listeners and reactions above may have removed the enemy, so the reference is asked
        // again before z is read.
        if (!t.g.get()) continue;
        if (z->tot) {
            // Replaces the weaker shake set above; a kill gets slow motion in place of the hit
            // stop.
            s_.wackeln = 0.45f;
            s_.vibrieren(150);
            s_.fov_stoss();
            s_.zeitlupe(0.6f);
        } else {
            s_.trefferstopp(final ? 0.11f : 0.06f, g);
            // The final blow knocks a survivor down about half the time.
            if (final && engine::global_random().randf() < 0.5f) z->hinfallen(t.d, std::nullopt);
        }
    }
}

void heldin_angriff::treffer_klang(bool schwer) {
    s_.klang.emit("koerper", schwer ? -7.f : -10.f, 0.9f);
    const std::string& waffe = s_.extras_waffe;
    // The weapon adds its sound on top of the body sound; bare hands give the body sound alone.
    if (!waffe.empty()) s_.klang.emit(waffe == "schlaeger" ? "holz" : "metall", -5.f, 1.f);
}

// ------------------------------------------------------------------ techniques

namespace {
// Takes the name as its own string, because the task runs on after the caller's string_view may
// have ended.
engine::task technik_folge(spieler& s, std::string bib, float schaden, float warten) {
    co_await engine::wait(warten, engine::clocks::real_scaled);
    if (s.tot || !s.tree()) co_return;
    const glm::vec3 vorn = s.blickrichtung();
    for (engine::node* n : s.tree()->group_members(gruppe::GEGNER)) {
        if (!spieler::trifft(n)) continue;
        auto* g = n->as_node_3d();
        float l = 0.f;
        glm::vec3 d = flach_richtung(s.global_position(), g->global_position(), vorn, &l);
        // The reach is 2.5, and a dot product above 0 limits the blow to the half in front of her.
        if (l > 2.5f || glm::dot(d, vorn) <= 0.f) continue;
        auto* z = dynamic_cast<gegner_ziel*>(n);
        engine::ref<engine::node_3d> r(g);
        // A refused blow, or an enemy removed by it, ends the work on this one; z and g must not
        // be used after that.
        if (!z->nehme_schaden(schaden * s.schaden_faktor, d, 10.f, true) || !r.get()) continue;
        if (bib == "aufwaerts" && !z->tot) z->hinfallen(d, 10.f);
        if (!r.get()) continue;
        s.funken(g->global_position() + OBEN * 1.5f, true);
        s.wackeln = 0.4f;
        s.kamera_stoss(vorn, 0.25f);
        s.trefferstopp(0.14f, nullptr);
        s.ulti_laden(9.f);
    }
}
}  // namespace

void heldin_angriff::technik(std::string_view bib) {
    // Stands in when the name is not found in TECHNIKEN.
    float schaden = 40.f;
    for (const auto& t : TECHNIKEN)
        if (t.bibliothek == bib) schaden = static_cast<float>(t.schaden);
    zum_gegner_drehen(s_.naechster_gegner(true), true);
    const float l = s_.clip_laenge(bib);
    if (s_.anim && l > 0.f) s_.anim->play(s_.bewegung(bib), 0.08);
    // For a clip of 1.5 s she is busy for 1.2 s and the blow lands at 0.63 s. A missing clip has
    // length 0 and leaves her free at once.
    s_.beschaeftigt = 0.8f * l;
    s_.start(technik_folge(s_, std::string(bib), schaden, 0.42f * l));
}

// ------------------------------------------------------------------ trick

namespace {
engine::task wirbeltritt_folge(spieler& s, float warten) {
    co_await engine::wait(warten, engine::clocks::real_scaled);
    if (s.tot || !s.tree()) co_return;
    bool einer = false;
    for (engine::node* n : s.tree()->group_members(gruppe::GEGNER)) {
        if (!spieler::trifft(n)) continue;
        auto* g = n->as_node_3d();
        float l = 0.f;
        glm::vec3 d = flach_richtung(s.global_position(), g->global_position(), s.blickrichtung(), &l);
        // No test of direction: the spin hits all round within 3.0.
        if (l > 3.0f) continue;
        engine::ref<engine::node_3d> r(g);
        if (!dynamic_cast<gegner_ziel*>(n)->nehme_schaden(32.f * s.schaden_faktor, d, 9.f, true)) continue;
        einer = true;
        if (r.get()) s.funken(g->global_position() + OBEN * 1.3f, true);
    }
    // Shake and hit stop come once after the loop, however many were hit.
    if (einer) {
        s.wackeln = 0.35f;
        s.trefferstopp(0.12f, nullptr);
    }
}

engine::task sprungtritt_folge(spieler& s, glm::vec3 vorn, float laenge) {
    co_await engine::wait(0.2f * laenge, engine::clocks::real_scaled);
    // The push comes at 20 % of the clip and the hit test at 50 %: for 1.0 s, at 0.2 s and 0.5 s.
    s.stoss = vorn * 9.f;
    co_await engine::wait(0.3f * laenge, engine::clocks::real_scaled);
    if (s.tot || !s.tree()) co_return;
    for (engine::node* n : s.tree()->group_members(gruppe::GEGNER)) {
        if (!spieler::trifft(n)) continue;
        auto* g = n->as_node_3d();
        float l = 0.f;
        glm::vec3 d = flach_richtung(s.global_position(), g->global_position(), vorn, &l);
        // Measured against the direction fixed at the start, so turning in flight does not move
        // the hit area; 0.2 is about 78 degrees to either side.
        if (l > 2.8f || glm::dot(d, vorn) <= 0.2f) continue;
        engine::ref<engine::node_3d> r(g);
        if (!dynamic_cast<gegner_ziel*>(n)->nehme_schaden(45.f * s.schaden_faktor, d, 12.f, true)) continue;
        if (r.get()) s.funken(g->global_position() + OBEN * 1.4f, true);
        s.wackeln = 0.35f;
        s.trefferstopp(0.12f, nullptr);
    }
}
}  // namespace

void heldin_angriff::trick() {
    if (s_.beschaeftigt > 0.f || s_.blockt || s_.tot || s_.trick_pause > 0.f || !s_.tree()) return;
    const float wirbel = s_.clip_laenge("wirbeltritt"), sprung = s_.clip_laenge("sprungtritt");
    // Both clips must exist, whichever kick would be chosen. Leaving here does not use up the
    // pause.
    if (wirbel <= 0.f || sprung <= 0.f) return;

    int nah = 0;
    for (engine::node* n : s_.tree()->group_members(gruppe::GEGNER))
        if (trifft(n) && glm::length(winkel::flach(n->as_node_3d()->global_position() - s_.global_position())) <= 3.5f)
            ++nah;
    s_.trick_pause = s_.trick_pause_max;

    // Two or more enemies within 3.5 call for the spin; otherwise she kicks at the nearest one, or
    // straight ahead if there is none.
    if (nah >= 2) {
        if (s_.anim) s_.anim->play(s_.bewegung("wirbeltritt"), 0.1);
        s_.beschaeftigt = 0.85f * wirbel;
        s_.start(wirbeltritt_folge(s_, 0.45f * wirbel));
        return;
    }
    if (auto* g = s_.naechster_gegner(false)) {
        // The kick goes where she will face: turn at once, the turn tween only smooths it.
        glm::vec3 d = flach_richtung(s_.global_position(), g->global_position(), s_.blickrichtung());
        // No lunge here, because the kick brings its own push.
        zum_gegner_drehen(g, false);
        const glm::vec3 vorn = d;
        if (s_.anim) s_.anim->play(s_.bewegung("sprungtritt"), 0.1);
        s_.beschaeftigt = 0.85f * sprung;
        s_.start(sprungtritt_folge(s_, vorn, sprung));
        return;
    }
    if (s_.anim) s_.anim->play(s_.bewegung("sprungtritt"), 0.1);
    s_.beschaeftigt = 0.85f * sprung;
    s_.start(sprungtritt_folge(s_, s_.blickrichtung(), sprung));
}

// ------------------------------------------------------------------ turn and lunge

void heldin_angriff::zum_gegner_drehen(engine::node_3d* g, bool ran) {
    if (!g || !s_.figur) return;
    float l = 0.f;
    glm::vec3 d = flach_richtung(s_.global_position(), g->global_position(), s_.blickrichtung(), &l);
    const float von = s_.figur->yaw();
    // Adds the difference to the current yaw instead of aiming at the raw angle, so a turn from
    // 3.0 to -3.0 takes the short way to about 3.28.
    const float bis = von + winkel::differenz(von, std::atan2(d.x, d.z));
    // The tween runs on after this call, so it holds the figure by reference.
    engine::ref<engine::node_3d> f(s_.figur);
    s_.create_tween().method<float>(
        [f](float a) {
            if (auto* x = f.get()) x->set_yaw(a);
        },
        von, bis, 0.07);
    // The lunge covers the gap down to 1.1 in 0.13 s: from 2.4 away the speed is 1.3 / 0.13 = 10.
    // At 1.35 or less she stays put.
    if (ran && l > 1.35f) {
        s_.ran_zeit = 0.13f;
        s_.ran_tempo = d * ((l - 1.1f) / 0.13f);
    }
}

}  // namespace spiel
