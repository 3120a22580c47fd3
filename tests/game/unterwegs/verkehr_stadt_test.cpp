// Traffic and the police in the whole city, headless: the city root with its traffic and wanted
// level, the heroine driving her own car round a loop of streets. A long run checks that no
// traffic car gets stuck, leaves the net or drives through a house and that the count holds;
// two chases end, one in an arrest and one shaken off. VESK_SOAK_SEKUNDEN shortens the run,
// VESK_SOAK_SAAT draws other turns.
#include <cstdlib>
#include <map>

#include "game/kampf/runden_ziel.hpp"
#include "game/spielstand/karriere.hpp"
#include "game/unterwegs/fahndung.hpp"
#include "game/unterwegs/verkehr.hpp"
#include "game/welt/stadt.hpp"
#include "tests/game/unterwegs/auto_testboden.hpp"
#include "tests/game/unterwegs/runden_fahrerin.hpp"

namespace {

float flach(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

class verkehr_stadt_test : public auto_testboden {
protected:
    spiel::stadt* welt = nullptr;
    spiel::verkehr* verkehr = nullptr;
    spiel::fahndung* fahndung = nullptr;
    spiel::fahrzeug* ihr_auto = nullptr;
    tests::runden_fahrerin fahrerin;

    void SetUp() override {
        auto_testboden::SetUp();
        // Every car draws its turns from the shared source: seeded, the run is the same each time.
        const char* saat = std::getenv("VESK_SOAK_SAAT");
        engine::global_random().seed(saat ? std::strtoull(saat, nullptr, 10) : 3417);
        spiel::karriere::daten_verwerfen();
        spiel::karriere::daten_laden();
        spiel::karriere::daten["liga"] = 2;
        auto feld = std::make_unique<engine::static_body>("Feld");
        feld->add_shape(engine::shape::box({1000.f, 0.5f, 1000.f}), glm::translate(glm::mat4(1.f), {0, -0.5f, 0}));
        tree.root()->add_child(std::move(feld));
        spiel::welt_fabriken f;
        f["verkehr"] = [] {
            auto v = std::make_unique<spiel::verkehr>();
            v->zufall.seed(3417);
            return v;
        };
        f["fahndung"] = [] {
            auto v = std::make_unique<spiel::fahndung>();
            v->zufall.seed(17);
            return v;
        };
        auto* umgebung = tree.root()->make_child<engine::node_3d>("Umgebung");
        welt = umgebung->add_child(std::make_unique<spiel::stadt>(std::move(f)));
        verkehr = welt->get_node_as<spiel::verkehr>("Verkehr");
        fahndung = welt->get_node_as<spiel::fahndung>("Fahndung");
    }
    void TearDown() override {
        auto_testboden::TearDown();
        spiel::karriere::daten_verwerfen();
    }

    // Her car on the loop's first leg, and her in it.
    void losfahren() {
        heldin(tests::runden_fahrerin::START + glm::vec3(2.f, -0.05f, 0.f));
        ihr_auto = wagen(spiel::fahrzeug::MODELL, tests::runden_fahrerin::START, tests::runden_fahrerin::START_GIER);
        ihr_auto->add_to_group(spiel::fahrzeug::ZAHRAS_AUTO);
        tick();
        einsteigen_druecken();
        tick();
        ASSERT_TRUE(ihr_auto->gefahren());
    }

    static double soak_sekunden(double standard) {
        const char* s = std::getenv("VESK_SOAK_SEKUNDEN");
        return s ? std::atof(s) : standard;
    }
};

struct banner_buch : engine::node, spiel::runden_ziel {
    std::vector<std::string> banner;
    banner_buch() : engine::node("Runden") { add_to_group("runden"); }
    void weich_neustarten(bool) override {}
    void zeige_banner(const std::string& t, float) override { banner.push_back(t); }
};

// How far a point lies inside the nearest block, 0 on a street: a car's centre there drives
// through the houses.
float im_block(const glm::vec3& p) {
    const float dx = std::abs(p.x - spiel::fahr_regeln::strasse_nahe(p.x));
    const float dz = std::abs(p.z - spiel::fahr_regeln::strasse_nahe(p.z));
    return std::max(0.f, std::min(dx, dz) - 8.f);
}

}  // namespace

TEST_F(verkehr_stadt_test, ten_minutes_of_traffic_while_she_drives_a_loop) {
    losfahren();
    ASSERT_NE(verkehr, nullptr);
    const double dauer = soak_sekunden(600.0);
    struct spur {
        glm::vec3 ort;
        double seit;
    };
    std::map<uint64_t, spur> stand;  // where each car last moved a metre, and when
    double laengstes_warten = 0.0, zeit = 0.0;
    int proben = 0, voll = 0, hoechst = 0;
    float tiefster_block = 0.f, weitest = 0.f;
    for (int i = 0; zeit < dauer; ++i) {
        fahrerin.lenken(in, *ihr_auto, 14.f, true);
        tick();
        zeit += SCHRITT;
        if (i % 6) continue;
        const int n = verkehr->fahrende();
        if (zeit > 6.0) {
            ++proben;
            voll += n == verkehr->anzahl;
        }
        hoechst = std::max(hoechst, n);
        for (auto& c : verkehr->children()) {
            auto* a = dynamic_cast<spiel::fahrzeug*>(c.get());
            if (!a || !a->ki) continue;
            const glm::vec3 p = a->global_position();
            tiefster_block = std::max(tiefster_block, im_block(p));
            weitest = std::max({weitest, std::abs(p.x), std::abs(p.z)});
            auto [it, neu] = stand.try_emplace(a->id(), spur{p, zeit});
            if (!neu && flach(p, it->second.ort) > 1.f) it->second = {p, zeit};
            laengstes_warten = std::max(laengstes_warten, zeit - it->second.seit);
        }
    }
    tests::runden_fahrerin::loslassen(in);
    EXPECT_LE(laengstes_warten, 10.0) << "a traffic car stood still that long";
    EXPECT_LE(tiefster_block, 0.5f) << "a traffic car went into a block";
    EXPECT_LE(weitest, 370.f) << "a traffic car left the net";
    EXPECT_LE(hoechst, verkehr->anzahl);
    EXPECT_GE(double(voll) / proben, 0.85) << "the count did not hold";
    EXPECT_GT(stand.size(), size_t(verkehr->anzahl));
    // She really drove: at least a lap every two minutes.
    EXPECT_GE(fahrerin.ecken, int(dauer / 120.0) * 4);
    std::printf("verkehr soak: %.0f s, %zu cars seen, longest standstill %.1f s, full %.0f %%, %d corners\n", dauer,
                stand.size(), laengstes_warten, 100.0 * voll / proben, fahrerin.ecken);
}

TEST_F(verkehr_stadt_test, standing_on_the_street_ends_in_an_arrest) {
    tree.root()->make_child<spiel::karriere>();
    auto* buch = tree.root()->make_child<banner_buch>();
    spiel::karriere::daten["credits"] = 999;
    heldin({-117.f, 0.f, 60.f});
    fahndung->vergehen("Passant angefahren!");
    fahndung->sperre = 0.f;
    fahndung->vergehen("Polizeiauto gerammt!");
    ASSERT_EQ(fahndung->sterne, 2);
    double zeit = 0.0;
    while (fahndung->sterne > 0 && zeit < 90.0) {
        tick();
        zeit += SCHRITT;
    }
    ASSERT_EQ(fahndung->sterne, 0) << "no arrest within 90 s";
    EXPECT_EQ(spiel::karriere::credits(), 899);
    ASSERT_EQ(buch->banner.size(), 1u);
    EXPECT_EQ(buch->banner[0], "FESTGENOMMEN\nStrafe: 100 Credits");
    std::printf("arrest after %.1f s\n", zeit);
}

TEST_F(verkehr_stadt_test, a_fast_car_shakes_the_pursuit_off) {
    losfahren();
    // The shop's best engine and then some: faster than the pursuit on the straights.
    ihr_auto->tempo_bonus = 1.4f;
    fahndung->vergehen("Zu schnell an der Streife vorbei!");
    ASSERT_EQ(fahndung->sterne, 1);
    std::vector<std::string> meldungen;
    double zeit = 0.0;
    float naechst = 1e9f;  // the closest a pursuit car came
    bool los = false;      // she waits until a pursuit car has her in sight, then drives off
    while (fahndung->sterne > 0 && zeit < 150.0) {
        los = los || naechst < 0.8f * spiel::fahndung::SICHT;
        if (los) fahrerin.lenken(in, *ihr_auto, 30.f);
        tick();
        zeit += SCHRITT;
        for (auto& r : fahndung->streifen)
            if (r.get()) naechst = std::min(naechst, flach(r->global_position(), ihr_auto->global_position()));
        if (!fahndung->meldung.empty() && (meldungen.empty() || meldungen.back() != fahndung->meldung))
            meldungen.push_back(fahndung->meldung);
    }
    tests::runden_fahrerin::loslassen(in);
    ASSERT_EQ(fahndung->sterne, 0) << "still wanted after 150 s";
    EXPECT_EQ(meldungen.back(), "Abgehängt!");
    EXPECT_FLOAT_EQ(fahndung->festnahme, 0.f);
    EXPECT_LT(naechst, spiel::fahndung::SICHT) << "the pursuit never saw her";
    std::printf("shaken off after %.1f s, the pursuit came within %.0f m\n", zeit, naechst);
}
