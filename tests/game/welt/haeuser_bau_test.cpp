#include <gtest/gtest.h>

#include <set>

#include "engine/core/scene_tree.hpp"
#include "engine/render/shader_material.hpp"
#include "game/welt/haeuser_bau.hpp"
#include "game/welt/stadt.hpp"
#include "game/welt/viertel_tabellen.hpp"

using spiel::haeuser_bau;
using spiel::haus;

namespace {

const spiel::block_seite& seite(const std::array<spiel::block_seite, 4>& s, int i) { return s[size_t(i)]; }

int etagen(const haus& h) { return int(std::lround((h.groesse.y - 0.8f) / 3.2f)); }

const spiel::stadt& stadt_einmal() {
    static engine::scene_tree tree;
    static spiel::stadt* s = tree.root()->make_child<spiel::stadt>();
    return *s;
}

}  // namespace

TEST(haeuser_bau, a_part_gets_houses_to_its_end_and_short_rests_join_the_last_house) {
    const auto s = haeuser_bau::seiten({160.f, -80.f});
    struct fall {
        float laenge;
        size_t haeuser;
    };
    // 5.5 m is less than any drawn width plus a 6 m rest: one house of 5.5 m; 0.5 m gets none.
    for (const fall f : {fall{5.5f, 1}, fall{0.5f, 0}, fall{0.4f, 0}}) {
        engine::pcg32 z(3417);
        std::vector<haus> h;
        haeuser_bau::reihe_bauen(seite(s, 0), 100.f, 100.f + f.laenge, false, z, h);
        ASSERT_EQ(h.size(), f.haeuser) << f.laenge;
        if (!h.empty()) {
            EXPECT_NEAR(h[0].groesse.x, f.laenge - 0.05f, 1e-4);
        }
    }
    // The drawn width would leave 5.9 m: the house takes the rest instead.
    engine::pcg32 z(99), vorschau = z;
    const auto& pr = haeuser_bau::PROFILE[size_t(spiel::viertel_tabellen::viertel_von({160.f, 0.f, -106.f}))];
    const float w = vorschau.randf_range(pr.breite_von, pr.breite_bis);
    std::vector<haus> h;
    haeuser_bau::reihe_bauen(seite(s, 0), 0.f, w + 5.9f, false, z, h);
    ASSERT_EQ(h.size(), 1u);
    EXPECT_NEAR(h[0].groesse.x, w + 5.9f - 0.05f, 1e-3);
}

TEST(haeuser_bau, a_row_takes_the_profile_of_its_own_strip_and_houses_stand_on_the_ground) {
    // The west row of block (0, 160) lies in the shadow yards though its block centre does not.
    const auto s = haeuser_bau::seiten({0.f, 160.f});
    ASSERT_EQ(spiel::viertel_tabellen::viertel_von({-26.f, 0.f, 160.f}), 2);
    ASSERT_EQ(spiel::viertel_tabellen::viertel_von({0.f, 0.f, 160.f}), 4);
    engine::pcg32 z(3417);
    std::vector<haus> h;
    haeuser_bau::reihe_bauen(seite(s, 2), 0.f, 400.f, false, z, h);
    ASSERT_GT(h.size(), 30u);
    for (size_t i = 0; i + 1 < h.size(); ++i) {
        EXPECT_LE(h[i].groesse.z, 11.f) << i;  // a row along z: its width lies along z
        EXPECT_GE(etagen(h[i]), 4);
        EXPECT_LE(etagen(h[i]), 6);
        EXPECT_FLOAT_EQ(h[i].mitte.y, h[i].groesse.y * 0.5f);
        EXPECT_FLOAT_EQ(h[i].mitte.x, -26.f);
        EXPECT_GE(h[i].groesse.x, 10.5f);
        EXPECT_LE(h[i].groesse.x, 12.f);
    }
}

