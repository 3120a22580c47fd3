// The wanted level: its tables (fines, streets, pursuit routes, the star line), when offences
// count, how thefts are judged, the stars rising under the lock, fading out of sight, and the
// arrest countdown rising and falling, with the fine and the banner.
#include "game/unterwegs/fahndung.hpp"

#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/kampf/runden_ziel.hpp"
#include "game/spielstand/karriere.hpp"
#include "tests/game/unterwegs/auto_testboden.hpp"

using spiel::fahndung;

namespace {

// The story director's banner, written down.
struct banner_buch : engine::node, spiel::runden_ziel {
    std::vector<std::pair<std::string, float>> banner;
    banner_buch() : engine::node("Runden") { add_to_group("runden"); }
    void weich_neustarten(bool) override {}
    void zeige_banner(const std::string& t, float d) override { banner.emplace_back(t, d); }
};

class fahndung_test : public auto_testboden {
protected:
    fahndung* f = nullptr;
    temp_folder leer;  // an asset root without the police model

    void SetUp() override {
        auto_testboden::SetUp();
        spiel::karriere::daten_verwerfen();
        spiel::karriere::daten_laden();
        spiel::karriere::daten["liga"] = 2;
    }
    void TearDown() override {
        auto_testboden::TearDown();
        spiel::karriere::daten_verwerfen();
        spiel::lauf().gestartet.reset();
    }
    void machen(bool mit_polizei = true) {
        if (!mit_polizei) engine::asset_lookup::set_roots_override({leer.path});
        auto n = std::make_unique<fahndung>();
        n->zufall.seed(2);
        f = tree.root()->add_child(std::move(n));
    }
    // Cars the wanted level made, standing in the tree.
    int streifen() const {
        int n = 0;
        for (auto& r : f->streifen)
            if (r.get()) ++n;
        return n;
    }
};

}  // namespace

TEST(fahndung_regeln, fines_streets_and_the_star_line) {
    const std::pair<int64_t, int64_t> STRAFEN[] = {{0, 0}, {50, 50}, {999, 100}, {2500, 250}, {10000, 500}, {-20, 0}};
    for (auto [credits, soll] : STRAFEN) EXPECT_EQ(fahndung::strafe(credits), soll) << credits;
    // Street centre lines at odd multiples of 40; a coordinate midway goes away from zero.
    const std::pair<float, float> STRASSEN[] = {{40, 40},    {79, 40},    {80, 120}, {0, -40},
                                                {-80, -120}, {-81, -120}, {439, 440}};
    for (auto [w, soll] : STRASSEN) EXPECT_FLOAT_EQ(fahndung::strasse(w), soll) << w;

    fahndung f;
    EXPECT_EQ(f.anzeige_text(), "");
    f.sterne = 2;
    EXPECT_EQ(f.anzeige_text(), "★★☆");
    f.sterne = 3;
    EXPECT_EQ(f.anzeige_text(), "★★★");
}

TEST(fahndung_regeln, pursuit_routes_run_along_the_streets) {
    using v = glm::vec3;
    struct zeile {
        const char* was;
        v von, ziel;
        std::vector<v> soll;
    };
    const zeile ZEILEN[] = {
        {"both on north-south streets", {41, 0, 10}, {201, 0, 150}, {{40, 0, 40}, {200, 0, 40}, {201, 0, 150}}},
        {"same north-south street: straight to her", {41, 0, 10}, {41.5f, 0, 150}, {{41.5f, 0, 150}}},
        {"car north-south, target east-west", {41, 0, 10}, {150, 0, 121}, {{40, 0, 120}, {150, 0, 121}}},
        {"car east-west, target north-south", {10, 0, 41}, {199, 0, 150}, {{200, 0, 40}, {199, 0, 150}}},
        {"both on east-west streets", {10, 0, 41}, {150, 0, 201}, {{40, 0, 40}, {40, 0, 200}, {150, 0, 201}}},
        {"same east-west street: straight to her", {10, 0, 41}, {150, 0, 40.5f}, {{150, 0, 40.5f}}},
        {"a corner within 7 m is dropped", {41, 0, 36}, {201, 0, 150}, {{200, 0, 40}, {201, 0, 150}}},
        {"the target itself is never dropped", {40, 0, 40}, {42, 0, 43}, {{42, 0, 43}}},
    };
    for (const auto& z : ZEILEN) {
        const auto r = fahndung::route(z.von, z.ziel);
        ASSERT_EQ(r.size(), z.soll.size()) << z.was;
        for (size_t i = 0; i < r.size(); ++i) EXPECT_LT(glm::distance(r[i], z.soll[i]), 1e-3f) << z.was << " " << i;
    }
    // Pursuit cars come from crossings strictly between 85 and 170 m away.
    const glm::vec3 sie{35.f, 0.f, 60.f};
    const auto plaetze = fahndung::streifen_plaetze(sie);
    EXPECT_FALSE(plaetze.empty());
    for (const auto& p : plaetze) {
        const float d = glm::length(glm::vec2(p.x - sie.x, p.z - sie.z));
        EXPECT_GT(d, 85.f);
        EXPECT_LT(d, 170.f);
    }
    EXPECT_FLOAT_EQ(fahndung::jagd_tempo(1), 18.9f);
    EXPECT_FLOAT_EQ(fahndung::jagd_tempo(3), 21.7f);
}

