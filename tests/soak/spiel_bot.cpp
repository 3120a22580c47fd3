#include "tests/soak/spiel_bot.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/input/key_event.hpp"
#include "engine/input/mouse_button_event.hpp"
#include "engine/input/mouse_motion_event.hpp"
#include "engine/input/pad_axis_event.hpp"
#include "engine/platform/clock.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/gegner/gegner.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/geschichte/runden.hpp"
#include "game/geschichte/ziel.hpp"
#include "game/heldin/spieler.hpp"
#include "game/oberflaeche/menue.hpp"
#include "game/oberflaeche/start_seite.hpp"
#include "game/spielstand/credits_anzeige.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/unterwegs/fahrzeug.hpp"
#include "game/unterwegs/ki_regeln.hpp"
#include "game/welt/strassen_route.hpp"

namespace {

using engine::key;
using seite = spiel::menue::seite;

glm::vec3 flach(glm::vec3 v) {
    v.y = 0.f;
    return v;
}

// A visible button with this text below `n`, as the eye finds it on the page.
engine::button* knopf_mit(engine::node* n, std::string_view text) {
    if (!n) return nullptr;
    if (auto* b = dynamic_cast<engine::button*>(n); b && b->is_visible_in_tree() && b->text() == text) return b;
    for (size_t i = 0; i < n->child_count(); ++i)
        if (auto* b = knopf_mit(n->child(i), text)) return b;
    return nullptr;
}

spiel::gegner* naechster_gegner(engine::scene_tree& tree, const glm::vec3& von, float* abstand) {
    spiel::gegner* best = nullptr;
    float bd = 1e9f;
    for (engine::node* n : tree.group_members(spiel::gruppe::GEGNER)) {
        auto* g = dynamic_cast<spiel::gegner*>(n);
        if (!g || g->tot || g->is_queued_for_deletion() || g->get_meta<bool>(spiel::meta::GEFLOHEN, false)) continue;
        const float d = glm::length(flach(g->global_position() - von));
        if (d < bd) bd = d, best = g;
    }
    *abstand = bd;
    return best;
}

}  // namespace

spiel_bot::spiel_bot(engine::input_server& in, uint64_t saat)
    : in_(in), zufall_(saat), spur_(std::getenv("VESK_BOT_SPUR") != nullptr) {}

glm::vec2 spiel_bot::stick_fuer(const glm::vec3& richtung, float kamera_dreh) {
    glm::vec3 d = flach(richtung);
    const float l = glm::length(d);
    if (l < 1e-4f) return {0.f, 0.f};
    d /= l;
    const float c = std::cos(kamera_dreh), s = std::sin(kamera_dreh);
    return {d.x * c - d.z * s, d.x * s + d.z * c};
}

float spiel_bot::lenkung_fuer(const glm::vec3& vorn, const glm::vec3& hin) {
    const glm::vec3 h = flach(hin);
    if (glm::length(h) < 1e-4f) return 0.f;
    // Turning left raises the car's yaw (atan2 of x over z).
    float w = std::atan2(h.x, h.z) - std::atan2(vorn.x, vorn.z);
    while (w > float(M_PI)) w -= 2.f * float(M_PI);
    while (w < -float(M_PI)) w += 2.f * float(M_PI);
    return std::clamp(w * 1.5f, -1.f, 1.f);
}

void spiel_bot::stick(const glm::vec2& v) {
    if (std::fabs(v.x - stick_.x) > 0.02f || (v.x == 0.f && stick_.x != 0.f))
        in_.dispatch(engine::pad_axis_event(0, engine::pad_axis::left_x, v.x));
    if (std::fabs(v.y - stick_.y) > 0.02f || (v.y == 0.f && stick_.y != 0.f))
        in_.dispatch(engine::pad_axis_event(0, engine::pad_axis::left_y, v.y));
    stick_ = v;
}

void spiel_bot::taste(key k, bool an) {
    const auto it = std::find(gehalten_.begin(), gehalten_.end(), k);
    if (an == (it != gehalten_.end())) return;
    in_.dispatch(engine::key_event(k, an));
    if (an)
        gehalten_.push_back(k);
    else
        gehalten_.erase(it);
}

