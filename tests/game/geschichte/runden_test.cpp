// The story director: the spawn tables, the stars, the resume point, arrival and the fight-won
// steps, the soft restart in its three forms, with a real career and real enemies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/gl_device.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/translation_service.hpp"
#include "game/geschichte/karriere_wirkung.hpp"
#include "game/geschichte/runden.hpp"
#include "game/geschichte/runden_anzeige.hpp"
#include "game/geschichte/szene.hpp"
#include "game/geschichte/ziel.hpp"
#include "game/kampf/ergebnis_ziel.hpp"
#include "game/schale/sprache.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/unterwegs/fahrzeug.hpp"
#include "game/unterwegs/umgebung.hpp"
#include "tests/game/heldin/abwehr_testboden.hpp"

using spiel::karriere;
using spiel::runden;

namespace {

struct test_karte : engine::node, spiel::ergebnis_ziel {
    std::vector<std::string> karten;
    test_karte() : engine::node("Ergebnis") { add_to_group(GRUPPE); }
    void zeigen(const std::string& t, int lohn, int sterne) override {
        karten.push_back(t + "|" + std::to_string(lohn) + "|" + std::to_string(sterne));
    }
};

// The heroine of the fight test ground, who also writes down her centre messages.
struct erzaehlerin : verteidigerin {
    std::vector<std::string> meldungen;  // "text|button"
    void zeige_meldung(const std::string& t, const std::string& k) override {
        spieler::zeige_meldung(t, k);
        meldungen.push_back(t + "|" + k);
    }
};

class runden_test : public abwehr_testboden {
protected:
    erzaehlerin* sie = nullptr;
    karriere* akte = nullptr;
    runden* r = nullptr;
    test_karte* karte = nullptr;
    bool mit_szenen = false;  // the banner path, unless a test plays the dialogue scenes

    void SetUp() override {
        abwehr_testboden::SetUp();
        // Without a window: a renderer that never draws, so that cameras can be current. It
        // outlives every node of every test, which unregister from it when they go.
        static engine::gl_device* geraet = new engine::gl_device;
        static engine::renderer* bild = new engine::renderer(*geraet);
        tree.set_service<engine::renderer>(bild);
        spiel::lauf().zuruecksetzen();
        karriere::daten_verwerfen();
    }
    void TearDown() override {
        for (const char* n : {"Runden", "Karriere", "Ergebnis"})
            if (auto* c = tree.root()->get_node(n)) tree.root()->remove_child(c).reset();
        karriere::daten_verwerfen();
        abwehr_testboden::TearDown();
    }
    // The story's nodes as the main scene holds them; the record is written before they start.
    void aufbauen(std::function<void()> akte_vorher = {}) {
        karriere::daten_laden();
        if (akte_vorher) akte_vorher();
        karriere::speichern();
        auto h = std::make_unique<erzaehlerin>();
        h->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f))
            ->set_position({0, 0.875f, 0});
        h->make_child<engine::node_3d>("Figur");
        h->make_child<engine::camera_3d>("Kamera");
        sie = tree.root()->add_child(std::move(h));
        v = sie;
        if (sie->kamera) sie->kamera->make_current();
        for (const auto& z : spiel::spieler::BIBLIOTHEKEN)
            v->anim->add_library(std::string(z.name), clip_bibliothek(pack_laengen().at(std::string(z.name))));
        r = tree.root()->make_child<runden>();
        r->szenen_aktiv = mit_szenen;  // read when the chapter opens, at the end of the frame
        akte = tree.root()->make_child<karriere>();
        akte->make_child<spiel::karriere_wirkung>();
        karte = tree.root()->make_child<test_karte>();
        tick(2);
    }
    std::vector<spiel::gegner*> feinde() const {
        std::vector<spiel::gegner*> aus;
        for (auto* n : tree.group_members("gegner"))
            if (auto* g = dynamic_cast<spiel::gegner*>(n)) aus.push_back(g);
        return aus;
    }
    void alle_nieder() {
        for (auto* g : feinde()) {
            g->leben = 0;
            g->tot = true;
        }
    }
    void hin() {
        v->teleport(r->ort + glm::vec3(0, 0.1f, 10));
        tick(2);
    }
    // Frames until `bis` holds or the seconds run out.
    bool warte_bis(std::function<bool()> bis, double sekunden) {
        for (int i = 0; i < int(sekunden * 60) && !bis(); ++i) tick(1);
        return bis();
    }
    std::string banner() const { return r->anzeige()->banner(); }
    spiel::szene* laufende_szene() const { return tree.root()->find_child_of_type<spiel::szene>(false); }
    // Presses the scene's skip button and waits until the scene has gone.
    bool ueberspringen() {
        auto* sz = laufende_szene();
        if (!sz) return false;
        auto* knopf = dynamic_cast<engine::button*>(sz->find_child("Ueberspringen"));
        if (!knopf) return false;
        knopf->pressed.emit();
        return warte_bis([&] { return laufende_szene() == nullptr; }, 2.0);
    }
    // A press as the window delivers it: inside the frame, after the input state was rolled on.
    void druecken(const char* aktion) {
        in.begin_frame();
        send(engine::action_event(aktion, true));
        tree.physics_frame(SCHRITT);
        tree.process_frame(SCHRITT);
        engine::clock::advance_fake_ms(16);
        halten(aktion, false);
        tick(1);
    }
};

}  // namespace