TEST_F(fahndung_test, offences_count_only_while_police_are_allowed) {
    heldin({40.f, 0.f, 40.f});
    machen(false);
    struct zeile {
        const char* was;
        std::function<void()> vorher, nachher;
    };
    engine::node* gegner = nullptr;
    const zeile ZEILEN[] = {
        {"chapter 1", [] { spiel::karriere::daten["liga"] = 1; }, [] { spiel::karriere::daten["liga"] = 2; }},
        {"play not begun", [] { spiel::lauf().gestartet = false; }, [] { spiel::lauf().gestartet.reset(); }},
        {"an enemy standing",
         [&] {
             gegner = puppe({0, 0, 30});
         },
         [&] {
             gegner->queue_free();
             tick();
         }},
    };
    for (const auto& z : ZEILEN) {
        z.vorher();
        EXPECT_FALSE(f->aktiv_erlaubt()) << z.was;
        f->vergehen("Passant angefahren!");
        EXPECT_EQ(f->sterne, 0) << z.was;
        EXPECT_FLOAT_EQ(f->sperre, 0.f) << z.was;
        z.nachher();
    }
    // A knocked-out enemy holds nothing.
    auto* liegt = puppe({0, 0, 30});
    liegt->tot = true;
    EXPECT_TRUE(f->aktiv_erlaubt());

    f->vergehen("Passant angefahren!");
    EXPECT_EQ(f->sterne, 1);
    EXPECT_EQ(f->meldung, "Passant angefahren!");
    // The lock drops the next offence within 2 s, the one after it counts.
    sekunden(1.0);
    f->vergehen("Polizeiauto gerammt!");
    EXPECT_EQ(f->sterne, 1);
    sekunden(1.1);
    f->vergehen("Polizeiauto gerammt!", 2);
    EXPECT_EQ(f->sterne, 3);
    // At 3 stars an offence shows nothing but starts the unseen time again.
    sekunden(5.0);
    EXPECT_GT(f->ruhe, 4.f);
    EXPECT_EQ(f->meldung, "");
    f->vergehen("Passant angefahren!");
    EXPECT_EQ(f->sterne, 3);
    EXPECT_FLOAT_EQ(f->ruhe, 0.f);
    EXPECT_EQ(f->meldung, "");
}

TEST_F(fahndung_test, thefts_are_judged_by_the_car_taken) {
    heldin({0.f, 0.f, -10.f});
    machen(false);
    auto* eigen = wagen(spiel::fahrzeug::MODELL, {0, 0, 0});
    eigen->add_to_group(spiel::fahrzeug::ZAHRAS_AUTO);
    auto* streife = wagen(spiel::fahrzeug::MODELL, {10, 0, 0});
    streife->renn_aktiv = true;
    auto* normal = wagen(spiel::fahrzeug::MODELL, {20, 0, 0});
    tick();
    f->diebstahl(*eigen, false);
    f->diebstahl(*streife, false);
    f->diebstahl(*normal, false);
    EXPECT_EQ(f->sterne, 0) << "her own car, a pursuit car and a parked car nobody saw";
    f->diebstahl(*normal, true);
    EXPECT_EQ(f->sterne, 1);
    EXPECT_EQ(f->meldung, "Autodiebstahl!");

    // A parked car taken in sight of a driverless police car.
    f->sterne = 0;
    f->sperre = 0;
    auto* polizei = wagen("fahrzeuge/fairheaven_polizei.glb", {60, 0, 0});
    tick();
    EXPECT_TRUE(polizei->is_in_group(spiel::fahrzeug::POLIZEI));
    f->diebstahl(*normal, false);
    EXPECT_EQ(f->sterne, 1);
    EXPECT_EQ(f->meldung, "Autodiebstahl – die Polizei hat's gesehen!");
    // The police car itself: two stars.
    f->sterne = 0;
    f->sperre = 0;
    f->diebstahl(*polizei, false);
    EXPECT_EQ(f->sterne, 2);
    EXPECT_EQ(f->meldung, "Polizeiauto gestohlen!");
}

TEST_F(fahndung_test, out_of_sight_the_stars_fade_one_each_12_seconds) {
    heldin({40.f, 0.f, 40.f});
    machen(false);  // no police model: no car ever sees her
    f->vergehen("Polizeiauto gestohlen!", 3);
    ASSERT_EQ(f->sterne, 3);
    std::vector<std::pair<int, std::string>> meldungen;
    std::string zuletzt = f->meldung;
    for (int i = 1; i <= 40 * 60; ++i) {
        tick();
        if (f->meldung != zuletzt && !f->meldung.empty()) meldungen.emplace_back(i, f->meldung);
        zuletzt = f->meldung;
    }
    ASSERT_EQ(meldungen.size(), 3u);
    EXPECT_EQ(meldungen[0].second, "Die Polizei verliert deine Spur …");
    EXPECT_EQ(meldungen[1].second, "Die Polizei verliert deine Spur …");
    EXPECT_EQ(meldungen[2].second, "Abgehängt!");
    EXPECT_NEAR(meldungen[0].first / 60.0, 12.0, 0.1);
    EXPECT_NEAR(meldungen[2].first / 60.0, 36.0, 0.2);
    EXPECT_EQ(f->sterne, 0);
    EXPECT_EQ(f->anzeige_text(), "");
    // The short message holds 2.5 s and fades over 0.8 s.
    EXPECT_EQ(f->meldung, "");
}

