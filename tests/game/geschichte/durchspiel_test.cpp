// Chapter 1 played through as a player would: from her home she walks to the courtyard, fights
// its three fights with a simple bot that only moves the stick and presses buttons, takes the
// next-fight button, and the chapter ends with her big message and the career holding chapter 2.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/io/asset_lookup.hpp"
#include "engine/physics/static_body.hpp"
#include "game/geschichte/karriere_wirkung.hpp"
#include "game/geschichte/runden.hpp"
#include "game/spielstand/karriere.hpp"
#include "tests/game/heldin/abwehr_testboden.hpp"

using spiel::karriere;
using spiel::runden;

namespace {

struct spielerin : verteidigerin {
    std::vector<std::string> meldungen;
    void zeige_meldung(const std::string& t, const std::string& k) override {
        spieler::zeige_meldung(t, k);
        meldungen.push_back(t + "|" + k);
    }
};

class durchspiel : public abwehr_testboden {
protected:
    spielerin* sie = nullptr;
    runden* r = nullptr;
    std::vector<std::string> gehalten;  // the movement actions the bot holds now

    void SetUp() override {
        abwehr_testboden::SetUp();
        spiel::lauf().zuruecksetzen();
        karriere::daten_verwerfen();
        // Ground under the whole way from home to the courtyard.
        auto boden = std::make_unique<engine::static_body>("Weg");
        boden->add_shape(engine::shape::box({400.f, 0.5f, 400.f}), glm::translate(glm::mat4(1.f), {0, -0.5f, 0}));
        tree.root()->add_child(std::move(boden));
    }
    void TearDown() override {
        for (const char* n : {"Runden", "Karriere"})
            if (auto* c = tree.root()->get_node(n)) tree.root()->remove_child(c).reset();
        karriere::daten_verwerfen();
        abwehr_testboden::TearDown();
    }
    void aufbauen() {
        auto h = std::make_unique<spielerin>();
        h->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f))->set_position({0, 0.875f, 0});
        h->make_child<engine::node_3d>("Figur");
        h->make_child<engine::camera_3d>("Kamera");
        sie = tree.root()->add_child(std::move(h));
        v = sie;
        for (const auto& z : spiel::spieler::BIBLIOTHEKEN)
            v->anim->add_library(std::string(z.name), clip_bibliothek(pack_laengen().at(std::string(z.name))));
        for (const char* n : {"idle", "run"})
            v->anim->get_animation(std::string(n) + "/mixamo_com")->set_loop_mode(engine::loop_mode::linear);
        r = tree.root()->make_child<runden>();
        tree.root()->make_child<karriere>()->make_child<spiel::karriere_wirkung>();
        tick(2);
    }

    // The stick towards a point on the ground, through her camera's turn, as a player holds it.
    void stick_nach(const glm::vec3& ziel) {
        glm::vec3 d = ziel - v->global_position();
        d.y = 0;
        std::vector<std::pair<const char*, float>> soll;
        if (glm::length(d) > 0.5f) {
            d = glm::normalize(d);
            const float c = std::cos(v->kamera_dreh), sn = std::sin(v->kamera_dreh);
            const float ex = d.x * c - d.z * sn, ey = d.x * sn + d.z * c;
            soll = {{"rechts", std::max(ex, 0.f)}, {"links", std::max(-ex, 0.f)},
                    {"zurueck", std::max(ey, 0.f)}, {"vor", std::max(-ey, 0.f)}};
        }
        loslassen();
        for (auto [a, st] : soll)
            if (st > 0.05f) {
                send(engine::action_event(a, true, st));
                gehalten.emplace_back(a);
            }
    }
    void loslassen() {
        for (auto& a : gehalten) send(engine::action_event(a, false));
        gehalten.clear();
    }
    // A press inside a frame, as the window delivers it.
    void druecken(const char* aktion) {
        in.begin_frame();
        send(engine::action_event(aktion, true));
        tree.physics_frame(SCHRITT);
        tree.process_frame(SCHRITT);
        engine::clock::advance_fake_ms(16);
        halten(aktion, false);
    }
    spiel::gegner* naechster() const {
        spiel::gegner* best = nullptr;
        float bd = 1e9f;
        for (auto* n : tree.group_members("gegner"))
            if (auto* g = dynamic_cast<spiel::gegner*>(n); g && !g->tot) {
                float dd = glm::length(g->global_position() - v->global_position());
                if (dd < bd) bd = dd, best = g;
            }
        return best;
    }
    bool geschafft() const {
        for (auto& m : sie->meldungen)
            if (m.starts_with("KAPITEL 1 GESCHAFFT!")) return true;
        return false;
    }
    // The bot: walk to the place, close in on the nearest enemy and punch, press on through
    // buttons and messages. Returns the fights it saw started.
    int spielen(double sekunden, int* niederlagen = nullptr) {
        int runde_zuletzt = r->runde, kaempfe = 0;
        for (int f = 0; f < int(sekunden * 60) && !geschafft(); ++f) {
            if (r->runde != runde_zuletzt) ++kaempfe, runde_zuletzt = r->runde;
            if (v->tot) {
                loslassen();
                if (niederlagen && f % 120 == 0) ++*niederlagen;
                if (f % 30 == 0) druecken("schlagen");  // continue once the message allows it
                else tick(1);
                continue;
            }
            if (r->knopf_wartet()) {
                loslassen();
                druecken("schlagen");
                continue;
            }
            if (r->ziel_aktiv) {
                if (f % 10 == 0) stick_nach(r->ort);
                tick(1);
                continue;
            }
            if (auto* g = naechster()) {
                const float dd = glm::length(g->global_position() - v->global_position());
                if (dd > 1.4f) {
                    if (f % 6 == 0) stick_nach(g->global_position());
                    tick(1);
                } else {
                    loslassen();
                    if (f % 18 == 0) druecken("schlagen");
                    else tick(1);
                }
                continue;
            }
            loslassen();
            tick(1);
        }
        loslassen();
        return kaempfe;
    }
};

} // namespace

TEST_F(durchspiel, chapter_one_from_home_to_its_end) {
    aufbauen();
    ASSERT_TRUE(r->ziel_aktiv);
    const int kaempfe = spielen(600);
    ASSERT_TRUE(geschafft()) << "fight " << r->runde << ", " << (r->ziel_aktiv ? "on the way" : "fighting")
                             << ", at " << v->global_position().x << "," << v->global_position().z;
    EXPECT_GE(kaempfe, 3);
    EXPECT_TRUE(v->gewonnen);
    tick(5);  // the career settles the win in its frame

    spiel::karriere::speichern();
    auto akte = nlohmann::json::parse(temp_folder::read(daten / "karriere.json"));
    EXPECT_EQ(akte["liga"], 2);
    EXPECT_EQ(akte["liga_max"], 2);
    EXPECT_EQ(akte["zwischen_runde"], 0);
    EXPECT_GT(akte["credits"].get<int64_t>(), 0);
    EXPECT_GT(akte["xp"].get<int64_t>(), 0);

    // Her continue: the soft restart into chapter 2.
    r->weich_neustarten(false);
    tick(2);
    EXPECT_EQ(r->liga, 2);
    EXPECT_TRUE(r->ziel_aktiv);
}
