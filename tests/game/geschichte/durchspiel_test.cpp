// Chapter 1 played through as a player would: from her home she walks to the courtyard, fights
// its three fights with a simple bot that only moves the stick and presses buttons, sits through
// the dialogue scenes (skipping one), takes the next-fight button, and the chapter ends with her
// big message and the career holding chapter 2. Then the last fight of chapter 5: the boss calls
// its two helpers once it is below half, and the fight is won only once they are down as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/io/asset_lookup.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/ui/button.hpp"
#include "game/gegner/gegner.hpp"
#include "game/geschichte/karriere_wirkung.hpp"
#include "game/geschichte/runden.hpp"
#include "game/geschichte/szene.hpp"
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
    std::vector<std::string> gesagt;    // every subtitle shown, once each in order
    int szenen = 0;                     // scene players seen
    int ueberspringen_bei = -1;         // the scene (counted from 1) the bot skips
    engine::ref<spiel::szene> szene_jetzt;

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
    void aufbauen(bool mit_szenen = true) {
        auto h = std::make_unique<spielerin>();
        h->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f))
            ->set_position({0, 0.875f, 0});
        h->make_child<engine::node_3d>("Figur");
        h->make_child<engine::camera_3d>("Kamera");
        sie = tree.root()->add_child(std::move(h));
        v = sie;
        for (const auto& z : spiel::spieler::BIBLIOTHEKEN)
            v->anim->add_library(std::string(z.name), clip_bibliothek(pack_laengen().at(std::string(z.name))));
        for (const char* n : {"idle", "run"})
            v->anim->get_animation(std::string(n) + "/mixamo_com")->set_loop_mode(engine::loop_mode::linear);
        r = tree.root()->make_child<runden>();
        r->szenen_aktiv = mit_szenen;  // read when the chapter opens, at the end of the frame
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
            soll = {{"rechts", std::max(ex, 0.f)},
                    {"links", std::max(-ex, 0.f)},
                    {"zurueck", std::max(ey, 0.f)},
                    {"vor", std::max(-ey, 0.f)}};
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
    // Writes down what a running scene says; skips the chosen one once it has spoken.
    void szene_ansehen() {
        auto* sz = tree.root()->find_child_of_type<spiel::szene>(false);
        if (!sz) return;
        if (sz != szene_jetzt.get()) {
            szene_jetzt = engine::ref<spiel::szene>(sz);
            ++szenen;
        }
        const std::string t = sz->untertitel();
        if (!t.empty() && (gesagt.empty() || gesagt.back() != t)) gesagt.push_back(t);
        if (szenen == ueberspringen_bei && !t.empty())
            if (auto* b = dynamic_cast<engine::button*>(sz->find_child("Ueberspringen"))) b->pressed.emit();
    }
    bool gesehen(const spiel::dialog_zeile& z) const {
        const std::string t = std::string(z.sprecher) + ":  " + std::string(z.text);
        return std::find(gesagt.begin(), gesagt.end(), t) != gesagt.end();
    }
    // The bot: walk to the place, close in on the nearest enemy and punch, press on through
    // buttons and messages. Returns the fights it saw started.
    int spielen(double sekunden, int* niederlagen = nullptr) {
        int runde_zuletzt = r->runde, kaempfe = 0;
        for (int f = 0; f < int(sekunden * 60) && !geschafft(); ++f) {
            szene_ansehen();
            if (r->runde != runde_zuletzt) ++kaempfe, runde_zuletzt = r->runde;
            if (v->tot) {
                loslassen();
                if (niederlagen && f % 120 == 0) ++*niederlagen;
                if (f % 30 == 0)
                    druecken("schlagen");  // continue once the message allows it
                else
                    tick(1);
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
                    if (f % 18 == 0)
                        druecken("schlagen");
                    else
                        tick(1);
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

}  // namespace

TEST_F(durchspiel, chapter_one_from_home_to_its_end) {
    aufbauen();
    ASSERT_TRUE(r->ziel_aktiv);
    ueberspringen_bei = 2;  // the scene at the first fight
    const int kaempfe = spielen(600);
    ASSERT_TRUE(geschafft()) << "fight " << r->runde << ", " << (r->ziel_aktiv ? "on the way" : "fighting") << ", at "
                             << v->global_position().x << "," << v->global_position().z;
    EXPECT_GE(kaempfe, 3);
    EXPECT_TRUE(v->gewonnen);
    // The opening and the closing scene to their last line, the first fight's only to its first.
    const auto vorher = spiel::kapitel_tabellen::szene(1, "vorher");
    const auto start = spiel::kapitel_tabellen::szene(1, "start");
    const auto ende = spiel::kapitel_tabellen::szene(1, "ende");
    EXPECT_EQ(szenen, 3);
    EXPECT_TRUE(gesehen(vorher.front()) && gesehen(vorher.back()));
    EXPECT_TRUE(gesehen(start.front()));
    EXPECT_FALSE(gesehen(start.back())) << "skipped";
    EXPECT_TRUE(gesehen(ende.front()) && gesehen(ende.back()));
    EXPECT_FALSE(v->in_szene);
    EXPECT_FALSE(v->im_auto);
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

TEST_F(durchspiel, the_boss_of_chapter_five_calls_its_helpers_and_the_fight_waits_for_them) {
    // The resume point of chapter 5 at its last fight, scenes off: straight to the boss.
    karriere::daten_laden();
    karriere::daten["liga"] = 5;
    karriere::daten["liga_max"] = 5;
    karriere::daten["zwischen_liga"] = 5;
    karriere::daten["zwischen_runde"] = 2;
    karriere::speichern();
    aufbauen(false);
    ASSERT_EQ(r->liga, 5);
    v->teleport(r->ort + glm::vec3(0, 0.1f, 10));
    for (int i = 0; i < 120 && r->ziel_aktiv; ++i) tick(1);
    ASSERT_EQ(r->runde, 3);
    tick(2);
    spiel::gegner* boss = nullptr;
    for (auto* n : tree.group_members("gegner"))
        if (auto* g = dynamic_cast<spiel::gegner*>(n); g && g->typ == "architekt") boss = g;
    ASSERT_TRUE(boss) << "the last fight of chapter 5 is the boss's";
    const size_t vorher = tree.group_size("gegner");

    // The bot fights; the boss is worn down to just above half, so her punches take it below.
    boss->leben = 0.5f * boss->max_leben + 1.f;
    for (int f = 0; f < 60 * 60 && !boss->verstaerkung_gerufen && !v->tot; ++f) {
        const float dd = glm::length(boss->global_position() - v->global_position());
        if (dd > 1.4f) {
            if (f % 6 == 0) stick_nach(boss->global_position());
            tick(1);
        } else {
            loslassen();
            if (f % 18 == 0)
                druecken("schlagen");
            else
                tick(1);
        }
    }
    loslassen();
    ASSERT_TRUE(boss->verstaerkung_gerufen);
    tick(2);
    std::vector<std::string> helfer;
    for (auto* n : tree.group_members("gegner"))
        if (auto* g = dynamic_cast<spiel::gegner*>(n); g && g != boss) helfer.push_back(g->modell);
    EXPECT_EQ(tree.group_size("gegner"), vorher + 2);
    EXPECT_EQ(helfer.size(), vorher + 1) << "the fight's own enemies and the two helpers";
    EXPECT_NE(std::find(helfer.begin(), helfer.end(), "james"), helfer.end());
    EXPECT_NE(std::find(helfer.begin(), helfer.end(), "alex"), helfer.end());

    // The boss down is not the fight won while a helper stands.
    for (auto* n : tree.group_members("gegner"))
        if (auto* g = dynamic_cast<spiel::gegner*>(n); g && g->modell != "james") g->leben = 0, g->tot = true;
    tick(30);
    EXPECT_FALSE(v->gewonnen);
    for (auto* n : tree.group_members("gegner"))
        if (auto* g = dynamic_cast<spiel::gegner*>(n)) g->leben = 0, g->tot = true;
    for (int i = 0; i < 240 && !v->gewonnen; ++i) tick(1);
    EXPECT_TRUE(v->gewonnen);
    tick(5);
    EXPECT_EQ(karriere::zahl("liga", 0), 1) << "the story's end sends the career back to chapter 1";
}
