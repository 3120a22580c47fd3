#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/platform/web_bridge.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/multimesh_instance.hpp"
#include "game/schale/grafik.hpp"
#include "game/welt/boden.hpp"
#include "game/welt/heim_frei.hpp"
#include "game/welt/stadt.hpp"

using spiel::stadt;

namespace {

// A service stand-in that notes, while it starts, its name and what it found.
struct probe : engine::node {
    // Borrowed, not owned: the tests declare the log before the tree, so it is destroyed after the
    // probes that point to it.
    std::vector<std::string>* log;
    std::string skript;
    // The base class is initialised before the members, so the name is put together from s before
    // s is moved away.
    probe(std::vector<std::string>* l, std::string s) : engine::node("probe_" + s), log(l), skript(std::move(s)) {}
    // Each suffix appears only when its lookup had the expected result, so a service started on
    // the wrong side of the ground, or before the weather, changes the log text and fails the
    // comparison.
    void ready() override {
        std::string eintrag = name();
        if (skript == "anim_lod" && !parent()->get_node("boden")) eintrag += " (before the city)";
        if (skript == "verkehr" && parent()->get_node("boden")) eintrag += " (after the city)";
        if (skript == "tageszeit" && tree()->first_in_group("wetter")) eintrag += " (found the weather)";
        log->push_back(eintrag);
    }
};

// Gives one factory for each entry of the service table, keyed by its script name. A new table
// entry therefore gets a probe by itself, but the expected lists and the count below must be
// extended by hand.
spiel::welt_fabriken alle_fabriken(std::vector<std::string>* log) {
    spiel::welt_fabriken f;
    for (const auto& d : spiel::WELT_DIENSTE) {
        std::string s = d.skript;
        // Both captures are copies because the factory runs long after this loop: a reference to s
        // would dangle.
        f[s] = [log, s] {
            auto p = std::make_unique<probe>(log, s);
            // The group is joined before the node is handed over, so the weather can be found by
            // group as soon as it is in the tree.
            if (s == "wetter") p->add_to_group("wetter");
            return p;
        };
    }
    return f;
}

}  // namespace

TEST(stadt, creates_every_service_in_its_order_each_started_before_the_next) {
    std::vector<std::string> log;
    engine::scene_tree tree;
    auto* s = tree.root()->make_child<stadt>(alle_fabriken(&log));
    // Names without the "probe_" prefix were given by the city. They show up in the log, so the
    // renaming has to happen before ready() runs.
    const std::vector<std::string> SOLL = {"AnimLod (before the city)",
                                           "Verkehr (after the city)",
                                           "Passanten",
                                           "probe_minikarte",
                                           "probe_filmlook",
                                           "Dampf",
                                           "probe_wolken",
                                           "probe_wind",
                                           "probe_tauben",
                                           "probe_gleiter",
                                           "Skyline",
                                           "Belohnungen",
                                           "Ereignisse",
                                           "Leben",
                                           "Tiere",
                                           "Sammeln",
                                           "Rennen",
                                           "UntergrundArena",
                                           "Leistung",
                                           "Wetter",
                                           "Tageszeit (found the weather)",
                                           "Fahndung",
                                           "Viertel",
                                           "Auftraege",
                                           "Aufgaben",
                                           "KampfExtras",
                                           "Strassenkampf",
                                           "Serie",
                                           "Tagebuch",
                                           "Revier",
                                           "Ergebnis"};
    EXPECT_EQ(log, SOLL);
    ASSERT_EQ(s->dienste().size(), 31u);
    EXPECT_EQ(s->dienste().front().get(), s->get_node("AnimLod"));
    EXPECT_EQ(s->get_node("Verkehr")->parent(), s);
}

TEST(stadt, skips_services_not_built_yet_and_keeps_the_order_of_the_rest) {
    std::vector<std::string> log;
    auto alle = alle_fabriken(&log);
    spiel::welt_fabriken einige;
    // The keys are neither in start order nor is the expected result alphabetical: the weather
    // must still come before the time of day. The order has to come from the service table, not
    // from the map or from registration.
    for (const char* k : {"tageszeit", "anim_lod", "wetter", "minikarte"}) einige[k] = alle[k];
    einige["verkehr"] = nullptr;  // registered but empty: skipped too
    engine::scene_tree tree;
    tree.root()->make_child<stadt>(einige);
    const std::vector<std::string> SOLL = {"AnimLod (before the city)", "probe_minikarte", "Wetter",
                                           "Tageszeit (found the weather)"};
    EXPECT_EQ(log, SOLL);
}