TEST(runden_regeln, spawn_rows_are_scaled_typed_and_dressed_by_the_tables) {
    const auto& leicht = karriere::SCHWIERIGKEIT[0];
    const auto& normal = karriere::SCHWIERIGKEIT[1];
    const auto& schwer = karriere::SCHWIERIGKEIT[2];
    int gang = 0;

    // Chapter 1, fight 3: the big one gets 0.8 of its health (Schwer: 170 x 1.3 x 0.8), the boss model.
    auto k13 = runden::aufstellen(1, 3, schwer, gang, {0, 0, 0});
    ASSERT_EQ(k13.size(), 2u);
    EXPECT_FLOAT_EQ(k13[0].max_leben, 176.8f);
    EXPECT_EQ(k13[0].modell, "gegner");
    EXPECT_EQ(k13[0].typ, "schlaeger");
    EXPECT_FLOAT_EQ(k13[0].schaden, 12 * 1.4f);
    EXPECT_EQ(k13[1].modell, "james");  // the gang cycle of chapter 1 starts at its beginning
    EXPECT_EQ(gang, 1);
    EXPECT_FLOAT_EQ(k13[1].angriff_pause, 2.4f);
    EXPECT_EQ(k13[1].lage, glm::vec3(-5, 0, -5));

    // A normal enemy of health 70 on Leicht: 70 x 0.7 x 0.6.
    gang = 0;
    auto k12 = runden::aufstellen(1, 2, leicht, gang, {0, 0, 0});
    EXPECT_NEAR(k12[0].max_leben, 29.4f, 1e-4f);

    // Chapter 1, fight 1 is a plain "normal"; later fights cycle flink / blocker / normal.
    gang = 0;
    EXPECT_EQ(runden::aufstellen(1, 1, normal, gang, {})[0].typ, "normal");
    gang = 0;
    auto k21 = runden::aufstellen(2, 1, normal, gang, {160, 0, 240});
    EXPECT_EQ(k21[0].typ, std::string(std::array{"flink", "blocker", "normal"}[(0 + 1 + 2) % 3]));
    EXPECT_EQ(k21[1].typ, std::string(std::array{"flink", "blocker", "normal"}[(1 + 1 + 2) % 3]));
    EXPECT_EQ(k21[0].modell, "adam");  // chapter 2 starts two models on
    EXPECT_EQ(k21[0].lage, glm::vec3(160, 0, 234));

    // The last fight of chapter 5: the architect; chapter 4 has no boss model, so its first is a gang member.
    gang = 0;
    EXPECT_EQ(runden::aufstellen(5, 3, normal, gang, {})[0].typ, "architekt");
    gang = 0;
    auto k41 = runden::aufstellen(4, 1, normal, gang, {});
    EXPECT_EQ(k41[0].typ, "schlaeger");
    EXPECT_EQ(k41[0].modell, "james");  // 3 x 2 = 6 wraps round to the start
}

TEST(runden_regeln, stars_from_her_health_share) {
    struct fall {
        float leben;
        int sterne;
    } faelle[] = {{71, 3}, {70, 2}, {41, 2}, {40, 1}, {5, 1}, {100, 3}};
    for (auto f : faelle) EXPECT_EQ(runden::sterne(f.leben, 100), f.sterne) << f.leben;
}