TEST(haeuser_bau, the_city_keeps_kinds_alleys_and_batches_by_its_rules) {
    const auto& st = stadt_einmal();
    ASSERT_GT(st.haeuser.size(), 1000u);
    size_t zentrum = 0;
    for (const auto& h : st.haeuser) {
        // A tower facade only on houses of eight storeys or more.
        if (h.art == 3) {
            EXPECT_GE(etagen(h), 8);
        }
        EXPECT_GE(h.art, 0);
        EXPECT_LE(h.art, 3);
        const bool im_zentrum = std::abs(h.mitte.x) < 32.f && std::abs(h.mitte.z) < 32.f;
        if (im_zentrum) {
            ++zentrum;
            EXPECT_EQ(h.art, 0);
            EXPECT_GE(etagen(h), 4);
            EXPECT_LE(etagen(h), 5);
            // The south row of the centre keeps its alley from x = -3 to 3.
            if (std::abs(h.mitte.z - 26.f) < 0.01f) {
                EXPECT_TRUE(h.mitte.x + h.groesse.x * 0.5f <= -3.f + 1e-3f ||
                            h.mitte.x - h.groesse.x * 0.5f >= 3.f - 1e-3f)
                    << h.mitte.x;
            }
        }
    }
    EXPECT_GT(zentrum, 4u);
    // One facade batch for each row of a block, every block with some: the harbour's sheds are
    // houses too. A batch's houses share their block and side, and they hide what stands behind.
    size_t instanzen = 0;
    std::set<std::pair<int, int>> bloecke;
    for (const auto& b : st.stapel)
        if (b.auftrag.familie == "Haeuser") {
            instanzen += b.instanzen.size();
            bloecke.insert({b.block.x, b.block.z});
            EXPECT_TRUE(b.auftrag.schatten);
            EXPECT_TRUE(b.auftrag.deckt);
            EXPECT_FLOAT_EQ(b.auftrag.sicht, 420.f);
            for (const auto& d : b.instanzen) {
                EXPECT_TRUE(spiel::block_von(d.origin()) == b.block) << b.name;
                EXPECT_EQ(spiel::seite_im_block(d.origin()), b.seite) << b.name;
            }
        }
    EXPECT_EQ(bloecke.size(), 121u);
    EXPECT_EQ(instanzen, st.haeuser.size());
    // The facade follows the ground in the material list.
    ASSERT_GE(st.shader_materialien->size(), 2u);
    EXPECT_EQ((*st.shader_materialien)[1]->name, "stadt_haus");
    // The kind lies in the whole part of four times the fourth colour channel.
    const auto d = haeuser_bau::instanz(haus{.mitte = {0, 5, 0}, .groesse = {4, 10, 4}, .art = 2}, 0.999f);
    EXPECT_EQ(int(d.color.a * 4.f), 2);
}

TEST(haeuser_bau, tanks_and_holograms_draw_nothing_for_houses_too_low_for_them) {
    struct fall {
        float hoehe;
        float mitte_x;
        bool tank_zieht, bild_zieht;
    };
    // 7.2 m (2 storeys): no tank; a 9.5 m shed may carry one; 13.6 m (4 storeys): no picture.
    const fall FAELLE[] = {
        {7.2f, 300.f, false, false}, {9.5f, 300.f, true, false}, {13.6f, 0.f, true, false}, {14.f, 0.f, true, true}};
    for (const auto& f : FAELLE) {
        const std::vector<haus> h = {
            haus{.mitte = {f.mitte_x, f.hoehe * 0.5f, 10.f}, .groesse = {20.f, f.hoehe, 12.f}}};
        engine::pcg32 z(5), vorher = z;
        (void)haeuser_bau::tanks(h, z);
        EXPECT_EQ(z.state() != vorher.state(), f.tank_zieht) << f.hoehe;
        engine::pcg32 g(77777), g_vorher = g;
        (void)haeuser_bau::hologramme(h, g);
        EXPECT_EQ(g.state() != g_vorher.state(), f.bild_zieht) << f.hoehe;
    }
    // In the city: tanks on roofs of 9 m and more, pictures facing out from tall houses.
    const auto& st = stadt_einmal();
    size_t tanks = 0, bilder = 0;
    for (const auto& b : st.stapel) {
        if (b.name == "TankFass") tanks = b.instanzen.size();
        if (b.name == "Hologramme") bilder = b.instanzen.size();
    }
    EXPECT_GT(tanks, 50u);
    EXPECT_GT(bilder, 5u);
}
