/*
 * Checks how pictures are packed into the channels of one texture: three brightnesses into red,
 * green and blue, or a normal with a brightness in alpha. Small solid-colour images keep each
 * expected texel easy to work out by hand.
 */
#include <gtest/gtest.h>

#include "game/welt/bild_pack.hpp"

using spiel::bild_pack;

namespace {

engine::image voll(int w, int h, glm::u8vec4 c) {
    engine::image b(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) b.set(x, y, c);
    return b;
}

}  // namespace

TEST(bild_pack, brightness_uses_the_shaders_weights_and_rounds) {
    struct fall {
        glm::u8vec4 farbe;
        int hell;
    };
    // The results fit weights of 0.2126, 0.7152 and 0.0722. The last row gives 21.26 + 107.28 +
    // 14.44 = 142.98, so cutting off instead of rounding would yield 142. White with alpha 0 still
    // gives 255, as alpha plays no part.
    const fall FAELLE[] = {
        {{0, 0, 0, 255}, 0},     {{255, 255, 255, 0}, 255}, {{255, 0, 0, 255}, 54},
        {{0, 255, 0, 255}, 182}, {{0, 0, 255, 255}, 18},    {{100, 150, 200, 255}, 143},
    };
    for (const auto& f : FAELLE) EXPECT_EQ(int(bild_pack::hell(f.farbe)), f.hell) << glm::ivec4(f.farbe).r;
}

TEST(bild_pack, three_pictures_pack_into_rgb_and_a_missing_one_reads_white) {
    const engine::image rot = voll(4, 2, {255, 0, 0, 255}), grau = voll(4, 2, {128, 128, 128, 255});
    engine::image klein = voll(2, 1, {0, 0, 0, 255});
    klein.set(1, 0, {255, 255, 255, 255});  // right half white: sampled to the first picture's size
    const engine::image p = bild_pack::helligkeiten(&rot, &grau, &klein);
    ASSERT_EQ(p.width(), 4);
    ASSERT_EQ(p.height(), 2);
    EXPECT_EQ(p.at(0, 0), glm::u8vec4(54, 128, 0, 255));
    EXPECT_EQ(p.at(3, 1), glm::u8vec4(54, 128, 255, 255));

    const engine::image ohne_mitte = bild_pack::helligkeiten(&rot, nullptr, &grau);
    EXPECT_EQ(ohne_mitte.at(1, 1), glm::u8vec4(54, 255, 128, 255));
    // The size comes from the first picture that is present, here the third, and both empty
    // channels read 255.
    const engine::image nur_letztes = bild_pack::helligkeiten(nullptr, nullptr, &grau);
    EXPECT_EQ(nur_letztes.width(), 4);
    EXPECT_EQ(nur_letztes.at(0, 0), glm::u8vec4(255, 255, 128, 255));
    EXPECT_TRUE(bild_pack::helligkeiten(nullptr, nullptr, nullptr).empty());
}

TEST(bild_pack, normal_and_brightness_share_a_texel_and_a_missing_normal_reads_white) {
    const engine::image farbe = voll(2, 2, {0, 255, 0, 255});
    const engine::image normal = voll(2, 2, {120, 130, 250, 255});
    EXPECT_EQ(bild_pack::normal_und_hell(&normal, farbe).at(1, 1), glm::u8vec4(120, 130, 250, 182));
    const engine::image ohne = bild_pack::normal_und_hell(nullptr, farbe);
    EXPECT_EQ(ohne.at(0, 1), glm::u8vec4(255, 255, 255, 182));
    // The colour picture is required: without it the result is empty, even though a normal is
    // given.
    EXPECT_TRUE(bild_pack::normal_und_hell(&normal, engine::image{}).empty());
}