TEST_F(runden_test, chapter_one_begins_at_home_with_the_way_to_the_courtyard) {
    aufbauen();
    EXPECT_TRUE(r->ziel_aktiv);
    EXPECT_EQ(r->runde, 0);
    EXPECT_NEAR(glm::length(v->global_position() - runden::START_ORT), 0.f, 0.2f);
    EXPECT_FLOAT_EQ(v->kamera_dreh, float(M_PI) / 2);
    EXPECT_EQ(r->anzeige()->zeile(), "Kapitel 1  ·  Fahr zu: Der Hinterhof");
    EXPECT_TRUE(warte_bis([&] { return banner().starts_with("Kapitel 1 – Der Hinterhof"); }, 1.0));
    EXPECT_TRUE(feinde().empty());
}

TEST_F(runden_test, arrival_starts_a_fight_and_winning_it_shows_the_card_heals_and_stores_the_resume_point) {
    aufbauen();
    hin();
    EXPECT_FALSE(r->ziel_aktiv);
    EXPECT_EQ(r->runde, 1);
    EXPECT_EQ(r->anzeige()->zeile(), "Kapitel 1  ·  Kampf 1 / 3  ·  Normal");
    ASSERT_EQ(feinde().size(), 1u);
    EXPECT_FLOAT_EQ(feinde()[0]->max_leben, 60.f);

    v->leben = 72;
    alle_nieder();
    tick(2);
    EXPECT_TRUE(r->wartet);
    ASSERT_EQ(karte->karten.size(), 1u);
    EXPECT_TRUE(karte->karten[0].starts_with("Runde 1 geschafft|"));
    EXPECT_TRUE(karte->karten[0].ends_with("|3"));  // 72 % of her health
    EXPECT_FLOAT_EQ(v->leben, 100.f);               // healed by 60, up to her maximum
    EXPECT_EQ(karriere::zahl("zwischen_liga", 0), 1);
    EXPECT_EQ(karriere::zahl("zwischen_runde", 0), 1);
    auto gespeichert = nlohmann::json::parse(temp_folder::read(daten / "karriere.json"));
    EXPECT_EQ(gespeichert["zwischen_runde"], 1);

    EXPECT_TRUE(warte_bis([&] { return r->knopf_wartet(); }, 2.0));
    EXPECT_TRUE(warte_bis([&] { return r->runde == 2; }, 9.0)) << "the button gives up after 8 s";
    tick(2);
    EXPECT_EQ(feinde().size(), 2u);
    EXPECT_EQ(banner(), "Kampf 2 – Los!");
}

TEST_F(runden_test, the_next_fight_button_does_not_count_paused_time) {
    aufbauen();
    hin();
    alle_nieder();
    ASSERT_TRUE(warte_bis([&] { return r->knopf_wartet(); }, 3.0));
    tree.set_paused(true);
    for (int i = 0; i < 60 * 10; ++i) {
        tick(1);
        engine::clock::advance_fake_ms(1);
    }
    EXPECT_TRUE(r->knopf_wartet()) << "ten paused seconds used none of its eight";
    tree.set_paused(false);
    druecken("schlagen");
    EXPECT_FALSE(r->knopf_wartet());
    EXPECT_EQ(r->runde, 2);
}

TEST_F(runden_test, the_last_fight_won_ends_the_chapter_and_the_career_unlocks_the_next) {
    aufbauen([] { karriere::daten["zwischen_liga"] = 1, karriere::daten["zwischen_runde"] = 2; });
    EXPECT_EQ(r->runde, 2);  // resume: the next fight started is the last
    hin();
    EXPECT_EQ(r->runde, 3);
    alle_nieder();
    tick(3);
    EXPECT_TRUE(v->gewonnen);
    ASSERT_FALSE(sie->meldungen.empty());
    EXPECT_TRUE(sie->meldungen.back().starts_with("KAPITEL 1 GESCHAFFT!\nCrypto hat Suzies Namen verraten."));
    EXPECT_TRUE(sie->meldungen.back().ends_with("✓ Fortschritt gespeichert|NÄCHSTES KAPITEL"));
    EXPECT_EQ(r->anzeige()->zeile(), "Kapitel 1  ·  geschafft");
    EXPECT_TRUE(karte->karten.empty()) << "no card after the last fight";
    EXPECT_EQ(karriere::zahl("liga", 0), 2);
    EXPECT_EQ(karriere::zahl("liga_max", 0), 2);
    EXPECT_EQ(karriere::zahl("zwischen_runde", -1), 0);

    r->weich_neustarten(false);
    tick(2);
    EXPECT_EQ(r->liga, 2);
    EXPECT_TRUE(r->ziel_aktiv);
    EXPECT_FALSE(v->gewonnen);
    EXPECT_EQ(r->ort, runden::KAPITEL_ORTE[1]);
}