// Pressed now, let go on the next frame.
void spiel_bot::tippen(key k) {
    if (spur_) std::fprintf(stderr, "bot: frame %d tap %d\n", bild_, int(k));
    taste(k, false);
    taste(k, true);
    los_.push_back(k);
}

void spiel_bot::klicken(engine::button& b) {
    const glm::vec2 p = b.global_rect().center() / std::max(dichte_, 0.25f);
    in_.dispatch(engine::mouse_motion_event(p, {0.f, 0.f}));
    in_.dispatch(engine::mouse_button_event(engine::mouse_button::left, true, p));
    klick_los_ = p;
    klick_offen_ = true;
}

void spiel_bot::loslassen() {
    stick({0.f, 0.f});
    for (key k : std::vector<key>(gehalten_)) taste(k, false);
    los_.clear();
    if (klick_offen_) in_.dispatch(engine::mouse_button_event(engine::mouse_button::left, false, klick_los_));
    klick_offen_ = false;
    halt_seit_ms_ = 0;
    kombo_rest_ = 0;
}

// The pages of the menu: the start page, the pause she asked for, anything else opened.
bool spiel_bot::seiten(engine::scene_tree& tree, double spielzeit) {
    auto* m = tree.root()->get_node_as<spiel::menue>(spiel::knoten::MENUE);
    if (!m) return false;
    if (spur_ && bild_ % 30 == 0)
        std::fprintf(stderr, "bot: frame %d page=%d loading=%d started=%d\n", bild_, int(m->gezeigt()),
                     m->ladebild() != nullptr, int(spiel::menue::gestartet()));
    if (m->ladebild()) return true;  // the loading picture still covers the screen
    const seite jetzt = m->gezeigt();
    if (jetzt == seite::start) {
        stick({0.f, 0.f});
        auto* start = m->startseite();
        if (!start || !start->spiel_knopf || !start->spiel_knopf->is_visible_in_tree()) return true;
        // Only a start page before any play tells where the saves stood; one reached through
        // "Hauptmenü" later shows what this session has played since.
        if (kapitel_start_ == 0 && !gesehen_ && start->spiel_unter) {
            // "Kapitel 2 · …" under the play button: where the saves say she stands.
            const std::string& t = start->spiel_unter->text();
            if (auto at = t.find("Kapitel "); at != std::string::npos) kapitel_start_ = std::atoi(t.c_str() + at + 8);
            if (kapitel_start_ == 0) kapitel_start_ = -1;
        }
        if (seite_seit_ == 0) seite_seit_ = bild_;
        if (bild_ - seite_seit_ > 40) {  // a person reads the page first
            klicken(*start->spiel_knopf);
            ++z_.starts;
            seite_seit_ = 0;
            fortschritt_zeit_ = spielzeit;
        }
        return true;
    }
    if (jetzt == seite::pause || jetzt == seite::pause_mehr) {
        stick({0.f, 0.f});
        if (seite_seit_ == 0) seite_seit_ = bild_;
        if (bild_ - seite_seit_ < 45) return true;
        seite_seit_ = 0;
        if (jetzt == seite::pause_mehr) {
            tippen(key::escape);  // back to the pause page
            return true;
        }
        if (auswege_) {
            // Out of a dead end the way a player would: the main menu starts the chapter afresh.
            auswege_ = false;
            if (auto* b = knopf_mit(m->pause_seite, "Hauptmenü")) klicken(*b);
            return true;
        }
        if (auto* b = knopf_mit(m->pause_seite, "Weiter"))
            klicken(*b);
        else
            tippen(key::escape);
        return true;
    }
    if (jetzt != seite::keine) {
        tippen(key::escape);
        return true;
    }
    seite_seit_ = 0;
    return m->countdown_laeuft;
}

void spiel_bot::sprache_wechseln(engine::scene_tree& tree) {
    // The language button lives on the settings page; without one there is nothing to press.
    auto* m = tree.root()->get_node_as<spiel::menue>(spiel::knoten::MENUE);
    if (!m) return;
    for (const char* t : {"English", "Deutsch", "Sprache: Deutsch", "Sprache: English", "Language: English"})
        if (auto* b = knopf_mit(m, t)) {
            klicken(*b);
            ++z_.sprachwechsel;
            return;
        }
}

