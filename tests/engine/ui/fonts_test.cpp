// Glyph coverage of the fallback chains and the SDF atlas.
#include <gtest/gtest.h>

#include "engine/core/utf8.hpp"
#include "engine/ui/font_library.hpp"

namespace {

engine::font_library& fonts() {
    static engine::font_library lib;
    return lib;
}

TEST(fonts, every_face_is_in_the_build_folder) { EXPECT_EQ(fonts().face_count(), 4u); }

// Every character of these texts must come from some face of the chain. Texts the game shows
// go here as they are written.
const char* const GAME_TEXTS[] = {
    "✓ ● ○ ▸ ▾ ⏩ ⏭ 👊 ❤ ⚡ 🛡 📱 ▮ ▯ „ “ – · ä ö ü Ä Ö Ü ß",
    "Die Stadt erwacht …",
    "Weiter",
    "Schnellreise",
    "Einstellungen",
    "Hauptmenü",
    "Mehr ▸",
    "◂ Zurück",
    "Laden",
    "Unterschlupf",
    "Pause",
    "II",
    "SPIELEN",
    "ERFOLGE",
    "LADEN",
    "KISTE",
    "ENDE",
    "VESK 3417",
    "KAPITEL %d GESCHAFFT!",
    "Kapitel %d · %s",
    "Tastengröße: %d %%",
    "Linkshänder: %s",
    "Musik: An",
    "Stufe %d",
    "Serie: Tag %d",
    "• ",
    "▶ ",
    "★ ☆ ",
    "$ 120",
    "„Zitat“ ” ‚x‘",
    "▼ ▶ ◂ …",
    "SCHLÄGER",
    "Straße",
    "Größe",
    "Übung",
    "Öl",
    "Ärger",
    "• … ” ★ ☆ ▶ ▼ ◂ — °",
};

TEST(fonts, game_texts_have_a_glyph_in_every_chain) {
    for (engine::font* f : {fonts().body(), fonts().title(), fonts().bold()}) {
        for (const char* t : GAME_TEXTS) {
            for (char32_t cp : engine::utf8::decode(t)) {
                EXPECT_TRUE(f->has_glyph(cp)) << "U+" << std::hex << uint32_t(cp) << " in \"" << t << "\"";
                const engine::font_glyph& g = f->glyph(cp);
                EXPECT_TRUE(g.found);
                if (cp != U' ') {
                    EXPECT_GT(g.region.w, 0) << "U+" << std::hex << uint32_t(cp);
                }
            }
        }
    }
}

TEST(fonts, fallback_order_title_then_body_then_symbols) {
    engine::font* t = fonts().title();
    EXPECT_EQ(t->glyph(U'A').face, 0);  // the title face has capitals
    EXPECT_GT(t->glyph(U'✓').face, 0);  // not in the title face
    EXPECT_EQ(t->glyph(U'⏩').face, 3);  // only the symbol face has it
    EXPECT_EQ(fonts().body()->glyph(U'🛡').face, 1);
    EXPECT_FALSE(fonts().body()->has_glyph(0x10FFFD));  // private use: nobody
    EXPECT_FALSE(fonts().body()->glyph(0x10FFFD).found);
}

TEST(fonts, distance_field_has_inside_outside_and_edge) {
    engine::font* f = fonts().body();
    const engine::font_glyph& g = f->glyph(U'O');
    ASSERT_GT(g.region.w, 2 * engine::font_face::SPREAD);
    const auto& px = f->atlas()->pixels();
    int w = f->atlas()->width();
    int cy = g.region.y + g.region.h / 2;
    uint8_t lo = 255, hi = 0;
    for (int x = g.region.x; x < g.region.x + g.region.w; ++x) {
        uint8_t v = px[size_t(cy) * size_t(w) + size_t(x)];
        lo = std::min(lo, v), hi = std::max(hi, v);
    }
    // Outside the ring far below the edge value (128), on the stroke above it.
    EXPECT_LT(lo, 60);
    EXPECT_GT(hi, 140);
    // Padding column on the left is outside.
    EXPECT_LT(px[size_t(cy) * size_t(w) + size_t(g.region.x)], 128);
}

TEST(fonts, measuring_scales_with_size_and_counts_lines) {
    engine::font* f = fonts().body();
    glm::vec2 a = f->measure("Straße", 20), b = f->measure("Straße", 40);
    EXPECT_GT(a.x, 20);
    EXPECT_NEAR(b.x, 2 * a.x, 0.5);
    glm::vec2 two = f->measure("Straße\nÖl", 20, 4);
    EXPECT_NEAR(two.y, 2 * f->line_height(20) + 4, 1e-3);
    EXPECT_NEAR(f->measure("", 20).x, 0, 1e-6);
}

TEST(fonts, wrapping_breaks_at_blanks_and_inside_long_words) {
    engine::font* f = fonts().body();
    auto text = engine::utf8::decode("eins zwei drei vier");
    float w_eins_zwei = f->line_width(text, 0, 9, 20);
    auto lines = f->wrap(text, 20, w_eins_zwei + 1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(engine::utf8::encode(text.substr(lines[0].begin, lines[0].end - lines[0].begin)), "eins zwei");
    EXPECT_EQ(engine::utf8::encode(text.substr(lines[1].begin, lines[1].end - lines[1].begin)), "drei vier");
    auto word = engine::utf8::decode("Donaudampfschifffahrt");
    auto parts = f->wrap(word, 20, 60);
    EXPECT_GT(parts.size(), 2u);
    for (auto& l : parts) EXPECT_LE(l.width, 60.5f);
    EXPECT_EQ(parts.back().end, word.size());
    // A manual break with an empty line between.
    EXPECT_EQ(f->wrap(engine::utf8::decode("a\n\nb"), 20, 100).size(), 3u);
}

TEST(fonts, missing_folder_leaves_no_faces_but_does_not_fail) {
    engine::font_library none("/nonexistent/folder");
    EXPECT_EQ(none.face_count(), 0u);
    EXPECT_FALSE(none.body()->has_glyph(U'a'));
    EXPECT_NEAR(none.body()->measure("abc", 20).x, 0, 1e-6);
}

}  // namespace

namespace {

TEST(fonts, a_face_shared_by_chains_places_each_glyph_once) {
    engine::font_library lib;
    const auto& a = lib.body()->glyph(U'⏩');  // from the symbol face in both chains
    const auto& b = lib.title()->glyph(U'⏩');
    EXPECT_EQ(a.region.x, b.region.x);
    EXPECT_EQ(a.region.y, b.region.y);
    const auto& c = lib.body()->glyph(U'a');
    const auto& d = lib.bold()->glyph(U'a');  // another face: its own pixels
    EXPECT_FALSE(c.region.x == d.region.x && c.region.y == d.region.y);
}

}  // namespace