// Each chapter's opening says her car stands beside her: on the street nearest to where she is,
// or, when she starts at home (a restart from the menu), back at its place there.
TEST_F(runden_test, her_car_waits_beside_her_on_the_street_or_at_home) {
    aufbauen([] { karriere::daten["liga"] = 2, karriere::daten["liga_max"] = 2; });
    auto* wagen = tree.root()->add_child(std::make_unique<spiel::fahrzeug>("Fahrzeug"));
    wagen->add_to_group(spiel::fahrzeug::ZAHRAS_AUTO);
    wagen->set_position({300.f, 0.05f, 300.f});
    // Where chapter 1 ended: in its courtyard, 10 m in from the south.
    v->teleport(runden::KAPITEL_ORTE[0] + glm::vec3(0, 0.1f, 10));
    r->neu_aufstellen();
    tick(2);
    ASSERT_EQ(r->liga, 2);
    EXPECT_NEAR(glm::distance(wagen->global_position(), glm::vec3(0.f, 0.05f, 43.f)), 0.f, 0.1f);

    // Driven somewhere else and left there; then "Hauptmenü" and a new start.
    wagen->teleport({300.f, 0.05f, 300.f});
    r->zuhause_starten = true;
    r->weich_neustarten(false);
    tick(2);
    EXPECT_NEAR(glm::length(v->global_position() - runden::START_ORT), 0.f, 0.2f);
    EXPECT_NEAR(glm::distance(wagen->global_position(), spiel::umgebung::PARKPLATZ), 0.f, 0.1f);
    EXPECT_NEAR(wagen->rotation().y, spiel::umgebung::PARK_GIER, 1e-4f);
    EXPECT_EQ(wagen->tempo, 0.f);
}

TEST_F(runden_test, resume_points_are_capped_and_those_of_other_chapters_ignored) {
    struct fall {
        int zl, zr, runde;
        bool hinweis;
    } faelle[] = {{1, 3, 2, true}, {1, 1, 1, true}, {2, 2, 0, false}, {1, 0, 0, false}};
    for (auto f : faelle) {
        TearDown();
        SetUp();
        aufbauen([&] { karriere::daten["zwischen_liga"] = f.zl, karriere::daten["zwischen_runde"] = f.zr; });
        EXPECT_EQ(r->runde, f.runde) << f.zl << "/" << f.zr;
        if (f.hinweis) {
            EXPECT_TRUE(warte_bis([&] { return banner().starts_with("Weiter geht's: Kapitel 1 · Kampf"); }, 1.0));
        }
    }
}

TEST_F(runden_test, soft_restart_after_a_knock_out_in_a_fight_repeats_that_fight) {
    aufbauen([] { karriere::daten["liga"] = 2, karriere::daten["liga_max"] = 2; });
    EXPECT_EQ(r->liga, 2);
    hin();
    alle_nieder();
    ASSERT_TRUE(warte_bis([&] { return r->knopf_wartet(); }, 3.0));
    druecken("schlagen");
    ASSERT_EQ(r->runde, 2);
    tick(2);
    for (auto* g : feinde()) g->leben *= 0.5f;
    v->tot = true;
    tick(1);

    r->weich_neustarten(true);
    tick(2);
    EXPECT_EQ(r->runde, 2);
    EXPECT_FALSE(r->ziel_aktiv);
    EXPECT_NEAR(glm::length(v->global_position() - (r->ort + glm::vec3(0, 0.1f, 12))), 0.f, 0.3f);
    EXPECT_FALSE(v->tot);
    ASSERT_EQ(feinde().size(), 2u);
    for (auto* g : feinde()) EXPECT_FLOAT_EQ(g->leben, g->max_leben) << "back at full strength";
    EXPECT_EQ(banner(), "Kampf 2 – Los!");

    // Knocked out in fight 1 of chapter 2: its plain opening banner instead of a scene.
    r->runde = 1;
    v->tot = true;
    r->weich_neustarten(true);
    tick(2);
    EXPECT_EQ(r->runde, 1);
    EXPECT_EQ(banner(), "Sie warten schon. Kämpf!");
}