TEST_F(fahndung_test, a_stolen_police_car_brings_two_pursuers_and_standing_still_ends_in_an_arrest) {
    auto* k = tree.root()->make_child<spiel::karriere>();
    auto* buch = tree.root()->make_child<banner_buch>();
    spiel::karriere::daten["credits"] = 2500;
    heldin({40.f, 0.f, 40.f});
    machen();
    auto* polizei = wagen("fahrzeuge/fairheaven_polizei.glb", {40.f, 0.05f, 44.f});
    tick();
    f->diebstahl(*polizei, false);
    polizei->queue_free();
    tick();
    EXPECT_EQ(f->sterne, 2);
    EXPECT_EQ(streifen(), 2);
    for (auto& r : f->streifen) {
        EXPECT_TRUE(r->jagd);
        EXPECT_TRUE(r->renn_aktiv);
        EXPECT_FLOAT_EQ(r->renn_tempo, 20.3f);
        const float d = glm::length(glm::vec2(r->global_position().x - 40.f, r->global_position().z - 40.f));
        EXPECT_GT(d, 85.f);
        EXPECT_LT(d, 170.f);
    }
    // She stands; they come, and the countdown runs 3, 2, 1.
    std::vector<std::string> zeilen;
    for (int i = 0; i < 60 * 60 && f->sterne > 0; ++i) {
        tick();
        if (!f->meldung.empty() && (zeilen.empty() || zeilen.back() != f->meldung)) zeilen.push_back(f->meldung);
    }
    ASSERT_EQ(f->sterne, 0) << "no arrest within a minute";
    const std::vector<std::string> SOLL = {"Polizei! Fahr weg! (3)", "Polizei! Fahr weg! (2)",
                                           "Polizei! Fahr weg! (1)"};
    ASSERT_GE(zeilen.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(zeilen.end() - 3, zeilen.end()), SOLL);
    EXPECT_EQ(spiel::karriere::credits(), 2250);
    ASSERT_EQ(buch->banner.size(), 1u);
    EXPECT_EQ(buch->banner[0].first, "FESTGENOMMEN\nStrafe: 250 Credits");
    EXPECT_FLOAT_EQ(buch->banner[0].second, 3.0f);
    // The pursuit is over: the cars stand dark and silent, and go once she is 60 m away.
    for (auto& r : f->streifen) {
        EXPECT_FALSE(r->jagd);
        EXPECT_TRUE(r->renn_fertig);
    }
    s->teleport({-150.f, 0.f, -150.f});
    sekunden(0.5);
    EXPECT_EQ(streifen(), 0);
    (void)k;
}

TEST_F(fahndung_test, the_arrest_countdown_falls_back_as_she_drives_off_and_a_broke_heroine_is_warned) {
    tree.root()->make_child<spiel::karriere>();
    auto* buch = tree.root()->make_child<banner_buch>();
    spiel::karriere::daten["credits"] = 0;
    heldin({40.f, 0.f, 40.f});
    machen();
    f->vergehen("Passant angefahren!");
    tick();
    ASSERT_EQ(streifen(), 1);
    // Bring the car to a stand beside her.
    spiel::fahrzeug* a = f->streifen[0].get();
    a->teleport({44.f, 0.05f, 40.f});
    for (int i = 0; i < 150 && f->festnahme < 1.5f; ++i) {
        a->teleport({44.f, 0.05f, 40.f});
        tick();
    }
    ASSERT_GE(f->festnahme, 1.5f);
    // Far from it now: the countdown falls at the rate it rose and the line empties.
    s->teleport({40.f, 0.f, 60.f});
    for (int i = 0; i < 60; ++i) {
        a->teleport({44.f, 0.05f, 40.f});
        tick();
    }
    EXPECT_NEAR(f->festnahme, 0.5f, 0.05f);
    for (int i = 0; i < 40; ++i) {
        a->teleport({44.f, 0.05f, 40.f});
        tick();
    }
    EXPECT_FLOAT_EQ(f->festnahme, 0.f);
    EXPECT_EQ(f->meldung, "");
    // Back beside it and still: arrested without a fine.
    s->teleport({40.f, 0.f, 40.f});
    for (int i = 0; i < 4 * 60 && f->sterne > 0; ++i) {
        a->teleport({44.f, 0.05f, 40.f});
        tick();
    }
    EXPECT_EQ(f->sterne, 0);
    ASSERT_EQ(buch->banner.size(), 1u);
    EXPECT_EQ(buch->banner[0].first, "FESTGENOMMEN\nDiesmal nur verwarnt");
}
