/*
 * Checks how block_stapel::bilden groups points or ready instances into one batch per city block,
 * or per side of a block when je_seite is set. The tests fill in an order, mostly through
 * poller(), run bilden and read back names, sizes and transforms; one goes on to als_knoten and
 * reads the scene node. Block centres are 80 m apart and a coordinate goes to the nearest, so x =
 * 150 gives 150 / 80 = 1.875 and block 2. The tests index into the result, so the sorted order of
 * the batches matters to them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/primitives.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/multimesh_instance.hpp"
#include "game/welt/block_stapel.hpp"
#include "game/welt/raster.hpp"

using spiel::block_stapel;
using spiel::block_stapel_auftrag;

namespace {
// Each call makes a new mesh and a new material, so a test that compares pointers has to keep the
// order it passed to bilden. The offset of 0.4 is half the box's height of 0.8.
block_stapel_auftrag poller() {
    return {.familie = "Poller",
            .gitter = engine::primitives::box({0.3f, 0.8f, 0.3f}),
            .stoff = std::make_shared<engine::standard_material>(),
            .versatz = {0.f, 0.4f, 0.f},
            .sicht = 90.f};
}
}  // namespace

TEST(block_stapel, one_batch_per_block_named_by_family_and_block_in_sorted_order) {
    const std::vector<glm::vec3> punkte = {{160.f, 0.f, 0.f},   {-80.f, 0.f, 400.f},
                                           {150.f, 0.f, 10.f},  {120.f, 0.f, 0.f},  // 120 is on the street: block 2
                                           {-80.f, 0.f, 380.f}, {0.f, 0.f, -39.f}};
    auto stapel = block_stapel::bilden(poller(), punkte);
    struct soll {
        const char* name;
        size_t anzahl;
    };
    const soll SOLL[] = {{"Poller_-1_5", 2}, {"Poller_0_0", 1}, {"Poller_2_0", 3}};
    // The sizes must agree before the loop starts, because i runs over stapel and also indexes
    // SOLL.
    ASSERT_EQ(stapel.size(), std::size(SOLL));
    for (size_t i = 0; i < stapel.size(); ++i) {
        EXPECT_EQ(stapel[i].name, SOLL[i].name);
        EXPECT_EQ(stapel[i].instanzen.size(), SOLL[i].anzahl) << SOLL[i].name;
    }
    // Within a block the instances keep the order of the points, each at point + offset.
    EXPECT_EQ(stapel[2].instanzen[0].origin(), glm::vec3(160.f, 0.4f, 0.f));
    EXPECT_EQ(stapel[2].instanzen[1].origin(), glm::vec3(150.f, 0.4f, 10.f));
    EXPECT_EQ(stapel[2].instanzen[2].origin(), glm::vec3(120.f, 0.4f, 0.f));
    EXPECT_TRUE(block_stapel::bilden(poller(), std::vector<glm::vec3>{}).empty());
}

TEST(block_stapel, by_side_a_batch_for_each_side_of_a_block_a_corner_going_north_or_south) {
    // Off the centre of block (2, 0) at (160, 0); the last two lie in the street, in block (2, 0) still.
    struct fall {
        glm::vec3 punkt;
        int seite;
    };
    // The larger distance from the centre picks the side: (186, -10) lies 26 m east and 10 m
    // north, so side 3. At equal distances, as in (134, -26) with 26 m west and 26 m north, the
    // north or south side wins.
    const fall FAELLE[] = {{{160.f, 0.f, -26.f}, 0}, {{134.f, 0.f, -26.f}, 0}, {{186.f, 0.f, 26.f}, 1},
                           {{134.f, 0.f, 0.f}, 2},   {{186.f, 0.f, -10.f}, 3}, {{199.f, 0.f, 5.f}, 3},
                           {{150.f, 0.f, 39.f}, 1}};
    std::vector<glm::vec3> punkte;
    for (const fall& f : FAELLE) {
        EXPECT_EQ(spiel::seite_im_block(f.punkt), f.seite) << f.punkt.x << ", " << f.punkt.z;
        punkte.push_back(f.punkt);
    }
    block_stapel_auftrag a = poller();
    a.je_seite = true;
    const auto stapel = block_stapel::bilden(a, punkte);
    std::vector<std::string> namen;
    for (const auto& s : stapel) {
        namen.push_back(s.name);
        // The offset is taken off again to get back the point that was sorted; here it is
        // vertical, so x and z stay as they were.
        for (const auto& d : s.instanzen) EXPECT_EQ(spiel::seite_im_block(d.origin() - a.versatz), s.seite) << s.name;
    }
    // The batches follow the side numbers 0 to 3, not the alphabet, which would put o before s.
    EXPECT_EQ(namen, (std::vector<std::string>{"Poller_2_0_n", "Poller_2_0_s", "Poller_2_0_w", "Poller_2_0_o"}));
    EXPECT_EQ(stapel[0].instanzen.size(), 2u);
    // Without it one batch for the block, named as before.
    EXPECT_EQ(block_stapel::bilden(poller(), punkte).size(), 1u);
}

TEST(block_stapel, a_yaw_turns_only_the_instance_it_belongs_to) {
    const std::vector<glm::vec3> punkte = {{0.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, {10.f, 0.f, 0.f}};
    const std::vector<float> gieren = {float(M_PI / 2), 0.3f};  // shorter than the points: the third stays unturned
    auto stapel = block_stapel::bilden(poller(), punkte, &gieren);
    ASSERT_EQ(stapel.size(), 1u);
    const auto& inst = stapel[0].instanzen;
    ASSERT_EQ(inst.size(), 3u);
    // A quarter turn takes local +z to +x and local +x to -z.
    const glm::mat4 m0 = inst[0].transform();
    const glm::vec3 z0 = glm::vec3(m0 * glm::vec4(0, 0, 1, 0)), x0 = glm::vec3(m0 * glm::vec4(1, 0, 0, 0));
    EXPECT_NEAR(z0.x, 1.f, 1e-6f);
    EXPECT_NEAR(z0.z, 0.f, 1e-6f);
    EXPECT_NEAR(x0.z, -1.f, 1e-6f);
    const glm::vec3 z1 = glm::vec3(inst[1].transform() * glm::vec4(0, 0, 1, 0));
    EXPECT_NEAR(z1.x, std::sin(0.3f), 1e-6f);
    EXPECT_NEAR(z1.z, std::cos(0.3f), 1e-6f);
    // Without a yaw the matrix is a pure translation, so it can be compared exactly; y is the
    // point's 0 plus the offset's 0.4.
    EXPECT_EQ(inst[2].transform(), glm::translate(glm::mat4(1.f), glm::vec3(10.f, 0.4f, 0.f)));
}

TEST(block_stapel, the_node_carries_range_margin_shadow_mesh_and_material) {
    auto a = poller();
    a.rand = 9.f;
    auto stapel = block_stapel::bilden(a, std::vector<glm::vec3>{{-400.f, 0.f, 400.f}});
    ASSERT_EQ(stapel.size(), 1u);
    auto n = stapel[0].als_knoten();
    EXPECT_EQ(n->name(), "Poller_-5_5");
    EXPECT_EQ(n->instance_count(), 1u);
    EXPECT_FLOAT_EQ(n->visibility_range_end(), 90.f);
    EXPECT_FLOAT_EQ(n->extra_cull_margin(), 9.f);
    EXPECT_FALSE(n->cast_shadow());  // no shadow unless asked
    EXPECT_EQ(n->get_mesh(), a.gitter);
    EXPECT_EQ(n->material_override(), a.stoff);
    a.schatten = true;
    EXPECT_TRUE(block_stapel::bilden(a, std::vector<glm::vec3>{{0.f, 0.f, 0.f}})[0].als_knoten()->cast_shadow());
}

// Input and result order differ: x = -31 gives -0.39 and block 0, x = -49 gives -0.61 and block
// -1, so the second house lands in the first batch. The transform has to come through whole, scale
// included.
TEST(block_stapel, whole_instances_sort_by_the_block_of_their_origin) {
    std::vector<engine::instance_data> haeuser = {
        engine::instance_data::from(glm::scale(glm::translate(glm::mat4(1.f), {-31.f, 5.f, 20.f}), {12.f, 10.f, 8.f})),
        engine::instance_data::from(glm::translate(glm::mat4(1.f), {-49.f, 5.f, 20.f})),
    };
    block_stapel_auftrag a;
    a.familie = "Haeuser";
    auto stapel = block_stapel::bilden(a, haeuser);
    ASSERT_EQ(stapel.size(), 2u);
    EXPECT_EQ(stapel[0].name, "Haeuser_-1_0");
    EXPECT_EQ(stapel[1].name, "Haeuser_0_0");
    EXPECT_EQ(stapel[1].instanzen[0].transform(), haeuser[0].transform());
}