TEST_F(runden_test, knocked_out_on_the_way_she_gets_up_where_she_fell) {
    aufbauen();
    r->zeige_banner("egal");
    kerl({3, 0, 3});
    v->teleport({-150, 0.1f, 110});
    tick(2);
    v->tot = true;
    r->weich_neustarten(true);
    tick(2);
    EXPECT_TRUE(r->ziel_aktiv);
    EXPECT_TRUE(feinde().empty());
    EXPECT_NEAR(glm::length(glm::vec2(v->global_position().x, v->global_position().z) - glm::vec2(-150, 110)), 0.f,
                0.3f);
    EXPECT_FLOAT_EQ(v->leben, 60.f);
    EXPECT_EQ(banner(), "Zahra rappelt sich auf …");
}

TEST_F(runden_test, a_restart_abandons_the_steps_of_the_fight_before) {
    aufbauen();
    hin();
    alle_nieder();
    tick(2);
    ASSERT_TRUE(r->wartet);
    r->weich_neustarten(false);  // the menu's chapter restart while the card shows
    tick(60 * 10);
    EXPECT_EQ(r->runde, 0) << "the abandoned fight-won steps never start fight 2";
    EXPECT_TRUE(r->ziel_aktiv);
    EXPECT_FALSE(r->knopf_wartet());
}

TEST_F(runden_test, the_marker_stands_at_the_place_on_the_way_and_goes_off_on_arrival) {
    aufbauen();
    spiel::ziel* z = r->marker();
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(z->aktiv);
    EXPECT_EQ(z->ziel_pos, r->ort);
    EXPECT_EQ(z->ziel_name, "Der Hinterhof");
    EXPECT_TRUE(z->saeule()->visible());
    EXPECT_NEAR(glm::length(z->saeule()->global_position() - (r->ort + glm::vec3(0, 35, 0))), 0.f, 1e-3f);
    tick(2);
    EXPECT_TRUE(z->hud_sichtbar());
    EXPECT_TRUE(z->text().starts_with("Der Hinterhof  ·  ")) << z->text();
    EXPECT_FALSE(z->knopf_sichtbar()) << "home is less than 250 m from the courtyard";

    // Far away on foot: the button shows; a standing enemy takes it away again.
    v->teleport(r->ort + glm::vec3(0, 0.1f, 300));
    tick(2);
    EXPECT_TRUE(z->knopf_sichtbar());
    EXPECT_TRUE(z->text().ends_with(" m")) << "no minimap: no turn announcement, " << z->text();
    auto* stehend = kerl(r->ort + glm::vec3(0, 0, 280));
    tick(2);
    EXPECT_FALSE(z->knopf_sichtbar());
    stehend->tot = true;
    tick(2);
    EXPECT_TRUE(z->knopf_sichtbar());

    // In a scene the HUD goes, the marker in the world stays.
    v->in_szene = true;
    tick(2);
    EXPECT_FALSE(z->hud_sichtbar());
    EXPECT_TRUE(z->saeule()->visible());
    v->in_szene = false;

    // The journey ends on the street 40 m off: she still has to walk in.
    z->hinreisen();
    tick(2);
    EXPECT_NEAR(z->entfernung(v->global_position()), 40.f, 0.5f);
    EXPECT_TRUE(r->ziel_aktiv);
    EXPECT_EQ(r->runde, 0);
    hin();
    EXPECT_EQ(r->runde, 1);
    EXPECT_FALSE(z->aktiv);
    EXPECT_FALSE(z->saeule()->visible());
    EXPECT_FALSE(z->hud_sichtbar());
}