TEST(stadt, the_city_stands_without_services_and_without_her_and_the_ground_is_the_first_material) {
    engine::scene_tree tree;
    auto* s = tree.root()->make_child<stadt>();
    EXPECT_EQ(s->name(), "Stadt");
    auto* boden = s->get_node_as<engine::node_3d>("boden");
    ASSERT_NE(boden, nullptr);
    EXPECT_FLOAT_EQ(boden->position().y, 0.002f);
    ASSERT_FALSE(boden->children().empty());
    auto* teil = dynamic_cast<engine::multimesh_instance*>(boden->children().front().get());
    ASSERT_NE(teil, nullptr);
    ASSERT_GE(s->shader_materialien->size(), 1u);
    // Compared as a pointer below: the ground batch must draw with the very object in the list, so
    // that a uniform set through the list reaches the ground.
    auto& erster = (*s->shader_materialien)[0];
    EXPECT_EQ(erster->name, "stadt_boden");
    EXPECT_EQ(teil->item().material_override, erster);
    // std::get throws if the uniform holds another type than float, so this checks the type along
    // with the value.
    auto wert = [&](const char* u) { return std::get<float>(*erster->get(u)); };
    EXPECT_FLOAT_EQ(wert("raster"), 80.f);
    EXPECT_FLOAT_EQ(wert("block"), 64.f);
    for (const char* u : {"nacht", "regen", "blitz", "einfach"}) EXPECT_TRUE(erster->has_uniform(u)) << u;
    // Several frames must run through with no player in the tree, and no wall bodies may come of
    // it.
    for (int i = 0; i < 10; ++i) tree.process_frame(1.0 / 60);
    EXPECT_TRUE(s->wand_koerper.empty());
}

// The ground's tiles: squares that lay the surface once over, each within one block strip, and
// nothing where the quay's water is.
TEST(stadt, the_ground_tiles_cover_the_land_once_and_none_lies_in_the_water) {
    using spiel::boden, spiel::KAI, spiel::RASTER;
    const auto kacheln = boden::kacheln();
    const float rand = boden::SEITE * 0.5f;
    for (float x = -rand + 0.7f; x < rand; x += 2.9f)
        for (float z = -rand + 0.3f; z < rand; z += 3.1f) {
            // The comparisons below are strict, so a point exactly on a shared edge counts for
            // neither tile. Keep this in mind when changing the offsets or step widths of the
            // samples.
            int treffer = 0;
            for (const auto& k : kacheln)
                if (std::abs(x - k.mitte.x) < k.seite * 0.5f && std::abs(z - k.mitte.y) < k.seite * 0.5f) ++treffer;
            // Land needs both conditions, water only one. The 32 m beyond the quay line are left
            // unchecked, since a tile that starts on land may reach over it by up to the largest
            // side, 32.
            if (x < KAI && z > -KAI)
                ASSERT_EQ(treffer, 1) << x << ", " << z;
            else if (x > KAI + 32.f || z < -KAI - 32.f)
                ASSERT_EQ(treffer, 0) << x << ", " << z;
        }
    for (const auto& k : kacheln) {
        // No tile crosses a block edge or a street's edge: each is block, pavement-and-road or margin.
        const float x0 = k.mitte.x - k.seite * 0.5f, z0 = k.mitte.y - k.seite * 0.5f;
        for (float v : {x0, z0}) {
            // fmod keeps the sign of its first argument, so a thousand grid steps are added to
            // make it positive. For v = -40 that gives 79960, which leaves 40 in the 80 m grid, a
            // multiple of 8; v = -36 leaves 44 and fails.
            const float im_raster = std::fmod(v + 1000.f * RASTER, RASTER);
            EXPECT_TRUE(std::fmod(im_raster, 8.f) == 0.f) << v;
        }
        EXPECT_TRUE(k.seite == 8.f || k.seite == 16.f || k.seite == 32.f) << k.seite;
    }
}

// Only the names in the step table are read; no step is run here.
TEST(stadt, runs_its_frame_steps_in_order_streaming_first) {
    std::vector<std::string> namen;
    for (const auto& t : stadt::takt()) namen.push_back(t.name);
    EXPECT_EQ(namen, (std::vector<std::string>{"wand", "lampen", "feuer"}));
}

TEST(stadt, two_builds_give_the_same_digest_the_one_the_browser_checks_too) {
    engine::scene_tree a, b;
    auto* s1 = a.root()->make_child<stadt>();
    auto* s2 = b.root()->make_child<stadt>();
    EXPECT_EQ(s1->pruefsumme().size(), 16u);
    EXPECT_EQ(s1->pruefsumme(), s2->pruefsumme());
    // Both builds have the same digest, so it does not matter which of them published its value
    // last.
    EXPECT_EQ(engine::web_bridge::status_values().value("stadt", ""), s1->pruefsumme());
    // The browser test compares the page's digest with this file; a change to the city updates it.
    std::ifstream f(std::string(VESK_FIXTURES) + "/stadt_pruefsumme.txt");
    // Stays empty if the file cannot be read, which fails the comparison because a digest has 16
    // characters.
    std::string gespeichert;
    f >> gespeichert;
    EXPECT_EQ(gespeichert, s1->pruefsumme())
        << "the city changed: write " << s1->pruefsumme() << " into tests/fixtures/stadt_pruefsumme.txt";
}