int64_t spiel_bot::credits_gezeigt(engine::scene_tree& tree) {
    auto* k = tree.root()->get_node_as<spiel::karriere>(spiel::knoten::KARRIERE);
    if (!k || !k->anzeige() || !k->anzeige()->credits_label()) return -1;
    int64_t n = 0;
    bool ziffer = false;
    for (char c : k->anzeige()->credits_label()->text())
        if (c >= '0' && c <= '9') n = n * 10 + (c - '0'), ziffer = true;
    return ziffer ? n : -1;
}

void spiel_bot::fortschritt(double spielzeit) { fortschritt_zeit_ = spielzeit; }

void spiel_bot::takt(engine::scene_tree& tree, double spielzeit) {
    ++bild_;
    for (key k : los_) taste(k, false);
    los_.clear();
    if (klick_offen_) {
        in_.dispatch(engine::mouse_button_event(engine::mouse_button::left, false, klick_los_));
        klick_offen_ = false;
        return;
    }
    if (seiten(tree, spielzeit)) {
        fortschritt(spielzeit);
        return;
    }
    auto* s = tree.first_in_group_as<spiel::spieler>(spiel::gruppe::SPIELER);
    if (!s) return;
    auto* r = tree.first_in_group_as<spiel::runden>(spiel::gruppe::RUNDEN);
    if (!gesehen_) {  // what stands at the first look is no event of this run
        gesehen_ = true;
        tot_zuletzt_ = s->tot;
        gewonnen_zuletzt_ = s->gewonnen;
        im_auto_zuletzt_ = s->im_auto;
        runde_zuletzt_ = r ? r->runde : 0;
        liga_zuletzt_ = r ? r->liga : 0;
        kapitel_blick_ = liga_zuletzt_;
        credits_blick_ = credits_gezeigt(tree);
    }
    if (spur_ && bild_ % 30 == 0) {
        const auto* w = tree.first_in_group_as<spiel::fahrzeug>(spiel::fahrzeug::ZAHRAS_AUTO);
        std::fprintf(stderr,
                     "bot: t=%.1f pos=%.0f,%.0f auto=%d kampf=%d tot=%d liga=%d runde=%d ziel=%d wagen=%.0f,%.0f "
                     "besetzt=%d zu_fuss=%d\n",
                     spielzeit, s->global_position().x, s->global_position().z, s->im_auto, s->im_kampf, s->tot,
                     r ? r->liga : 0, r ? r->runde : 0, r ? int(r->ziel_aktiv) : 0, w ? w->global_position().x : 0.f,
                     w ? w->global_position().z : 0.f, w && w->fahrer.get(), zu_fuss_bis_ > bild_);
    }

    // ---- progress: moving, enemies losing health, a new fight or chapter, an outcome
    const glm::vec3 hier = s->global_position();
    if (ort_bekannt_) {
        const float schritt = glm::length(flach(hier - letzter_ort_));
        if (schritt < 50.f) (s->im_auto ? z_.strecke_auto : z_.strecke_fuss) += schritt;
    }
    letzter_ort_ = hier;
    ort_bekannt_ = true;
    float leben = 0.f;
    for (engine::node* n : tree.group_members(spiel::gruppe::GEGNER))
        if (auto* g = dynamic_cast<spiel::gegner*>(n)) leben += g->leben;
    const int runde = r ? r->runde : 0, liga = r ? r->liga : 0;
    if (glm::length(flach(hier - fortschritt_ort_)) > 3.f || leben != gegner_leben_ || runde != runde_zuletzt_ ||
        liga != liga_zuletzt_ || s->tot != tot_zuletzt_ || s->gewonnen != gewonnen_zuletzt_ ||
        s->im_auto != im_auto_zuletzt_) {
        fortschritt_ort_ = hier;
        fortschritt(spielzeit);
    }
    if (runde != runde_zuletzt_ && runde > runde_zuletzt_ && runde_zuletzt_ > 0) ++z_.siege;
    if (runde != runde_zuletzt_ && runde > 0) {
        ++z_.kaempfe;
        // Now and then a fight with her guard down (no blocks, no counters): the knock-outs.
        leichtsinnig_ = zufall_.randf() < LEICHTSINN;
        hof_ = r->ort;
        hof_bekannt_ = true;
    }
    // A new way (the next fight, the next chapter): the car is worth fetching again.
    if (runde != runde_zuletzt_ || liga != liga_zuletzt_) zu_fuss_bis_ = 0;
    if (s->tot && !tot_zuletzt_) {
        ++z_.niederlagen;
        leichtsinnig_ = false;  // the same fight again, this time with her guard up
    }
    if (s->gewonnen && !gewonnen_zuletzt_) ++z_.kapitel_geschafft, ++z_.siege;
    if (s->im_auto && !im_auto_zuletzt_ && !s->in_szene) {  // a scene holds her as a car does
        ++z_.einstiege;
        // A new drive: going nowhere is timed from now, the tries to get past start again.
        auto_ort_bild_ = 0;
        fahrt_ort_ = hier;
        ausweich_ = 0;
        rueckwaerts_bis_ = vorbei_bis_ = 0;
    }
    gegner_leben_ = leben;
    runde_zuletzt_ = runde;
    liga_zuletzt_ = liga;
    tot_zuletzt_ = s->tot;
    gewonnen_zuletzt_ = s->gewonnen;
    im_auto_zuletzt_ = s->im_auto;
    if (spielzeit - fortschritt_zeit_ > FEST_SEKUNDEN) {
        ++z_.festgesteckt;
        fest_ = true;
        auswege_ = true;
        fortschritt(spielzeit);
        loslassen();
        tippen(key::escape);
        return;
    }

    if (warte_bis_ > bild_) return;

    // ---- an outcome: knocked out or the chapter won; the key that goes on
    if (s->tot || s->gewonnen) {
        loslassen();
        if (bild_ % 30 == 0) tippen(key::enter);
        return;
    }
    if (r && r->knopf_wartet()) {
        loslassen();
        tippen(key::space);
        warte_bis_ = bild_ + 10;
        return;
    }
    if (s->in_szene) {  // a dialogue scene: next line
        loslassen();
        if (bild_ % 45 == 0) tippen(key::space);
        return;
    }

    // ---- now and then a pause, and once the language
    if (pause_ab_ == 0) pause_ab_ = spielzeit + zufall_.randf_range(40.f, 120.f);
    if (spielzeit >= pause_ab_ && !s->im_kampf) {
        loslassen();
        tippen(key::escape);
        ++z_.pausen;
        pause_ab_ = spielzeit + zufall_.randf_range(60.f, 150.f);
        return;
    }
    if (!sprache_versucht_ && spielzeit > 20.0) {
        sprache_versucht_ = true;
        sprache_wechseln(tree);
    }

    float abstand = 1e9f;
    spiel::gegner* g = naechster_gegner(tree, hier, &abstand);
    if (g && abstand < 40.f && !s->im_auto) {
        kaempfen(tree, *s, *g);
        return;
    }
    if (r && r->ziel_aktiv) {
        glm::vec3 punkt = r->ort;
        // The arrow's aim along the streets; before its first route the place itself.
        if (auto* z = r->marker(); z && z->aktiv && glm::length(flach(z->naechster_punkt())) > 0.f)
            punkt = z->naechster_punkt();
        punkt = weg_zum_hof(hier, punkt, r->ort);
        // Still in the last chapter's courtyard: out by its alley first.
        if (hof_bekannt_ && !s->im_auto && glm::length(flach(hier - hof_)) < 30.f)
            punkt = std::fabs(hier.x - hof_.x) < 3.f ? hof_ + glm::vec3(0.f, 0.f, TOR) : glm::vec3(hof_.x, 0.f, hier.z);
        unterwegs(tree, *s, punkt, r->ort);
        return;
    }
    if (s->im_auto) {  // arrived in the car with enemies waiting: out
        stick({0.f, 0.f});
        if (bild_ - einstieg_bild_ > 120) {
            tippen(key::e);
            einstieg_bild_ = bild_;
        }
        return;
    }
    if (g) {
        kaempfen(tree, *s, *g);
        return;
    }
    stick({0.f, 0.f});
}