TEST_F(runden_test, the_chapter_opens_with_its_scene_and_the_first_fight_with_another) {
    mit_szenen = true;
    aufbauen();
    engine::camera_3d* ihre = engine::camera_3d::current(tree);
    ASSERT_TRUE(warte_bis([&] { return laufende_szene() != nullptr; }, 0.5)) << "chapter 1 opens with its scene";
    tick(2);
    auto* sz = laufende_szene();
    EXPECT_TRUE(v->im_auto);
    EXPECT_TRUE(v->in_szene);
    EXPECT_FALSE(r->anzeige()->visible()) << "the HUD layers below 19 hide";
    EXPECT_FALSE(r->marker()->hud_sichtbar());
    EXPECT_TRUE(r->marker()->saeule()->visible());
    EXPECT_EQ(engine::camera_3d::current(tree), sz->kamera());
    const auto vorher = spiel::kapitel_tabellen::szene(1, "vorher");
    ASSERT_GE(vorher.size(), 2u);
    ASSERT_TRUE(warte_bis([&] { return !sz->untertitel().empty(); }, 1.0));
    EXPECT_EQ(sz->untertitel(), std::string(vorher[0].sprecher) + ":  " + std::string(vorher[0].text));
    EXPECT_EQ(sz->tipp(), "Schlag / Enter = weiter");
    druecken("schlagen");
    EXPECT_EQ(sz->untertitel(), std::string(vorher[1].sprecher) + ":  " + std::string(vorher[1].text))
        << "a press moves on at once";
    EXPECT_FALSE(banner().starts_with("Kapitel 1 – Der Hinterhof")) << "the opening waits for the scene";

    ASSERT_TRUE(ueberspringen());
    EXPECT_FALSE(v->im_auto);
    EXPECT_FALSE(v->in_szene);
    EXPECT_TRUE(r->anzeige()->visible());
    EXPECT_EQ(engine::camera_3d::current(tree), ihre);
    EXPECT_TRUE(warte_bis([&] { return banner().starts_with("Kapitel 1 – Der Hinterhof"); }, 1.0));

    // Fight 1: its "start" scene instead of the banner, the enemies frozen while it plays.
    hin();
    ASSERT_TRUE(warte_bis([&] { return laufende_szene() != nullptr; }, 0.5));
    tick(1);
    ASSERT_FALSE(feinde().empty());
    for (auto* g : feinde()) EXPECT_FALSE(g->is_physics_processing());
    ASSERT_TRUE(ueberspringen());
    for (auto* g : feinde()) EXPECT_TRUE(g->is_physics_processing());
    EXPECT_FALSE(v->im_auto);
}

// She reaches the place while the opening scene is still due or playing (a journey from the
// pause menu): the fight waits for the scene's end, and its own scene never plays over it.
TEST_F(runden_test, arriving_during_the_opening_scene_starts_the_fight_after_it) {
    mit_szenen = true;
    aufbauen();
    v->teleport(r->ort + glm::vec3(0, 0.1f, 10));  // there before the scene has even begun
    size_t meiste = 0;
    auto szenen = [&] {
        std::vector<spiel::szene*> alle;
        tree.root()->find_children_of_type(alle, false);
        meiste = std::max(meiste, alle.size());
        return alle.size();
    };
    ASSERT_TRUE(warte_bis([&] { return szenen() == 1; }, 0.5));
    for (int i = 0; i < 60; ++i) {
        tick(1);
        szenen();
    }
    EXPECT_EQ(r->runde, 0) << "no fight while the opening scene plays";
    EXPECT_TRUE(feinde().empty());
    ASSERT_TRUE(ueberspringen());
    ASSERT_TRUE(warte_bis([&] { return r->runde == 1 && szenen() == 1; }, 1.0)) << "the fight and its scene follow";
    ASSERT_TRUE(warte_bis(
        [&] {
            szenen();
            return !laufende_szene()->untertitel().empty();
        },
        1.0));
    const auto start = spiel::kapitel_tabellen::szene(1, "start");
    EXPECT_EQ(laufende_szene()->untertitel(), std::string(start[0].sprecher) + ":  " + std::string(start[0].text));
    EXPECT_EQ(meiste, 1u) << "never two scenes at once";
}

TEST_F(runden_test, the_last_fight_won_plays_the_closing_scene_before_her_message) {
    mit_szenen = true;
    aufbauen([] { karriere::daten["zwischen_liga"] = 1, karriere::daten["zwischen_runde"] = 2; });
    ASSERT_TRUE(warte_bis([&] { return laufende_szene() != nullptr; }, 0.5));
    ASSERT_TRUE(ueberspringen());
    EXPECT_TRUE(warte_bis([&] { return banner().starts_with("Weiter geht's: Kapitel 1 · Kampf 3"); }, 1.0));
    hin();
    ASSERT_EQ(r->runde, 3);
    tick(3);
    EXPECT_EQ(laufende_szene(), nullptr) << "only fight 1 opens with a scene";
    alle_nieder();
    ASSERT_TRUE(warte_bis([&] { return laufende_szene() != nullptr; }, 0.5));
    EXPECT_TRUE(sie->meldungen.empty());
    ASSERT_TRUE(ueberspringen());
    EXPECT_TRUE(warte_bis([&] { return !sie->meldungen.empty(); }, 0.5));
    EXPECT_TRUE(v->gewonnen);
}

