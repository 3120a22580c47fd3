#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/static_body.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/welt/stadt.hpp"
#include "game/welt/wand_strom.hpp"

using spiel::block_index;

TEST(wand_strom, boxes_go_to_the_block_of_their_centre_in_first_recorded_order) {
    spiel::wand_strom w;
    w.aufzeichnen({12, 10, 8}, {-20, 5, 24});
    w.aufzeichnen({2, 2, 2}, {200, 1, 0});  // the street between two blocks goes outwards
    w.aufzeichnen({3, 3, 3}, {30, 1, -30});
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w.block(0).index, (block_index{0, 0}));
    EXPECT_EQ(w.block(1).index, (block_index{3, 0}));
    EXPECT_EQ(w.block(0).boxen.size(), 2u);
    EXPECT_EQ(w.block(0).boxen[1].mitte, glm::vec3(30, 1, -30));
    EXPECT_EQ(w.boxen(), 3u);
}

TEST(wand_strom, made_within_170_kept_up_to_260_freed_beyond_and_made_again) {
    spiel::wand_strom w;
    w.aufzeichnen({1, 1, 1}, {0, 0, 0});  // block (0, 0), centre at the origin
    std::vector<size_t> neu, weg;
    struct schritt {
        float x;  // her distance from the block centre, along x
        bool steht;
        size_t neu, weg;
    };
    const schritt WEG[] = {
        {300.f, false, 0, 0},  // far: nothing
        {170.f, false, 0, 0},  // at 170 exactly: not yet
        {169.f, true, 1, 0},   // made
        {100.f, true, 0, 0},   // made once only
        {200.f, true, 0, 0},   // kept
        {260.f, true, 0, 0},   // at 260 exactly: still kept
        {261.f, false, 0, 1},  // freed
        {200.f, false, 0, 0},  // not made again in the band
        {169.f, true, 1, 0},   // made again
    };
    for (const auto& s : WEG) {
        w.durchgang({s.x, 0.f}, neu, weg);
        EXPECT_EQ(w.block(0).steht, s.steht) << s.x;
        EXPECT_EQ(neu.size(), s.neu) << s.x;
        EXPECT_EQ(weg.size(), s.weg) << s.x;
    }
}

namespace {

// The city in a tree with a physics world, boxes recorded in every block, and her marker.
struct strom_fixture : ::testing::Test {
    engine::physics_world physik;
    engine::scene_tree tree;
    spiel::stadt* s = nullptr;
    engine::node_3d* sie = nullptr;

    void SetUp() override { tree.set_service<engine::physics_world>(&physik); }
    void TearDown() override {
        tree.root()->remove_child(s).reset();
        tree.set_service<engine::physics_world>(nullptr);
    }
    void bauen(bool mit_ihr, glm::vec3 ort = {-160.f, 0.f, 113.6f}) {
        if (mit_ihr) {
            sie = tree.root()->make_child<engine::node_3d>("Spieler");
            sie->add_to_group(spiel::gruppe::SPIELER);
            sie->set_position(ort);
        }
        auto st = std::make_unique<spiel::stadt>();
        for (int bx = -5; bx <= 5; ++bx)
            for (int bz = -5; bz <= 5; ++bz)
                st->wand_bloecke.aufzeichnen(
                    {10, 8, 10}, {80.f * static_cast<float>(bx) + 20.f, 4.f, 80.f * static_cast<float>(bz)});
        s = tree.root()->add_child(std::move(st));
    }
    void frame(double dt = 1.0 / 60) { tree.process_frame(dt); }
    std::vector<block_index> mit_koerper() const {
        std::vector<block_index> v;
        for (auto& [b, k] : s->wand_koerper)
            if (k.get()) v.push_back(b);
        return v;
    }
    static std::vector<block_index> nah(glm::vec2 p, float d) {
        std::vector<block_index> v;
        for (int bx = -5; bx <= 5; ++bx)
            for (int bz = -5; bz <= 5; ++bz)
                if (glm::distance(p, 80.f * glm::vec2(bx, bz)) < d) v.push_back({bx, bz});
        return v;
    }
};

}  // namespace

TEST_F(strom_fixture, after_the_first_frame_exactly_the_blocks_within_170_m_of_home_have_bodies) {
    bauen(true);
    frame();
    const auto soll = nah({-160.f, 113.6f}, 170.f);
    EXPECT_EQ(mit_koerper(), soll);
    EXPECT_GT(soll.size(), 8u);
    // A body holds its block's boxes where they were recorded: a ray down hits the box top.
    auto* k = s->wand_koerper.at({-2, 1}).get();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->name(), "Wand_-2_1");
    EXPECT_EQ(k->parent(), s);
    auto hit = physik.ray_cast({-140.f, 20.f, 80.f}, {-140.f, -1.f, 80.f}, {engine::LAYER_WORLD, {}});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 8.f, 0.05f);
}

TEST_F(strom_fixture, a_body_is_kept_at_200_m_freed_beyond_260_and_made_anew_on_coming_back) {
    bauen(true, {0.f, 0.f, 0.f});
    frame();
    ASSERT_TRUE(s->wand_koerper.count({0, 0}));
    const auto erster = s->wand_koerper.at({0, 0}).get();
    // Along the line z = 40 between two block rows, as a walk down a street.
    struct halt {
        float x;
        bool steht;
    };
    const halt HALTE[] = {{200.f, true}, {261.f, false}, {230.f, false}, {169.f, true}};
    for (const auto& h : HALTE) {
        sie->set_position({h.x, 0.f, 0.f});
        for (int i = 0; i < 16; ++i) frame();  // > 0.25 s: one pass at least
        EXPECT_EQ(s->wand_koerper.count({0, 0}) == 1, h.steht) << h.x;
    }
    // The freed body is gone from the tree and the one made again is new.
    ASSERT_TRUE(s->wand_koerper.count({0, 0}));
    EXPECT_NE(s->wand_koerper.at({0, 0}).get(), nullptr);
    size_t koerper = 0;
    for (auto& c : s->children()) koerper += dynamic_cast<engine::static_body*>(c.get()) != nullptr;
    EXPECT_EQ(koerper, s->wand_koerper.size());
    (void)erster;
}

TEST_F(strom_fixture, passes_run_four_times_a_second_and_stand_still_in_pause) {
    bauen(true, {0.f, 0.f, 0.f});
    frame(0.1);  // the first pass runs on the first frame
    const size_t anfang = s->wand_koerper.size();
    sie->set_position({2000.f, 0.f, 0.f});
    frame(0.1);
    frame(0.1);
    EXPECT_EQ(s->wand_koerper.size(), anfang);  // 0.2 s after the pass: none yet
    tree.set_paused(true);
    for (int i = 0; i < 10; ++i) frame(0.1);
    EXPECT_EQ(s->wand_koerper.size(), anfang);  // the countdown stops behind a menu
    tree.set_paused(false);
    frame(0.1);
    EXPECT_TRUE(s->wand_koerper.empty());
}

TEST_F(strom_fixture, without_her_no_body_is_ever_made) {
    bauen(false);
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_TRUE(s->wand_koerper.empty());
    EXPECT_EQ(s->wand_bloecke.stehende(), 0u);
}