bool spiel_bot::in_der_gasse(const glm::vec3& hier, const glm::vec3& ort) {
    return std::fabs(hier.x - ort.x) < 4.f && hier.z > ort.z - 25.f && hier.z < ort.z + TOR + 2.f;
}

glm::vec3 spiel_bot::weg_zum_hof(const glm::vec3& hier, const glm::vec3& pfeil, const glm::vec3& ort) {
    // A courtyard is entered by its alley off the street south of it; the arrow knows only the
    // streets, so near the place the way goes along them to the alley's mouth, then in.
    const glm::vec3 tor = ort + glm::vec3(0.f, 0.f, TOR);
    if (in_der_gasse(hier, ort) || glm::length(flach(tor - hier)) < 6.f) return ort;
    if (glm::length(flach(tor - hier)) > HOF_NAH) return pfeil;
    if (std::fabs(hier.z - tor.z) < 8.f) return tor;  // on its street already: along it
    return spiel::ziel::naechster_punkt_aus(hier, spiel::strassen_route::route(hier, tor));
}

glm::vec3 spiel_bot::fahrspur_punkt(const glm::vec3& wagen, const glm::vec3& ecke, float tempo) {
    const glm::vec3 d = flach(ecke - wagen);
    const bool laengs_z = std::fabs(d.z) >= std::fabs(d.x);
    // The street the leg runs along: the one through the corner on the leg's axis.
    const float linie = spiel::strassen_route::strasse_nahe(laengs_z ? ecke.x : ecke.z);
    const float quer = laengs_z ? wagen.x - linie : wagen.z - linie;
    if (std::fabs((laengs_z ? ecke.x : ecke.z) - linie) > 2.f || std::fabs(quer) > 10.f) return ecke;
    // A look ahead along the line in the right-hand lane: clear of the parked cars at the kerb
    // and of the oncoming cars.
    const float rest = std::fabs(laengs_z ? d.z : d.x);
    const float vor = std::min(rest, std::max(12.f, tempo * 1.2f));
    const float sgn = (laengs_z ? d.z : d.x) >= 0.f ? 1.f : -1.f;
    const glm::vec3 f = laengs_z ? glm::vec3(0.f, 0.f, sgn) : glm::vec3(sgn, 0.f, 0.f);
    const glm::vec3 rechts{-f.z, 0.f, f.x};
    glm::vec3 p = laengs_z ? glm::vec3(linie, 0.f, wagen.z + sgn * vor) : glm::vec3(wagen.x + sgn * vor, 0.f, linie);
    return p + rechts * spiel::ki_regeln::KI_SPUR;
}

