/*
 * Turns the heroine's signals into what the player sees and carries a press after the outcome on
 * to the restart. `ready` wires everything up; from then on her signals lead into `zeigen`,
 * `entfernen`, `leben_zeigen`, `zeile_takt` and `weiter_taste`, while `process` looks for the win
 * each frame. Her flags `tot` and `gewonnen` steer nearly all of it: they decide whether a text
 * waits, whether a press closes the message or restarts play, and whether a win can still happen.
 * `s_` and `meldung_` are refs, so the methods fetch the pointer anew and test it first.
 */
#include "game/oberflaeche/heldin_hud.hpp"

#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/input/mapped_event.hpp"
#include "engine/platform/clock.hpp"
#include "engine/ui/translation_service.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/runden_ziel.hpp"
#include "game/oberflaeche/fahndungs_anzeige.hpp"
#include "game/oberflaeche/lebensleiste.hpp"
#include "game/oberflaeche/meldung_regeln.hpp"
#include "game/oberflaeche/trick_anzeige.hpp"
#include "game/oberflaeche/trick_text.hpp"
#include "game/oberflaeche/zentrale_meldung.hpp"
#include "game/oberflaeche/zuhause_tuer.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/steuerung/hinweis_texte.hpp"

namespace spiel {

heldin_hud::heldin_hud() : engine::node(knoten::HUD) {}

// The children are made before the signals are connected, because the handlers use `leiste_`,
// `trick_` and `tuer_`. Under a parent that is not a `spieler` nothing is built and `s_` stays
// empty, which makes the later methods return early.
void heldin_hud::ready() {
    auto* s = dynamic_cast<spieler*>(parent());
    if (!s) return;  // only her HUD
    s_ = s;
    leiste_ = make_child<lebensleiste>();
    trick_ = make_child<trick_anzeige>();
    tuer_ = make_child<zuhause_tuer>(s);
    make_child<fahndungs_anzeige>();

    s->meldung_neu.connect(this, [this](const std::string& t, const std::string& k) { zeigen(t, k); });
    s->meldung_entfernen.connect(this, [this] {
        entfernen();
        // A message that waited for the outcome shows once she plays again.
        call_deferred([this] { wartende_zeigen(); });
    });
    s->zeige_leben.connect(this, [this] { leben_zeigen(); });
    s->leiste_zeigen.connect(this, [this](bool an) { leiste_->set_visible(an); });
    s->trick_zeile.connect(this, [this] { zeile_takt(); });
    s->weiter_eingabe.connect(this, [this](engine::input_event& e) { weiter_taste(e); });
    // The event counts as handled only when the door accepts the press; otherwise it stays open
    // for other listeners to the same key.
    s->zuhause_eingabe.connect(tuer_, [this](engine::input_event& e) {
        if (engine::is_action_pressed(e, "einsteigen") && tuer_->druecken()) e.handled = true;
    });
    if (auto* k = tree()->first_in_group_as<karriere>(gruppe::KARRIERE))
        k->technik_meldung.connect(this, [this](const std::string& t) {
            if (spieler* h = s_.get()) h->zeige_meldung(t);
        });
    // The signals only report changes from here on, so the bar takes its first values and its
    // visibility directly.
    leben_zeigen();
    leiste_->set_visible(!s->tot);
}

// ------------------------------------------------------------------ the centre message

void heldin_hud::zeigen(const std::string& text, const std::string& knopf_text) {
    spieler* s = s_.get();
    if (!s) return;
    zentrale_meldung* alt = meldung_.get();
    if (alt && meldung_regeln::wartet(s->tot, s->gewonnen, alt->hat_knopf(), !knopf_text.empty())) {
        s->ende_ms = ende_gezeigt_;  // the waiting text does not move the continue gate
        wartend_.push_back(text);
        return;
    }
    entfernen();
    ende_gezeigt_ = s->ende_ms;
    const bool lang = meldung_regeln::lang(text);
    const bool geht = meldung_regeln::geht_selbst(!knopf_text.empty(), s->tot, s->gewonnen);
    auto m = std::make_unique<zentrale_meldung>(hinweis_texte::tasten_text(tree(), text), knopf_text, lang, geht);
    m->weiter.connect(this, [this] { weitermachen(); });
    meldung_ = add_child(std::move(m));
}

// Hiding comes first because `queue_free` leaves the node alive for the rest of the pass.
// Resetting the ref makes `meldung_ebene` answer none at once, and calling this with no message
// does nothing.
void heldin_hud::entfernen() {
    if (zentrale_meldung* m = meldung_.get()) {
        m->hide();  // gone from this frame on; freed at the end of the pass
        m->queue_free();
    }
    meldung_.reset();
}

// Takes one text per call, oldest first, and sends it through the heroine so that it comes back by
// the normal signal path. The rest stay queued until the next removal. The text is moved out
// before the pop, since the pop destroys the front element.
void heldin_hud::wartende_zeigen() {
    spieler* s = s_.get();
    if (!s || s->tot || s->gewonnen || wartend_.empty()) return;
    std::string t = std::move(wartend_.front());
    wartend_.pop_front();
    s->zeige_meldung(t);
}

void heldin_hud::weitermachen() {
    spieler* s = s_.get();
    if (!s || !tree()) return;
    if (!s->tot && !s->gewonnen) {
        entfernen();
        return;
    }
    // Copied before the signal fires, so the handlers and the restart get the same answer even if
    // a handler changes `tot`.
    const bool ko = s->tot;
    tree()->set_time_scale(1.0);
    vor_neustart.emit(ko);
    if (auto* r = tree()->first_in_group_as<runden_ziel>(gruppe::RUNDEN))
        r->weich_neustarten(ko);
    else
        tree()->reload_scene();
}

// Works only after an outcome; during play the event passes through untouched. The time gate
// compares the clock with `ende_ms`, so a blow still being pressed when the fight ends need not
// skip the message.
void heldin_hud::weiter_taste(engine::input_event& e) {
    spieler* s = s_.get();
    if (!s || !(s->tot || s->gewonnen)) return;
    if (!engine::is_action_pressed(e, "neustart") && !engine::is_action_pressed(e, "schlagen")) return;
    if (!meldung_regeln::taste_wirkt(engine::clock::ms_since_start(), s->ende_ms)) return;
    e.handled = true;
    weitermachen();
}

// ------------------------------------------------------------------ per frame

void heldin_hud::process(double) { sieg_pruefen(); }

// Wins the free fight once no member of the enemy group stands; an empty group counts the same.
// `gewonnen` is set before the message is sent, because `zeigen` reads it to decide how the
// message behaves, and it also stops this check from firing again next frame.
void heldin_hud::sieg_pruefen() {
    spieler* s = s_.get();
    if (!s || s->gewonnen || s->tot || !tree()) return;
    if (tree()->group_size(gruppe::RUNDEN) > 0) return;  // the director ends its fights itself
    bool steht = false;
    tree()->call_group(gruppe::GEGNER, [&](engine::node* g) { steht = steht || spieler::gegner_steht(g); });
    if (steht) return;
    s->gewonnen = true;
    lauf().niederlagen = 0;
    s->vibrieren(SIEG_SUMMEN_MS);
    s->zeige_meldung(SIEG, NOCHMAL);
}

void heldin_hud::zeile_takt() {
    spieler* s = s_.get();
    if (!s || s->im_auto || s->tot) return;
    zeilen_stand jetzt;
    jetzt.trick_teil = !tree()->first_in_group(gruppe::KARRIERE) || karriere::zahl("stufe", 1) >= trick_text::AB_STUFE;
    // Rounded up so the countdown shows 1 until the pause is really over: 2.3 s left gives 3, 0.2
    // s gives 1, and 0 or less gives 0. The ultimate is rounded down instead, so 99.6 stays 99 and
    // never looks full too early.
    jetzt.trick_s = s->trick_pause <= 0.f ? 0 : static_cast<int>(std::ceil(s->trick_pause));
    jetzt.ulti = static_cast<int>(std::floor(std::max(0.f, s->ulti)));
    jetzt.tastatur = lauf().letzte_eingabe == "tastatur";
    auto* lang = tree()->service<engine::translation_service>();
    // The generation number is part of the comparison so that a language change rebuilds the line
    // even when no value in it moved.
    jetzt.sprache = lang ? lang->generation() : 0;
    if (!(jetzt == zeile_)) {  // the text is made again only when a piece of it changed
        // The stored state starts with -1 for both numbers, which the code above cannot produce,
        // so the first call always writes the text.
        zeile_ = jetzt;
        trick_text::stand st{jetzt.trick_teil, s->trick_pause, s->ulti, jetzt.tastatur};
        trick_->setzen(trick_text::text(st, [this](std::string_view t) { return uebersetzt(t); }),
                       trick_text::deckkraft(s->trick_pause));
    }
}

void heldin_hud::leben_zeigen() {
    if (spieler* s = s_.get(); s && leiste_) leiste_->zeigen(s->leben, s->max_leben);
}

std::string heldin_hud::uebersetzt(std::string_view text) const {
    auto* lang = tree() ? tree()->service<engine::translation_service>() : nullptr;
    return lang ? lang->tr(text) : std::string(text);
}

}  // namespace spiel