TEST_F(runden_test, a_restart_during_a_scene_gives_back_her_control_camera_and_hud) {
    mit_szenen = true;
    aufbauen();
    engine::camera_3d* ihre = engine::camera_3d::current(tree);
    ASSERT_TRUE(warte_bis([&] { return laufende_szene() != nullptr; }, 0.5));
    tick(3);
    ASSERT_TRUE(v->im_auto);
    r->weich_neustarten(false);
    tick(2);
    EXPECT_EQ(laufende_szene(), nullptr);
    EXPECT_FALSE(v->im_auto);
    EXPECT_FALSE(v->in_szene);
    EXPECT_TRUE(r->anzeige()->visible());
    EXPECT_EQ(engine::camera_3d::current(tree), ihre);
    // The chapter opens again with its scene; the abandoned opening never shows its banner.
    ASSERT_TRUE(warte_bis([&] { return laufende_szene() != nullptr; }, 0.5));
    ASSERT_TRUE(ueberspringen());
    EXPECT_TRUE(warte_bis([&] { return banner().starts_with("Kapitel 1 – Der Hinterhof"); }, 1.0));
}

TEST_F(runden_test, with_scenes_off_the_player_shows_nothing_and_ends_at_once) {
    aufbauen();
    auto* sz = tree.root()->make_child<spiel::szene>();
    engine::ref<spiel::szene> halt(sz);
    sz->spielen(sie, nullptr, spiel::kapitel_tabellen::szene(1, "vorher"));
    EXPECT_TRUE(sz->fertig());
    EXPECT_FALSE(v->im_auto);
    tick(1);
    EXPECT_FALSE(halt.get());
}

TEST_F(runden_test, in_english_the_scene_player_shows_its_continue_hint_in_english) {
    engine::translation_service sprachen;
    tree.set_service(&sprachen);
    sprachen.add_translator("en", &spiel::sprache::einzige());
    sprachen.set_locale("en");
    mit_szenen = true;
    aufbauen();
    ASSERT_TRUE(warte_bis([&] { return laufende_szene() != nullptr; }, 0.5));
    tick(2);
    EXPECT_EQ(laufende_szene()->tipp(), "Punch / Enter = continue");
    ASSERT_TRUE(ueberspringen());
    tree.set_service<engine::translation_service>(nullptr);
}

// Fights won, lost and restarted over and over: each round ends with the same nodes in the tree
// as the first, so nothing of a finished fight (enemies, the next-fight button's layer, banners,
// the result card's steps) is kept and an evening's session does not grow.
TEST_F(runden_test, fights_played_over_and_over_leave_nothing_behind) {
    aufbauen();
    std::function<size_t(engine::node*)> zaehlen = [&](engine::node* n) {
        size_t z = 1;
        for (size_t i = 0; i < n->child_count(); ++i) z += zaehlen(n->child(i));
        return z;
    };
    std::vector<size_t> knoten;
    for (int runde = 0; runde < 4; ++runde) {
        hin();
        ASSERT_TRUE(warte_bis([&] { return r->runde == 1; }, 2.0)) << "round " << runde + 1;
        alle_nieder();
        ASSERT_TRUE(warte_bis([&] { return r->knopf_wartet(); }, 3.0));
        druecken("schlagen");
        ASSERT_EQ(r->runde, 2);
        tick(2);
        v->tot = true;  // knocked out: the same fight again
        tick(1);
        r->weich_neustarten(true);
        r->szenen_aktiv = false;  // the restart turns them back on; this fixture plays without
        tick(2);
        ASSERT_EQ(r->runde, 2);
        ASSERT_EQ(feinde().size(), 2u);
        alle_nieder();
        ASSERT_TRUE(warte_bis([&] { return r->knopf_wartet(); }, 3.0));
        r->weich_neustarten(false);  // the menu's chapter restart while the button waits
        ASSERT_TRUE(warte_bis([&] { return feinde().empty() && !r->knopf_wartet(); }, 1.0));
        tick(3);
        ASSERT_TRUE(r->ziel_aktiv);
        knoten.push_back(zaehlen(tree.root()));
    }
    for (size_t i = 1; i < knoten.size(); ++i) EXPECT_EQ(knoten[i], knoten[0]) << "after round " << i + 1;
}