void spiel_bot::unterwegs(engine::scene_tree& tree, spiel::spieler& s, const glm::vec3& punkt, const glm::vec3& ort) {
    const glm::vec3 hier = s.global_position();
    // Metres to the alley's mouth, where the car stops; inside the alley it is all on foot.
    const float bis_ort = in_der_gasse(hier, ort) ? 0.f : glm::length(flach(ort + glm::vec3(0.f, 0.f, TOR) - hier));
    // The car she sits in, else her own one waiting.
    spiel::fahrzeug* wagen = nullptr;
    for (engine::node* n : tree.group_members(spiel::gruppe::FAHRZEUG))
        if (auto* w = dynamic_cast<spiel::fahrzeug*>(n); w && w->fahrer.get() == &s) wagen = w;
    if (!wagen) wagen = tree.first_in_group_as<spiel::fahrzeug>(spiel::fahrzeug::ZAHRAS_AUTO);
    if (s.im_auto && wagen) {
        still_bild_ = 0;
        const glm::vec3 w = wagen->global_position();
        if (bis_ort < 12.f || aussteigen_) {  // there, or the car gets no further: brake, then out
            stick({0.f, std::fabs(wagen->tempo) > 1.f ? 1.f : 0.f});
            if (std::fabs(wagen->tempo) <= 1.f && bild_ - einstieg_bild_ > 120) {
                tippen(key::e);
                einstieg_bild_ = bild_;
            }
            return;
        }
        if (rueckwaerts_bis_ > bild_) {  // backing out of it, the nose swinging to one side
            stick({rueck_lenken_, 1.f});
            return;
        }
        if (vorbei_bis_ > bild_) {  // then past it, still turned away
            stick({-rueck_lenken_, -0.6f});
            return;
        }
        // Going nowhere for four seconds (a crate, a wall, a car ahead; the game's own backing-up
        // lets her hit the same thing again): back out turning away and drive past, as a person
        // would, trying the other side next time.
        if (glm::length(flach(w - fahrt_ort_)) > 40.f) {  // real headway: the tries start again
            fahrt_ort_ = w;
            ausweich_ = 0;
        }
        if (glm::length(flach(w - auto_ort_)) > 5.f || auto_ort_bild_ == 0) {
            auto_ort_ = w;
            auto_ort_bild_ = bild_;
        } else if (bild_ - auto_ort_bild_ > 240) {
            auto_ort_bild_ = bild_;
            // Near the place (its gate is for walking) or after four tries: the rest on foot; near
            // it, only once backed out, so that she does not step out into the corner it is stuck in.
            if ((bis_ort < 70.f && ausweich_ >= 1) || ausweich_ >= 4) {
                aussteigen_ = true;
                return;
            }
            rueck_lenken_ = (++ausweich_ % 2) ? 1.f : -1.f;
            rueckwaerts_bis_ = bild_ + 80;
            vorbei_bis_ = rueckwaerts_bis_ + 70;
            auto_ort_bild_ = vorbei_bis_;
            return;
        }
        const glm::vec3 hin = fahrspur_punkt(w, punkt, std::fabs(wagen->tempo));
        const float lenken = lenkung_fuer(wagen->vorwaerts(), hin - w);
        const float bis_ecke = glm::length(flach(punkt - w));
        const float gas = std::fabs(lenken) > 0.8f ? 0.45f : (bis_ort < 60.f || bis_ecke < 20.f) ? 0.6f : 1.f;
        if (spur_ && bild_ % 30 == 0)
            std::fprintf(stderr,
                         "bot: car w=%.1f,%.1f vorn=%.2f,%.2f punkt=%.1f,%.1f lenken=%.2f gas=%.2f tempo=%.1f\n", w.x,
                         w.z, wagen->vorwaerts().x, wagen->vorwaerts().z, punkt.x, punkt.z, lenken, gas, wagen->tempo);
        stick({-lenken, -gas});
        return;
    }
    if (aussteigen_) {  // left the car where it got stuck: walk for a minute before fetching it again
        aussteigen_ = false;
        ausweich_ = 0;
        zu_fuss_bis_ = bild_ + 3600;
    }
    // Not a step further on foot for eight seconds (hemmed in where she got out) with the car
    // within reach: back in, as a person would, and drive out of it.
    if (glm::length(flach(hier - still_ort_)) > 2.f || still_bild_ == 0) {
        still_ort_ = hier;
        still_bild_ = bild_;
    } else if (wagen && !wagen->fahrer.get() && bild_ - still_bild_ > 480 &&
               glm::length(flach(wagen->global_position() - hier)) < spiel::fahrzeug::EINSTEIG_ABSTAND - 0.2f &&
               bild_ - einstieg_bild_ > 120) {
        stick({0.f, 0.f});
        tippen(key::e);
        einstieg_bild_ = bild_;
        still_bild_ = bild_;
        zu_fuss_bis_ = 0;
        return;
    }
    // On foot: to the car first when the way is long and it stands near. Not from inside the
    // last courtyard (the car waits on the street behind its walls: out by the alley first), and
    // no nearer to it for three seconds (a wall between them) means walking on instead.
    const bool im_hof = hof_bekannt_ && glm::length(flach(hier - hof_)) < 30.f;
    if (wagen && !wagen->fahrer.get() && bis_ort > AUTO_AB && zu_fuss_bis_ <= bild_ && !im_hof) {
        const float bis_wagen = glm::length(flach(wagen->global_position() - hier));
        if (bis_wagen < AUTO_HOLEN) {
            if (bis_wagen < holen_best_ - 0.5f || holen_bild_ == 0) {
                holen_best_ = bis_wagen;
                holen_bild_ = bild_;
            } else if (bild_ - holen_bild_ > 180) {
                zu_fuss_bis_ = bild_ + 1800;
                holen_bild_ = 0;
                holen_best_ = 1e9f;
                laufen(s, punkt);
                return;
            }
            if (bis_wagen < spiel::fahrzeug::EINSTEIG_ABSTAND - 0.6f) {
                stick({0.f, 0.f});
                // Getting in takes a moment: a second press too soon would be the way out.
                if (bild_ - einstieg_bild_ > 120) {
                    tippen(key::e);
                    einstieg_bild_ = bild_;
                }
            } else {
                stick(stick_fuer(wagen->global_position() - hier, s.kamera_dreh));
            }
            return;
        }
    }
    holen_bild_ = 0;
    holen_best_ = 1e9f;
    laufen(s, punkt);
}

