/*
 * Directs a chapter from the drive to its place through its fights to the closing message.
 * kapitel_beginnen sets the target, process notices the arrival and starts the first fight, and
 * once every enemy is down gewonnen_folge either leads to the next fight or ends the chapter. The
 * sequences are coroutines that live across many frames: each carries the generation_ it began
 * with and gives up after a wait when a restart has raised it. runde holds the fight being fought,
 * or the last one won while she is still driving, because starte_runde counts up first.
 */
#include "game/geschichte/runden.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/scene_tree.hpp"
#include "engine/input/input_server.hpp"
#include "engine/platform/clock.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_layer.hpp"
#include "engine/ui/font_library.hpp"
#include "game/gegner/gegner.hpp"
#include "game/geschichte/karriere_wirkung.hpp"
#include "game/geschichte/runden_anzeige.hpp"
#include "game/geschichte/szene.hpp"
#include "game/geschichte/ziel.hpp"
#include "game/heldin/spieler.hpp"
#include "game/kampf/ergebnis_ziel.hpp"
#include "game/steuerung/hinweis_texte.hpp"
#include "game/unterwegs/fahrzeug.hpp"
#include "game/unterwegs/umgebung.hpp"

namespace spiel {

namespace {

constexpr int KNOPF_EBENE = 16;

std::string zahl(int n) { return std::to_string(n); }

}  // namespace

runden::runden(std::string name) : engine::node(std::move(name)) {}

// ---- rules

std::vector<runden::aufstellung> runden::aufstellen(int liga, int runde, const schwierigkeit_zeile& f,
                                                    int& gang_zaehler, const glm::vec3& ort) {
    // The chapter must have at least one fight. The number is then forced into the list, so 0
    // gives the first fight and one too high the last.
    const auto kaempfe_ = kaempfe(liga);
    const int anzahl = int(kaempfe_.size());
    const int nr = std::clamp(runde, 1, anzahl);
    const bool letzter = nr == anzahl;
    const int kap = index(liga) + 1;
    std::vector<aufstellung> aus;
    const auto zeilen = kaempfe_[size_t(nr - 1)];
    // Lines beyond the number of places in ORTE are dropped.
    for (size_t i = 0; i < zeilen.size() && i < ORTE.size(); ++i) {
        const gegner_zeile& z = zeilen[i];
        aufstellung a;
        // A line with 100 health at factor 1 gives 80 for a big enemy and 60 for any other.
        a.max_leben = float(z.leben * f.leben * (z.gross() ? 0.8 : 0.6));
        a.schaden = float(z.schaden * f.schaden);
        a.lauf_tempo = float(z.tempo * f.tempo);
        a.groesse = z.groesse;
        const std::string_view boss = MEISTER_MODELL[size_t(index(liga))];
        // Only the first enemy of the last fight wears the boss model, and he takes no number from
        // gang_zaehler. The counter belongs to the caller, so the next fight goes on in the row of
        // gang models.
        if (letzter && i == 0 && !boss.empty()) {
            a.modell = std::string(boss);
        } else {
            a.modell = std::string(gang_modell(kap, gang_zaehler));
            ++gang_zaehler;
        }
        // Staggers the enemies: 1.5, 2.4 and 3.3 for the first three.
        a.angriff_pause = 1.5f + 0.9f * float(i);
        // The cases run from the most special to the most general; a leader tested later would end
        // up as an ordinary type.
        if (kap == 5 && letzter && i == 0)
            a.typ = "architekt";
        else if (z.gross() || (letzter && i == 0))
            a.typ = "schlaeger";
        else if (kap == 1 && nr == 1)
            a.typ = "normal";
        else
            a.typ = std::array{"flink", "blocker", "normal"}[(int(i) + nr + kap) % 3];
        a.lage = ort + ORTE[i];
        aus.push_back(std::move(a));
    }
    return aus;
}

int runden::sterne(float leben, float max_leben) {
    // The floor of 1 prevents a division by zero. Of 100 health, 71 left gives three stars, 50 two
    // and 30 one.
    const float anteil = leben / std::max(max_leben, 1.f);
    return anteil > 0.7f ? 3 : anteil > 0.4f ? 2 : 1;
}

// ---- lookups

spieler* runden::heldin() const { return tree() ? tree()->first_in_group_as<spieler>(spieler::GRUPPE) : nullptr; }

karriere* runden::akte() const { return tree() ? tree()->root()->get_node_as<karriere>(knoten::KARRIERE) : nullptr; }

std::string runden::tr(std::string_view text) const { return std::string(text); }

void runden::faktor_holen() {
    // Without a career the present factors and chapter stay in force.
    if (!akte()) return;
    faktor = karriere::faktoren();
    liga = karriere::liga_nr();
}

void runden::wirkung_zuruecksetzen() {
    if (!tree()) return;
    if (auto* w = tree()->root()->get_node_as<karriere_wirkung>(karriere_wirkung::PFAD)) w->zuruecksetzen();
}

void runden::gegner_entfernen() {
    for (engine::node* n : tree()->group_members(gegner::GRUPPE)) {
        // queue_free frees later, so leaving the group at once is what hides the old enemies from
        // the won test and from the knock-out pay.
        n->remove_from_group(gegner::GRUPPE);
        n->queue_free();
    }
}

void runden::melden(std::string_view ereignis) {
    const int64_t sek = engine::clock::ms_since_start() / 1000;
    // Chapter 2, fight 3 after 125.9 seconds is sent as 2:3:125.
    beacon.emit(ereignis, zahl(liga) + ":" + zahl(runde) + ":" + std::to_string(sek));
}

// ---- start-up and chapters

void runden::ready() {
    add_to_group(GRUPPE);
    anzeige_ = make_child<runden_anzeige>();
    ziel_ = make_child<ziel>();
    // The rest once the whole scene stands: the heroine and the career come after the director.
    call_deferred([this] { starten(); });
}

void runden::starten() {
    gegner_entfernen();
    faktor_holen();
    if (akte()) {
        karriere::daten_laden();
        const int anzahl = int(runden_liste().size());
        const int64_t zl = karriere::zahl("zwischen_liga", 0), zr = karriere::zahl("zwischen_runde", 0);
        // A saved position counts only for the chapter now selected, and 0 means that none is
        // open.
        if (zl == liga && zr > 0) {
            // The saved number is the last fight won: with 2 of 4 stored, the arrival starts fight
            // 3. The cap leaves at least the last fight to be played.
            runde = int(std::min<int64_t>(zr, anzahl - 1));
            weiter_hinweis = true;
        }
    }
    kapitel_beginnen();
}

// Leaves runde as the caller set it, so a continued chapter keeps its position through the drive.
void runden::kapitel_beginnen() {
    ort = KAPITEL_ORTE[size_t(index(liga))];
    if (spieler* s = heldin()) {
        if (liga == 1 || zuhause_starten) {
            s->teleport(START_ORT);
            s->kamera_dreh = float(M_PI) / 2.f;
            auto_zuhause();
        } else {
            auto_neben(*s);
        }
    }
    // Holds for one start only; later chapters begin where she stands.
    zuhause_starten = false;
    ziel_aktiv = true;
    // Must be set before the introduction is deferred: it holds back an arrival until
    // einleitung_zeigen clears it.
    vorher_offen_ = szenen_aktiv && !szene(liga, "vorher").empty();
    const std::string name = akte() ? std::string(karriere::liga_name()) : std::string("Ziel");
    if (ziel_) ziel_->setzen(ort, name);
    if (anzeige_) anzeige_->zeile_setzen("Kapitel " + zahl(liga) + "  ·  Fahr zu: " + name);
    const uint64_t gen = generation_;
    call_deferred([this, gen] {
        // A restart may come between queuing and running this call; its own introduction is then
        // the only one to start.
        if (gen == generation_) start(einleitung_zeigen(gen));
    });
}

fahrzeug* runden::wartendes_auto() const {
    auto* wagen = dynamic_cast<fahrzeug*>(tree()->first_in_group(fahrzeug::ZAHRAS_AUTO));
    // A car with a driver is passed over, so it is never moved away under whoever is driving.
    return wagen && !wagen->fahrer.get() ? wagen : nullptr;
}

void runden::abstellen(fahrzeug& wagen, const glm::vec3& ort, float gier) {
    wagen.teleport(ort);
    wagen.set_yaw(gier);
    wagen.tempo = 0.f;
    wagen.set_velocity(glm::vec3(0.f));
}

void runden::auto_neben(spieler& s) {
    fahrzeug* wagen = wartendes_auto();
    if (!wagen) return;
    const glm::vec3 p = s.global_position();
    // The nearest street lines run on odd multiples of 40.
    auto strasse = [](float v) { return 80.f * std::floor(v / 80.f) + 40.f; };
    const float sx = strasse(p.x), sz = strasse(p.z);
    const float h = wagen->global_position().y;
    // The car goes to the closer line: at x 130, z 10 the lines are 120 and 40, 10 and 30 away, so
    // it stands at x 123, z 10. It keeps its own height.
    if (std::fabs(p.x - sx) < std::fabs(p.z - sz))
        abstellen(*wagen, {sx + 3.f, h, p.z}, 0.f);
    else
        abstellen(*wagen, {p.x, h, sz + 3.f}, float(M_PI) / 2.f);
}

void runden::auto_zuhause() {
    // A start at home says her car stands beside her: after a restart from the menu it may
    // still be wherever she left it, so it goes back to its place at home, as at start-up.
    if (fahrzeug* wagen = wartendes_auto()) abstellen(*wagen, umgebung::PARKPLATZ, umgebung::PARK_GIER);
}

void runden::aus_dem_auto(spieler& s) {
    if (!s.im_auto) return;
    for (engine::node* n : tree()->group_members(gruppe::FAHRZEUG))
        if (auto* w = dynamic_cast<fahrzeug*>(n); w && w->fahrer.get() == &s) w->aussteigen();
}

engine::task runden::warte_solange_pausiert() {
    while (tree() && tree()->paused()) co_await engine::next_frame();
}

// abbruch refers to a local of the waiting coroutine, which stays alive because it awaits this
// one. True means that the caller must stop without touching the display.
engine::task runden::warte(double sekunden, uint64_t gen, bool& abbruch) {
    co_await engine::wait(sekunden, engine::clocks::game);
    abbruch = gen != generation_ || !is_inside_tree();
}

engine::task runden::einleitung_zeigen(uint64_t gen) {
    // The first-run introduction comes with its own part.
    co_await szene_abspielen(szene(liga, "vorher"), "-", gen);
    if (gen != generation_ || !is_inside_tree()) co_return;
    // From here on process may accept an arrival.
    vorher_offen_ = false;
    co_await warte_solange_pausiert();
    if (gen != generation_) co_return;
    bool aus = false;
    if (weiter_hinweis) {
        weiter_hinweis = false;
        anzeige_->banner_klein(true);
        // runde is still the last fight won here, so the one ahead is runde + 1.
        zeige_banner("Weiter geht's: Kapitel " + zahl(liga) + " · Kampf " + zahl(runde + 1) + " / " +
                         zahl(int(runden_liste().size())) + "\nFolge dem Pfeil zum Kampfort.",
                     4.5f);
        // Longer than the banner's 4.5 seconds plus its 0.6 of fading, so the size changes back
        // only when nothing is visible. The waits below are matched to their banners in the same
        // way.
        co_await warte(5.2, gen, aus);
        if (aus) co_return;
        anzeige_->banner_klein(false);
        co_return;
    }
    zeige_banner(std::string(EINLEITUNG[size_t(index(liga))]), 2.8f);
    co_await warte(3.4, gen, aus);
    if (aus) co_return;
    anzeige_->banner_klein(true);
    zeige_banner("Folge dem Pfeil oben – dein Auto steht neben dir.\n" + hinweis_texte::einsteig_text(), 4.0f);
    co_await warte(4.7, gen, aus);
    if (aus) co_return;
    anzeige_->banner_klein(false);
}

void runden::einfuehrung_zeigen(bool) {
    // The controls tutorial is its own part; without it there is nothing to show.
}

void runden::anzeige_setzen() {
    if (!anzeige_) return;
    // On the drive the line names the destination and must not be overwritten, for example when
    // the difficulty changes.
    if (ziel_aktiv) return;
    anzeige_->zeile_setzen("Kapitel " + zahl(liga) + "  ·  Kampf " + zahl(runde) + " / " +
                           zahl(int(runden_liste().size())) + "  ·  " + std::string(faktor.name));
}

// ---- fights

void runden::starte_runde() {
    // Counted up before anything else, since the banner, the line-up and the report all use the
    // number of the new fight.
    ++runde;
    // Mark for the reward shown after the win, which is the difference from this sum.
    cr_start = akte() ? akte()->verdient_cr : 0;
    melden("fight");
    if (liga == 1 && runde == 1) einfuehrung_zeigen();
    anzeige_setzen();

    const int anzahl = int(runden_liste().size());
    if (runde == 1 && szenen_aktiv) {
        const uint64_t gen = generation_;
        // The enemies join only at the end of the frame. Deferring the scene, which itself waits
        // two more frames, lets it find one of them to put opposite her.
        call_deferred([this, gen] { start(szene_abspielen(szene(liga, "start"), "", gen)); });
    } else if (runde == 1 && liga == 1)
        zeige_banner(std::string(EINLEITUNG[0]), 3.5f);
    else if (runde == 1)
        zeige_banner("Sie warten schon. Kämpf!", 2.5f);
    else if (runde == anzahl)
        zeige_banner("Endkampf!\n" + std::string(MEISTER[size_t(index(liga))]), 2.5f);
    else
        zeige_banner("Kampf " + zahl(runde) + " – Los!", 1.6f);

    for (const aufstellung& a : aufstellen(liga, runde, faktor, gang_zaehler, ort)) {
        auto g = gegner::machen();
        g->max_leben = a.max_leben;
        g->leben = a.max_leben;
        g->schaden = a.schaden;
        g->lauf_tempo = a.lauf_tempo;
        g->groesse = a.groesse;
        g->modell = a.modell;
        g->typ = a.typ;
        g->angriff_pause = a.angriff_pause;
        g->set_position(a.lage);
        // Added at the end of the frame, so the won test sees an empty group in the spawn frame.
        // Held by the deferred call: freed with it if the frame never ends.
        auto halter = std::make_shared<std::unique_ptr<gegner>>(std::move(g));
        call_deferred([this, halter] {
            // If the tree is gone by now, the enemy is not added and is freed together with the
            // holder.
            if (tree() && *halter) tree()->root()->add_child(std::move(*halter));
        });
    }
    // Lets the won test run again. The new enemies are not in the group yet, which is why process
    // treats an empty group as not won.
    wartet = false;
}

void runden::process(double) {
    spieler* s = heldin();
    if (ziel_aktiv) {
        // An arrival during the opening scene (or before it began) waits for its end, so the
        // fight's own scene never plays over it.
        if (s && !vorher_offen_ && ziel_->entfernung(s->global_position()) < ANKUNFT) {
            // Must be off before starte_runde, because anzeige_setzen writes nothing while the
            // target is active.
            ziel_aktiv = false;
            ziel_->aus();
            starte_runde();
        }
        return;
    }
    // While she is knocked out no win is declared, even with every enemy down.
    if (wartet || runde <= 0 || !s || s->tot) return;
    const auto alle = tree()->group_members(gegner::GRUPPE);
    if (alle.empty()) return;
    for (engine::node* n : alle)
        if (auto* g = dynamic_cast<gegner_ziel*>(n); !g || !g->tot) return;
    // The beaten enemies stay in the group until the next fight, so without this flag each frame
    // would start the sequence again.
    wartet = true;
    start(gewonnen_folge(generation_));
}

engine::task runden::gewonnen_folge(uint64_t gen) {
    melden("win");
    spieler* s = heldin();
    const int anzahl = int(runden_liste().size());
    if (runde >= anzahl) {
        melden("chapter");
        const auto ende = szene(liga, "ende");
        if (szenen_aktiv && index(liga) != 3 && !ende.empty()) {
            // The beaten leader has not been removed yet and can still be found by his model.
            co_await szene_abspielen(ende, std::string(MEISTER_MODELL[size_t(index(liga))]), gen);
            if (gen != generation_ || !is_inside_tree()) co_return;
            // Looked up again because she may have been replaced or freed during the scene.
            s = heldin();
        }
        if (index(liga) == 3) {
            // Without the closing sequence its last steps stand here: chapter 5 opens.
            if (anzeige_) anzeige_->zeile_setzen("Die Befreiung");
            if (auto* k = akte()) {
                // Only ever raises the unlocked chapter.
                karriere::daten["liga_max"] = std::max<int64_t>(karriere::zahl("liga_max", 1), 5);
                karriere::daten["liga"] = 5;
                karriere::speichern();
                // Has to be in place before gewonnen is set below: that flag triggers the
                // settlement, which must see the mark to know chapter 5 is already open.
                k->set_meta(karriere_wirkung::FINALE, true);
            }
            if (s) {
                s->gewonnen = true;
                s->zeige_meldung(
                    "KAPITEL 4 GESCHAFFT!\nSarah ist frei. Kapitel 5 ist jetzt offen.\n\n✓ Fortschritt gespeichert",
                    "NÄCHSTES KAPITEL");
            }
            co_return;
        }
        // A value of 0 makes the next start ignore the saved position. It reaches the disk with
        // the settlement that gewonnen sets off.
        if (akte()) karriere::daten["zwischen_runde"] = 0;
        if (s) {
            s->gewonnen = true;
            if (anzeige_) anzeige_->zeile_setzen("Kapitel " + zahl(liga) + "  ·  geschafft");
            s->zeige_meldung("KAPITEL " + zahl(liga) + " GESCHAFFT!\n" + std::string(HINWEISE[size_t(index(liga))]) +
                                 "\n\n✓ Fortschritt gespeichert",
                             "NÄCHSTES KAPITEL");
        }
        co_return;
    }

    zeige_banner("Kampf " + zahl(runde) + " gewonnen!", 1.6f);
    if (auto* e = dynamic_cast<ergebnis_ziel*>(tree()->first_in_group(ergebnis_ziel::GRUPPE))) {
        // Earnings of 100 with a mark of 40 show 60 for this fight.
        const int64_t lohn = akte() ? akte()->verdient_cr - cr_start : 0;
        e->zeigen("Runde " + zahl(runde) + " geschafft", int(lohn), s ? sterne(s->leben, s->max_leben) : 1);
    }
    if (s) {
        // Comes after the stars were worked out, so the healing cannot improve the rating. The sum
        // stops at her maximum.
        s->leben = std::min(s->max_leben, s->leben + HEILUNG);
        s->zeige_leben.emit();
    }
    if (akte()) {
        // Chapter and fight belong together: after fight 3 of chapter 2 the data says 2 and 3, and
        // starten goes on with fight 4.
        karriere::daten["zwischen_liga"] = liga;
        karriere::daten["zwischen_runde"] = runde;
        karriere::speichern();
    }
    bool aus = false;
    co_await warte(1.2, gen, aus);
    if (aus) co_return;
    co_await weiter_knopf_abwarten("NÄCHSTER KAMPF ▶  (" + zahl(runde + 1) + " / " + zahl(anzahl) + ")", WEITER_ZEIT,
                                   gen);
    if (gen != generation_ || !is_inside_tree()) co_return;
    // The knocked-out enemies have to leave the group before the new ones join it.
    gegner_entfernen();
    starte_runde();
}

engine::task runden::weiter_knopf_abwarten(std::string text, float max_zeit, uint64_t gen) {
    auto* ebene = make_child<engine::canvas_layer>("WeiterKnopf", KNOPF_EBENE);
    // The layer may be freed while this coroutine waits; the reference then yields null and the
    // clean-up at the end is skipped.
    engine::ref<engine::canvas_layer> ebene_ref(ebene);
    auto* knopf = ebene->make_child<engine::button>(text, "Knopf");
    knopf->set_anchors(0.5f, 1.f, 0.5f, 1.f);
    knopf->set_offsets(-260.f, -150.f, 260.f, -70.f);
    knopf->set_font_size(34.f);
    if (auto* fonts = tree()->service<engine::font_library>()) knopf->set_font(fonts->title());
    knopf->style(engine::button::state::normal).bg = engine::rgba8(0xf5, 0xc5, 0x18);
    knopf->style(engine::button::state::hover).bg = engine::rgba8(0xff, 0xd8, 0x40);
    knopf->style(engine::button::state::pressed).bg = engine::rgba8(0xd8, 0xa8, 0x10);
    for (auto z : {engine::button::state::normal, engine::button::state::hover, engine::button::state::pressed}) {
        knopf->set_font_color(z, engine::rgba8(0x1a, 0x12, 0x08));
        knopf->style(z).set_corner_radius_all(14.f);
    }
    // Shared, so a press in the frame the layer waits to be freed never writes into a finished step.
    auto gedrueckt = std::make_shared<bool>(false);
    knopf->pressed.connect(ebene, [gedrueckt] { *gedrueckt = true; });
    knopf_ = true;
    float zeit = 0.f;
    double zuletzt = static_cast<double>(engine::clock::ms_since_start()) / 1000.0;
    for (;;) {
        co_await engine::next_frame();
        // Leaves the loop instead of returning, so the layer is still removed below.
        if (gen != generation_ || !is_inside_tree()) break;
        const double jetzt = static_cast<double>(engine::clock::ms_since_start()) / 1000.0;
        // Only frames of play count: a pause does not use the button's time up.
        if (!tree()->paused()) zeit += float(std::min(jetzt - zuletzt, 0.1));
        // Moved on during a pause as well, or the whole pause would be added in the first frame
        // after it.
        zuletzt = jetzt;
        const auto* ein = tree()->service<engine::input_server>();
        if (*gedrueckt || zeit >= max_zeit) break;
        if (ein && !tree()->paused() &&
            (ein->is_action_just_pressed("schlagen") || ein->is_action_just_pressed("neustart")))
            break;
    }
    knopf_ = false;
    if (auto* e = ebene_ref.get()) e->queue_free();
}

// ---- dialogue scenes

engine::task runden::szene_abspielen(szene_zeilen zeilen, std::string modell, uint64_t gen) {
    // Enemies spawned in the calling frame join the tree at its end, so the search below has to
    // come later.
    co_await engine::next_frame();
    co_await engine::next_frame();
    if (gen != generation_ || !is_inside_tree()) co_return;
    spieler* s = heldin();
    if (!szenen_aktiv || zeilen.empty() || !s) co_return;
    engine::node_3d* gegenueber = nullptr;
    if (modell != "-") {
        float best = 1e30f;
        for (engine::node* n : tree()->group_members(gegner::GRUPPE)) {
            auto* g = dynamic_cast<gegner*>(n);
            if (!g || (!modell.empty() && g->modell != modell)) continue;
            const float d = glm::length(g->global_position() - s->global_position());
            if (d < best) best = d, gegenueber = g;
        }
    }
    auto* sz = tree()->root()->add_child(std::make_unique<spiel::szene>());
    engine::ref<spiel::szene> halt(sz);
    sz->spielen(s, gegenueber, zeilen);
    // Removed before its end (a restart), the scene is not waited for any more: `gen` has moved.
    while (halt.get() && !halt->fertig()) co_await engine::next_frame();
}

// Call it only after generation_ was raised: the sequences waiting on these scenes then wake up
// and stop instead of carrying on.
void runden::szenen_entfernen() {
    std::vector<spiel::szene*> laufend;
    tree()->root()->find_children_of_type(laufend, false);
    for (spiel::szene* sz : laufend) sz->abbrechen();
}

// ---- banner

void runden::zeige_banner(const std::string& text, float dauer) { start(banner_folge(text, dauer)); }

// Takes its own copy of the text, which is still needed after zeige_banner has returned.
engine::task runden::banner_folge(std::string text, float dauer) {
    co_await warte_solange_pausiert();
    if (!is_inside_tree() || !anzeige_) co_return;
    anzeige_->banner_setzen(text);
    co_await engine::wait(dauer, engine::clocks::game);
    // Every call fades on its own time; the first fade due ends what is shown.
    const float AUS = 0.6f;
    for (float t = 0.f; t < AUS;) {
        co_await engine::next_frame();
        if (!tree()) co_return;
        // A pause halts the fade. After 0.3 of the 0.6 seconds the banner stands at half opacity,
        // and the max catches a last frame that overshoots.
        if (!tree()->paused()) t += float(tree()->real_delta() * tree()->time_scale());
        anzeige_->banner_deckung(std::max(0.f, 1.f - t / AUS));
    }
}

// ---- restarts

void runden::weich_neustarten(bool war_ko) {
    spieler* s = heldin();
    // Comes first because wartendes_auto ignores a car that still has a driver, and the chapter
    // start wants to park it beside her.
    if (s) aus_dem_auto(*s);
    // generation_ stays as it is here, so the introduction and the drive simply go on.
    if (war_ko && ziel_aktiv) {
        gegner_entfernen();
        wirkung_zuruecksetzen();
        if (s) {
            // Read before the reset and restored after it, so she gets up where she fell whatever
            // place the reset gives her.
            const glm::vec3 lag = s->global_position();
            s->zuruecksetzen();
            s->teleport(lag);
            // Has to follow wirkung_zuruecksetzen, which fills her health up: with a maximum of
            // 130 she gets up with 78.
            s->leben = 0.6f * s->max_leben;
            s->zeige_leben.emit();
        }
        zeige_banner("Zahra rappelt sich auf …", 2.0f);
        return;
    }
    ++generation_;  // whatever sequence of the earlier fight still waits is abandoned
    knopf_ = false;
    szenen_entfernen();
    if (anzeige_) {
        anzeige_->banner_klein(false);
        anzeige_->banner_deckung(0.f);
    }
    wirkung_zuruecksetzen();
    gegner_entfernen();
    // Reads the chapter again, since the settlement of a win may have moved the career on.
    faktor_holen();
    const int vorher = runde;
    runde = 0;
    gang_zaehler = 0;
    wartet = false;
    if (s) s->zuruecksetzen();
    if (war_ko && !ziel_aktiv) {
        // starte_runde counts up again, so a knock-out in fight 3 sets 2 here and repeats fight 3.
        runde = std::max(vorher - 1, 0);
        if (s) s->teleport(ort + glm::vec3(0.f, 0.1f, 12.f));
        // Switched off just for this call, which reads it at once, so repeating the first fight
        // does not replay its opening scene.
        szenen_aktiv = false;
        starte_runde();
        szenen_aktiv = true;
        return;
    }
    kapitel_beginnen();
}

// Begins the selected chapter from its first fight without resetting the heroine. The career data
// must already hold the new chapter, because faktor_holen reads it from there.
void runden::neu_aufstellen() {
    ++generation_;
    gegner_entfernen();
    faktor_holen();
    runde = 0;
    gang_zaehler = 0;
    wartet = false;
    kapitel_beginnen();
}

}  // namespace spiel
