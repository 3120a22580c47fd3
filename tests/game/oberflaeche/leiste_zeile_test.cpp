// Her health bar over her head and the trick and ultimate line at the bottom left.
#include "tests/game/oberflaeche/hud_testboden.hpp"

#include <cmath>

#include "engine/scene3d/mesh_instance.hpp"
#include "engine/ui/label.hpp"
#include "game/oberflaeche/lebensleiste.hpp"
#include "game/oberflaeche/trick_anzeige.hpp"
#include "game/oberflaeche/trick_text.hpp"

using spiel::trick_text;

TEST(trick_text, the_line_per_level_device_and_meter) {
    const auto gleich = [](std::string_view t) { return std::string(t); };
    struct fall {
        trick_text::stand stand;
        const char* text;
    };
    const fall FAELLE[] = {
        {{.trick_teil = false, .trick_pause = 0.f, .ulti = 57.9f, .tastatur = true}, "Ulti 57 %"},
        {{.trick_teil = false, .trick_pause = 3.f, .ulti = 100.f, .tastatur = true}, "ULTI BEREIT (R)"},
        {{.trick_teil = false, .trick_pause = 0.f, .ulti = 100.f, .tastatur = false}, "ULTI BEREIT"},
        {{.trick_teil = true, .trick_pause = 0.f, .ulti = 0.f, .tastatur = true}, "Trick bereit   ·   Ulti 0 %"},
        {{.trick_teil = true, .trick_pause = 2.1f, .ulti = 99.99f, .tastatur = false}, "Trick in 3 s   ·   Ulti 99 %"},
        {{.trick_teil = true, .trick_pause = 5.f, .ulti = 120.f, .tastatur = true},
         "Trick in 5 s   ·   ULTI BEREIT (R)"},
    };
    for (const auto& f : FAELLE) EXPECT_EQ(trick_text::text(f.stand, gleich), f.text);
    EXPECT_EQ(trick_text::deckkraft(0.f), 1.f);
    EXPECT_EQ(trick_text::deckkraft(0.01f), 0.5f);

    // The pieces go through the translation one by one, the filled-in pattern too.
    std::vector<std::string> gefragt;
    auto tr = [&](std::string_view t) {
        gefragt.emplace_back(t);
        return "<" + std::string(t) + ">";
    };
    EXPECT_EQ(trick_text::text({.trick_teil = true, .trick_pause = 1.5f, .ulti = 12.f}, tr),
              "<Trick in 2 s>   ·   <Ulti 12 %>");
    EXPECT_EQ(gefragt, (std::vector<std::string>{"Ulti 12 %", "Trick in 2 s"}));
}

using leiste_zeile = hud_testboden;

TEST_F(leiste_zeile, the_line_shows_the_trick_from_career_level_three_on_layer_nine) {
    heldin();
    runden();
    auto* z = hud->trick_zeile();
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->layer(), 9);
    EXPECT_TRUE(z->is_in_group(spiel::gruppe::HUD_TEXT));
    s->ulti = 40.f;
    tick();
    EXPECT_EQ(z->text(), "Trick bereit   ·   Ulti 40 %");  // no career: the trick shows

    auto* k = tree.root()->add_child(std::make_unique<spiel::karriere>());
    spiel::karriere::daten["stufe"] = 2;
    tick();
    EXPECT_EQ(z->text(), "Ulti 40 %");
    spiel::karriere::daten["stufe"] = 3;
    s->trick_pause = 1.2f;
    tick();
    EXPECT_EQ(z->text(), "Trick in 2 s   ·   Ulti 40 %");
    EXPECT_EQ(z->zeile()->modulate().a, 0.5f);
    s->ulti = 100.f;
    spiel::lauf().letzte_eingabe = "pad";
    tick();
    EXPECT_EQ(z->text(), "Trick in 2 s   ·   ULTI BEREIT");

    // Knocked out or in a car, the line stays as it was.
    s->im_auto = true;
    s->ulti = 10.f;
    tick();
    EXPECT_EQ(z->text(), "Trick in 2 s   ·   ULTI BEREIT");
    tree.root()->remove_child(k).reset();
}

TEST_F(leiste_zeile, the_bar_shrinks_toward_its_left_end_and_hides_while_she_is_out) {
    struct fall {
        float leben, max_leben, anteil;
    };
    // A maximum of 0 would divide by zero: it counts as empty.
    for (auto f :
         {fall{100, 100, 1}, fall{50, 100, 0.5f}, fall{0, 100, 0}, fall{150, 100, 1}, fall{-5, 100, 0}, fall{10, 0, 0}})
        EXPECT_FLOAT_EQ(spiel::lebensleiste::anteil(f.leben, f.max_leben), f.anteil) << f.leben << "/" << f.max_leben;
    heldin();
    runden();
    auto* l = hud->leiste();
    ASSERT_NE(l, nullptr);
    EXPECT_FLOAT_EQ(l->position().y, 2.25f);
    s->leben = 25.f;
    s->zeige_leben.emit();
    EXPECT_FLOAT_EQ(l->leiste()->scale().x, 0.25f);
    EXPECT_FLOAT_EQ(l->leiste()->position().x, -0.375f);
    EXPECT_FLOAT_EQ(l->leiste()->position().z, 0.01f);
    EXPECT_FLOAT_EQ(l->leiste_hinten()->scale().x, 1.f);

    niederschlagen();
    EXPECT_FALSE(l->visible());
    EXPECT_FLOAT_EQ(l->leiste()->scale().x, 0.001f);
    s->zuruecksetzen();
    EXPECT_TRUE(l->visible());
    EXPECT_FLOAT_EQ(l->leiste()->scale().x, 1.f);
}

TEST_F(leiste_zeile, the_bar_faces_the_camera_and_not_her_facing) {
    heldin();
    runden();
    auto* l = hud->leiste();
    s->figur->set_yaw(2.f);  // her facing turns only her model
    struct fall {
        glm::vec3 kamera;
        float yaw;
    };
    // The camera at yaw pi/2 (every chapter's start) looks along -x: the bar turns to +x.
    for (auto f : {fall{{0, 3, 6}, 0.f}, fall{{6, 3, 0}, 1.5707963f}, fall{{0, 3, -6}, 3.1415927f},
                   fall{{-6, 3, 0}, -1.5707963f}}) {
        l->zur_kamera(f.kamera);
        EXPECT_NEAR(std::remainder(l->yaw() - f.yaw, 6.2831853f), 0.f, 1e-4f) << f.kamera.x << " " << f.kamera.z;
        // Its front, where the violet bar sits, points at the camera.
        glm::vec3 vorn = l->global_basis_z();
        glm::vec3 zu = glm::normalize(glm::vec3(f.kamera.x, 0, f.kamera.z));
        EXPECT_GT(glm::dot(vorn, zu), 0.999f);
    }
}