void spiel_bot::laufen(spiel::spieler& s, const glm::vec3& punkt) {
    const glm::vec3 hier = s.global_position();
    if (spur_ && bild_ % 30 == 0)
        std::fprintf(stderr, "bot: foot punkt=%.1f,%.1f umweg=%d\n", punkt.x, punkt.z, umweg_bis_ > bild_);
    if (umweg_bis_ > bild_) {
        stick(umweg_);
        return;
    }
    // Getting no nearer for two seconds (a wall, a car, people in the way, sliding along it):
    // a few steps to one side and a little back, the other side next time, longer each time.
    const float bis = glm::length(flach(punkt - hier));
    if (glm::length(flach(punkt - fuss_punkt_)) > 2.f || bis < fuss_best_ - 1.f || fuss_ort_bild_ == 0) {
        if (glm::length(flach(punkt - fuss_punkt_)) > 2.f) fuss_umwege_ = 0;
        fuss_punkt_ = punkt;
        fuss_best_ = bis;
        fuss_ort_bild_ = bild_;
    } else if (bild_ - fuss_ort_bild_ > 120) {
        const glm::vec2 vor = stick_fuer(punkt - hier, s.kamera_dreh);
        if (glm::length(vor) < 0.5f) return;  // standing on the point: no way to step aside from
        const float seite_ = (++fuss_umwege_ % 2) ? 1.f : -1.f;
        umweg_ = glm::normalize(glm::vec2(-vor.y, vor.x) * seite_ - vor * 0.3f);
        umweg_bis_ = bild_ + std::min(60 + 30 * fuss_umwege_, 180);
        fuss_ort_bild_ = umweg_bis_;
        fuss_best_ = 1e9f;
        return;
    }
    stick(stick_fuer(punkt - hier, s.kamera_dreh));
}