TEST(stadt, the_digest_sees_a_change_in_a_batch_or_a_record) {
    // Applies the change before the node joins the tree and reads the digest after the build. The
    // build must therefore keep what is already in the batches and records: if it cleared them,
    // all the digests would be equal. The lambda returns the string by value, so it outlives the
    // tree.
    auto digest = [](auto&& aendern) {
        engine::scene_tree t;
        auto s = std::make_unique<stadt>();
        aendern(*s);
        return t.root()->add_child(std::move(s))->pruefsumme();
    };
    const std::string grund = digest([](stadt&) {});
    spiel::block_stapel_auftrag a;
    a.familie = "Poller";
    const std::string mit_poller = digest([&](stadt& s) {
        s.stapel = spiel::block_stapel::bilden(a, std::vector<glm::vec3>{{1, 0, 1}});
    });
    // The same batch with its one item moved by 1 cm along z: the digest has to cover the
    // placements, not just the family and the count.
    const std::string poller_versetzt = digest([&](stadt& s) {
        s.stapel = spiel::block_stapel::bilden(a, std::vector<glm::vec3>{{1, 0, 1.01f}});
    });
    const std::string mit_box = digest([](stadt& s) { s.wand_bloecke.aufzeichnen({1, 1, 1}, {0, 0, 0}); });
    EXPECT_NE(grund, mit_poller);
    EXPECT_NE(mit_poller, poller_versetzt);
    EXPECT_NE(grund, mit_box);
}

TEST(stadt, the_streets_get_props_parked_cars_wrecks_and_the_courtyards_their_fires) {
    engine::scene_tree t;
    std::vector<std::string> gebaut;
    auto s = std::make_unique<stadt>();
    // Set before add_child, because the cars are made during the build. The plain node replaces
    // the model, and the noted names show that the factory ran once for each parked car.
    s->auto_fabrik = [&](const spiel::park_auto& a) {
        gebaut.push_back(a.modell);
        return std::make_unique<engine::node_3d>("Geparkt");
    };
    auto* st = t.root()->add_child(std::move(s));
    EXPECT_EQ(st->feuer.size(), 4u);
    EXPECT_EQ(st->zuschauer.size(), 7u);
    ASSERT_FALSE(st->geparkt.empty());
    EXPECT_EQ(gebaut.size(), st->geparkt.size());
    int polizei = 0;
    for (const auto& a : st->geparkt) {
        polizei += a.modell == "fairheaven_polizei.glb";
        // No parked car stands in an item of furniture: she could not drive it off.
        for (const auto& m : st->moebel) {
            // AUTO_HALB fits a car lying along x. Yaw 0 has sine 0 and swaps the two halves, a
            // quarter turn has sine 1 and keeps them. The limit 0.7 is about the sine of 45
            // degrees, so a slightly askew car still gets the nearer axis.
            const bool laengs_x = std::abs(std::sin(a.gier)) > 0.7f;
            const glm::vec2 halb = laengs_x ? spiel::park_plan::AUTO_HALB
                                            : glm::vec2(spiel::park_plan::AUTO_HALB.y, spiel::park_plan::AUTO_HALB.x);
            EXPECT_FALSE(spiel::heim_frei::ueberlappt({a.ort.x, a.ort.z}, halb, {m.box.mitte.x, m.box.mitte.z},
                                                      {m.box.groesse.x * 0.5f, m.box.groesse.z * 0.5f}))
                << a.modell << " at " << a.ort.x << ", " << a.ort.z;
        }
    }
    EXPECT_EQ(polizei, 1);
    EXPECT_GT(st->wracks.size(), 0u);
    EXPECT_LE(st->wracks.size(), 14u);
    size_t wrack_knoten = 0;
    // rfind with position 0 can match only at the start, so this counts the children whose names
    // begin with "Wrack".
    for (const auto& c : st->children()) wrack_knoten += c->name().rfind("Wrack", 0) == 0;
    EXPECT_EQ(wrack_knoten, st->wracks.size());
    // Every family of props has batches; the furniture's boxes are in the collision records.
    for (const char* familie : {"Dreck_fleck_oel", "Moebel_Bank", "Moebel_Haltestelle", "Muell_Sack", "Muell_Papier"}) {
        size_t n = 0;
        for (const auto& b : st->stapel) n += b.auftrag.familie == familie;
        EXPECT_GT(n, 0u) << familie;
    }
    // The heat shimmer comes at the end of the build's frame, above the fire lights.
    t.process_frame(0.016);
    size_t hitze = 0;
    for (const auto& c : st->children()) hitze += c->name().rfind("Hitze", 0) == 0;
    // Depends on the graphics level loaded on the machine running the test: from level 1 there are
    // as many shimmers as fires, below it none.
    EXPECT_EQ(hitze, spiel::grafik::stufe_laden() >= 1 ? 4u : 0u);
}
