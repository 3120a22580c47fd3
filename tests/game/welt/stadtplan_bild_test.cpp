// Draws the city plan from above, 2 m to a pixel with north (-z) at the top: streets, blocks
// tinted by district, the harbour blocks, the five story courtyards with their alleys, home and
// the water beyond the quay. Written to VESK_SHOTS/stadtplan.png (else the system's temp folder).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/render/image.hpp"
#include "game/welt/raster.hpp"
#include "game/welt/stadtplan.hpp"
#include "game/welt/viertel_tabellen.hpp"

namespace {

constexpr int N = 520;    // pixels a side
constexpr float M = 2.f;  // metres a pixel
constexpr float RAND = 520.f;

glm::vec2 welt_von(int px, int py) { return {-RAND + M * (float(px) + 0.5f), -RAND + M * (float(py) + 0.5f)}; }
glm::ivec2 pixel_von(glm::vec2 w) { return {int((w.x + RAND) / M), int((w.y + RAND) / M)}; }

glm::u8vec4 farbe(glm::vec3 c) { return {uint8_t(c.r * 255.f), uint8_t(c.g * 255.f), uint8_t(c.b * 255.f), 255}; }

const glm::vec3 WASSER{0.08f, 0.16f, 0.3f}, STRASSE{0.16f, 0.16f, 0.17f}, HAFEN{0.45f, 0.5f, 0.55f},
    HOF{0.95f, 0.95f, 0.9f}, HEIM_FARBE{1.f, 0.85f, 0.1f};

engine::image plan_malen() {
    engine::image bild(N, N);
    for (int py = 0; py < N; ++py)
        for (int px = 0; px < N; ++px) {
            const glm::vec2 w = welt_von(px, py);
            glm::vec3 c = STRASSE;
            const spiel::block_index b = spiel::block_von(w.x, w.y);
            const glm::vec2 q = w - spiel::block_mitte(b);
            const bool im_block =
                spiel::im_raster(b) && std::abs(q.x) <= spiel::BLOCK / 2 && std::abs(q.y) <= spiel::BLOCK / 2;
            if (im_block) {
                const auto p = spiel::stadtplan::von(b);
                const int v = spiel::viertel_tabellen::viertel_von(glm::vec3(p.mitte.x, 0.f, p.mitte.y));
                c = spiel::viertel_tabellen::VIERTEL[v].farbe * 0.5f;
                const bool innen =
                    std::abs(q.x) < spiel::BLOCK / 2 - spiel::TIEFE && std::abs(q.y) < spiel::BLOCK / 2 - spiel::TIEFE;
                if (p.art == spiel::block_art::hafen) {
                    // Container rows across the yard.
                    c = std::fmod(q.y + 64.f, 8.f) < 4.f ? HAFEN : HAFEN * 0.7f;
                } else if (innen) {
                    c *= 0.45f;  // the courtyard behind the house rows
                }
                if (p.art == spiel::block_art::hof) {
                    const bool gasse = q.y > spiel::BLOCK / 2 - spiel::TIEFE && std::abs(q.x) < spiel::GASSE_HEIM;
                    if (innen || gasse) c = HOF;
                }
            }
            if (w.x > spiel::KAI || w.y < -spiel::KAI) c = WASSER;
            if (glm::distance(w, glm::vec2(spiel::HEIM.x, spiel::HEIM.z)) < 5.f) c = HEIM_FARBE;
            bild.set(px, py, farbe(c));
        }
    return bild;
}

}  // namespace

TEST(stadtplan_bild, shows_grid_districts_harbour_courtyards_and_home) {
    const engine::image bild = plan_malen();
    const char* ordner = std::getenv("VESK_SHOTS");
    const auto pfad =
        std::filesystem::path(ordner ? ordner : std::filesystem::temp_directory_path().string()) / "stadtplan.png";
    ASSERT_TRUE(bild.save_png(pfad.string())) << pfad;

    auto bei = [&](float x, float z) {
        const glm::ivec2 p = pixel_von({x, z});
        return bild.at(p.x, p.y);
    };
    EXPECT_EQ(bei(120.f, 0.f), farbe(STRASSE));  // the street between two blocks
    EXPECT_EQ(bei(-400.f, -400.f + 20.f), farbe(spiel::viertel_tabellen::VIERTEL[1].farbe * 0.5f));
    EXPECT_NE(bei(320.f, -240.f), farbe(spiel::viertel_tabellen::VIERTEL[3].farbe * 0.5f));  // harbour, not rows
    for (const auto& h : spiel::STORY_BLOECKE) {
        EXPECT_EQ(bei(h.x, h.y), farbe(HOF)) << h.x << ", " << h.y;
        EXPECT_EQ(bei(h.x, h.y + 28.f), farbe(HOF));         // the alley through the south row
        EXPECT_NE(bei(h.x + 10.f, h.y + 28.f), farbe(HOF));  // beside it the houses stand
    }
    EXPECT_EQ(bei(500.f, 0.f), farbe(WASSER));
    EXPECT_EQ(bei(spiel::HEIM.x, spiel::HEIM.z), farbe(HEIM_FARBE));
}