void spiel_bot::kaempfen(engine::scene_tree&, spiel::spieler& s, spiel::gegner& g) {
    const glm::vec3 hier = s.global_position();
    const float d = glm::length(flach(g.global_position() - hier));
    const int64_t jetzt_ms = engine::clock::ms_since_start();
    // A grab: the punch held until she holds him, then let go to throw.
    if (halt_seit_ms_ > 0) {
        stick(stick_fuer(g.global_position() - hier, s.kamera_dreh) * 0.2f);
        if (jetzt_ms - halt_seit_ms_ > 1100) {
            taste(key::space, false);
            halt_seit_ms_ = 0;
            ++z_.wuerfe;
            warte_bis_ = bild_ + 20;
        }
        return;
    }
    if (block_bis_ > bild_) return;
    taste(key::f, false);
    if (g.greift_an && d < 3.5f && !leichtsinnig_) {
        stick({0.f, 0.f});
        kombo_rest_ = 0;
        if (g.konterbar && zufall_.randf() < 0.6f) {
            tippen(key::f);  // the press inside the window is the counter
            ++z_.konter;
            warte_bis_ = bild_ + 8;
        } else if (zufall_.randf() < 0.7f) {
            taste(key::f, true);
            block_bis_ = bild_ + 25;
            ++z_.bloecke;
        }
        // else she takes it: knock-outs come from these
        return;
    }
    if (kombo_rest_ > 0) {
        stick({0.f, 0.f});
        tippen(key::space);
        if (--kombo_rest_ == 0) ++z_.kombos;
        warte_bis_ = bild_ + 14;
        return;
    }
    if (d > 1.4f) {
        stick(stick_fuer(g.global_position() - hier, s.kamera_dreh));
        return;
    }
    stick({0.f, 0.f});
    const float w = zufall_.randf();
    if (w < 0.12f && !g.am_boden) {
        taste(key::space, true);
        halt_seit_ms_ = jetzt_ms;
        ++z_.griffe;
    } else if (w < 0.18f) {
        tippen(key::q);  // a trick
        warte_bis_ = bild_ + 30;
    } else if (w < 0.22f) {
        tippen(key::left_shift);  // a roll out
        warte_bis_ = bild_ + 30;
    } else {
        kombo_rest_ = 3;
    }
}
