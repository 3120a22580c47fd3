// The touch controls' maths without a screen: the stick, the layouts and their mirror, the
// visibility rules per mode, the swipe camera, pulses and rings, the button pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ui_texture.hpp"
#include "game/steuerung/knopf_bild.hpp"
#include "game/steuerung/stick.hpp"
#include "game/steuerung/touch_anordnung.hpp"
#include "game/steuerung/touch_regeln.hpp"

using namespace spiel;

namespace {
// At this width the 40 % line lies at x = 366 and the 60 % line at x = 549; the presses and swipes
// below are chosen around them.
const glm::vec2 SCHIRM{915, 412};

struct stick_fall {
    const char* name;
    bool linkshaendig, nur_lenken;
    glm::vec2 druck;
    bool nimmt;
    glm::vec2 zug;  // drag target after the press (same as druck: none)
    glm::vec2 mitte;
    stick_staerken soll;
};
}  // namespace

TEST(stick_test, grab_zone_drag_along_dead_zone_and_rescale) {
    const float r = Stick::RADIUS;  // size factor 1: rest centre (150, 262)
    // What a pull of half the radius is worth: the range from the dead zone's edge to the rim is
    // stretched to 0..1, so strength starts at 0 at the edge instead of jumping.
    const float n = (0.5f - Stick::TOTZONE) / (1.f - Stick::TOTZONE);
    // The largest distance the finger can have from the centre before the centre follows it.
    const float zieh = Stick::MITZIEHEN * r;
    // Length of the diagonal pull (0.7, 0.7), about 0.99. It stays just below 1, so the row using
    // it is not cut off at full strength.
    const float schraeg = std::sqrt(2.f) * 0.7f;
    // The expected strengths are in the order links, rechts, vor, zurueck. In the steering row the
    // dead zone is applied to the whole diagonal length first and vor/zurueck are dropped
    // afterwards; the other way round, rechts would come out different. Near the stick, 120 + zieh
    // puts the centre exactly the drag distance below the finger, hence full vor.
    const stick_fall FAELLE[] = {
        {"side zone: the stick comes under the finger", false, false, {100, 380}, true, {100, 380}, {100, 380}, {}},
        {"inside the dead zone nothing moves", false, false, {100, 380}, true, {110, 380}, {100, 380}, {}},
        {"half way out is rescaled past the dead zone",
         false,
         false,
         {100, 380},
         true,
         {100 + r / 2, 380},
         {100, 380},
         {0, n, 0, 0}},
        {"further than 1.25 r drags the centre along",
         false,
         false,
         {100, 300},
         true,
         {300, 300},
         {300 - zieh, 300},
         {0, 1, 0, 0}},
        {"up is vor, screen y grows down", false, false, {100, 380}, true, {100, 380 - r}, {100, 380}, {0, 0, 1, 0}},
        {"steering only drops vor and zurueck",
         false,
         true,
         {100, 300},
         true,
         {100 + 0.7f * r, 300 + 0.7f * r},
         {100, 300},
         {0, 0.7f / schraeg * (schraeg - Stick::TOTZONE) / (1.f - Stick::TOTZONE), 0, 0}},
        {"above the zone, near the stick: the centre stays",
         false,
         false,
         {150, 120},
         true,
         {150, 120},
         {150, 120 + zieh},
         {0, 0, 1, 0}},
        {"top middle of the screen is out of reach", false, false, {300, 60}, false, {300, 60}, {150, 262}, {}},
        {"the camera side is out of reach", false, false, {600, 380}, false, {600, 380}, {150, 262}, {}},
        {"left-handed: the right 40 % takes it", true, false, {800, 380}, true, {800, 380}, {800, 380}, {}},
        {"left-handed: the left side is out of reach", true, false, {100, 380}, false, {100, 380}, {765, 262}, {}},
    };
    for (const auto& f : FAELLE) {
        SCOPED_TRACE(f.name);
        Stick s;
        // `links` is the side the stick sits on, so it is the opposite of being left-handed.
        s.links = !f.linkshaendig;
        s.nur_lenken = f.nur_lenken;
        s.anordnen(touch_anordnung::stick_ruhe(SCHIRM, 1.f, f.linkshaendig), r);
        EXPECT_EQ(s.druecken(3, f.druck, SCHIRM), f.nimmt);
        // -1 means that no finger holds the stick.
        EXPECT_EQ(s.finger, f.nimmt ? 3 : -1);
        // Also called when the press was refused: a finger that does not hold the stick must leave
        // centre and strengths as they were.
        s.ziehen(3, f.zug);
        EXPECT_NEAR(s.mitte.x, f.mitte.x, 1e-3f);
        EXPECT_NEAR(s.mitte.y, f.mitte.y, 1e-3f);
        const auto st = s.staerken();
        EXPECT_NEAR(st.links, f.soll.links, 1e-4f);
        EXPECT_NEAR(st.rechts, f.soll.rechts, 1e-4f);
        EXPECT_NEAR(st.vor, f.soll.vor, 1e-4f);
        EXPECT_NEAR(st.zurueck, f.soll.zurueck, 1e-4f);
    }
}

TEST(stick_test, only_the_holding_finger_moves_or_frees_it) {
    Stick s;
    s.anordnen({150, 262}, Stick::RADIUS);
    ASSERT_TRUE(s.druecken(0, {100, 380}, SCHIRM));
    EXPECT_FALSE(s.druecken(1, {120, 380}, SCHIRM));  // a second finger does not steal it
    EXPECT_FALSE(s.ziehen(1, {300, 380}));
    // The press itself gives no movement, since the centre jumped under finger 0; the other
    // finger's drag must not add any.
    EXPECT_EQ(s.wert, glm::vec2(0, 0));
    s.ziehen(0, {100 + Stick::RADIUS, 380});
    EXPECT_FALSE(s.loslassen(1));
    EXPECT_GT(s.staerken().rechts, 0.9f);
    EXPECT_TRUE(s.loslassen(0));
    EXPECT_EQ(s.finger, -1);
    // Back at the rest place, not where the finger had taken the centre.
    EXPECT_EQ(s.mitte, s.ruhe);
    EXPECT_EQ(s.wert, glm::vec2(0, 0));
}

TEST(touch_anordnung_test, foot_and_car_layouts_and_their_mirror) {
    const float f = 1.2f, w = SCHIRM.x, h = SCHIRM.y;
    // Centres for a right-handed player; an empty value means the button has no place in that
    // mode.
    struct zeile {
        knopf k;
        std::optional<glm::vec2> fuss, wagen;
    };
    // The offsets from the right and bottom edges already contain the size factor 1.2. The height
    // of auto_ is a share of the screen instead, 0.32 * 412 = 131.84, whatever the factor.
    const zeile SOLL[] = {
        {knopf::schlag, glm::vec2{w - 150, h - 150}, glm::vec2{w - 348, h - 126}},
        {knopf::block, glm::vec2{w - 324, h - 114}, std::nullopt},
        {knopf::rolle, glm::vec2{w - 150, h - 342}, std::nullopt},
        {knopf::auto_, glm::vec2{w - 108, 0.32f * h}, glm::vec2{w - 108, 0.32f * h}},
        {knopf::trick, glm::vec2{w - 330, h - 288}, std::nullopt},
        {knopf::gas, std::nullopt, glm::vec2{w - 150, h - 156}},
        {knopf::bremse, std::nullopt, glm::vec2{w - 168, h - 360}},
        {knopf::ulti, glm::vec2{w - 492, h - 132}, std::nullopt},
    };
    for (const auto& z : SOLL) {
        SCOPED_TRACE(touch_anordnung::daten(z.k).name);
        for (bool auto_ : {false, true}) {
            const auto& soll = auto_ ? z.wagen : z.fuss;
            for (bool links : {false, true}) {
                const auto p = touch_anordnung::punkt(z.k, SCHIRM, f, links, auto_);
                // ASSERT rather than EXPECT, because soll is dereferenced below whenever p has a
                // value.
                ASSERT_EQ(p.has_value(), soll.has_value());
                if (!p) continue;
                // Mirroring changes x only: schlag at 915 - 150 = 765 moves to 150 for the left
                // hand and keeps its height.
                EXPECT_NEAR(p->x, links ? w - soll->x : soll->x, 1e-3f);
                EXPECT_NEAR(p->y, soll->y, 1e-3f);
            }
        }
    }
    // 150 px from both edges at size 1, times 1.2, gives 180.
    EXPECT_EQ(touch_anordnung::stick_ruhe(SCHIRM, f, false), glm::vec2(180, h - 180));
    EXPECT_EQ(touch_anordnung::stick_ruhe(SCHIRM, f, true), glm::vec2(w - 180, h - 180));
}

TEST(touch_regeln_test, visibility_per_mode) {
    using touch_regeln::modus;
    // One bit per button, in the order of KNOEPFE; a new or moved button has to change both alike.
    // In the car S | A | G | BR = 1 + 8 + 32 + 64 = 105 sets bits 0, 3, 5 and 6.
    enum : unsigned { S = 1, B = 2, R = 4, A = 8, T = 16, G = 32, BR = 64, U = 128 };
    struct fall {
        const char* name;
        modus m;
        touch_lage l;
        unsigned soll;
        bool zuhause;
    };
    // The flags of modus stand for touch on, in the car and in a scene. The car row has a full
    // meter and level 5 as well, to show that the mode outweighs both, and 99.9 must not be
    // rounded up to full.
    const fall FAELLE[] = {
        {"on foot, level 1, nothing near", {true, false, false}, {}, S | B | R, false},
        {"a car would take her", {true, false, false}, {.auto_nah = true}, S | B | R | A, false},
        {"at her door", {true, false, false}, {.zuhause_nah = true}, S | B | R | A, true},
        {"a car in reach at her door is the car",
         {true, false, false},
         {.auto_nah = true, .zuhause_nah = true},
         S | B | R | A,
         false},
        {"level 3 brings the Trick button", {true, false, false}, {.stufe = 3}, S | B | R | T, false},
        {"a full meter brings ULTI", {true, false, false}, {.ulti = 100}, S | B | R | U, false},
        {"a meter at 99 does not", {true, false, false}, {.ulti = 99.9f}, S | B | R, false},
        {"in the car", {true, true, false}, {.im_auto = true, .ulti = 100, .stufe = 5}, S | A | G | BR, false},
        {"a dialogue scene hides everything", {true, false, true}, {.stufe = 3}, 0, false},
        {"touch off", {false, false, false}, {.auto_nah = true}, 0, false},
    };
    for (const auto& f : FAELLE) {
        SCOPED_TRACE(f.name);
        const auto an = touch_regeln::sichtbar(f.m, f.l);
        // The shift binds tighter than &, so this picks bit i of soll.
        for (unsigned i = 0; i < 8; ++i) EXPECT_EQ(an[i], (f.soll >> i & 1u) != 0) << touch_anordnung::KNOEPFE[i].name;
        EXPECT_EQ(touch_regeln::zuhause_text(f.l), f.zuhause);
    }
    EXPECT_FALSE(touch_regeln::stick_sichtbar({true, false, true}));
    EXPECT_TRUE(touch_regeln::stick_sichtbar({true, true, false}));
    EXPECT_TRUE(touch_regeln::auto_modus({.im_auto = true}));
    // A scene beats the car: sitting in one during a dialogue does not bring the car layout.
    EXPECT_FALSE(touch_regeln::auto_modus({.im_auto = true, .in_szene = true}));
    EXPECT_EQ(touch_regeln::auto_text_groesse(true, true), 13.f);
    EXPECT_EQ(touch_regeln::auto_text_groesse(false, true), 17.f);
    EXPECT_EQ(touch_regeln::auto_text_groesse(false, false), 22.f);
}

TEST(touch_regeln_test, camera_side_and_swipe) {
    EXPECT_TRUE(touch_regeln::kamera_seite({400, 10}, 915, false));
    EXPECT_FALSE(touch_regeln::kamera_seite({360, 10}, 915, false));
    EXPECT_TRUE(touch_regeln::kamera_seite({540, 10}, 915, true));  // left-handed: the left 60 %
    EXPECT_FALSE(touch_regeln::kamera_seite({560, 10}, 915, true));
    // The reach is 1.2 * 40 = 48 px, so the edge is at x = 148; the two points lie 0.1 px to
    // either side.
    EXPECT_TRUE(touch_regeln::auf_knopf({100 + 1.2f * 40 - 0.1f, 0}, {100, 0}, 40));
    EXPECT_FALSE(touch_regeln::auf_knopf({100 + 1.2f * 40 + 0.1f, 0}, {100, 0}, 40));

    // 0.006 rad per pixel times the sensitivity 2: 100 px turn by 1.2, from 0.5 to -0.7, and 50 px
    // tilt by 0.6, from -0.35 to -0.95.
    auto k = touch_regeln::wischen({0.5f, -0.35f, 9.f}, {100, 50}, 2.f, false);
    EXPECT_NEAR(k.dreh, 0.5f - 100 * 0.006f * 2, 1e-5f);
    EXPECT_NEAR(k.neig, -0.35f - 50 * 0.006f * 2, 1e-5f);
    // The swipe sets this back to 0 from the 9 passed in.
    EXPECT_EQ(k.frei, 0.f);
    // The last argument flips the vertical direction only: the same 50 px now add 0.3 instead of
    // taking it away.
    EXPECT_NEAR(touch_regeln::wischen({0, -0.35f, 9}, {0, 50}, 1, true).neig, -0.35f + 0.3f, 1e-5f);
    // 1000 px would tilt by 6 rad, so the result has to stop at the limit itself, which is why it
    // is compared exactly.
    EXPECT_EQ(touch_regeln::wischen({0, 0, 0}, {0, 1000}, 1, false).neig, touch_regeln::NEIG_MIN);
    EXPECT_EQ(touch_regeln::wischen({0, 0, 0}, {0, -1000}, 1, false).neig, touch_regeln::NEIG_MAX);
    EXPECT_NEAR(touch_regeln::auto_umsehen(50), -0.3f, 1e-6f);
}

TEST(touch_regeln_test, pulse_beats_and_rings) {
    // A beat takes 0.3 s and only whole beats count: 2 s hold 6.67, which gives 6 and not 7. Even
    // 0.1 s gets one beat, so a short pulse is still seen.
    EXPECT_EQ(touch_regeln::schlaege(2.f), 6);
    EXPECT_EQ(touch_regeln::schlaege(1.5f), 5);
    EXPECT_EQ(touch_regeln::schlaege(0.1f), 1);
    const auto oben = touch_regeln::puls(0.15f, 2);
    EXPECT_NEAR(oben.groesse, 1.3f, 1e-5f);
    EXPECT_NEAR(oben.blau, 0.6f, 1e-5f);
    EXPECT_NEAR(touch_regeln::puls(0.45f, 2).groesse, 1.3f, 1e-4f);  // the second beat
    // Two beats of 0.3 s end here, and the size is exactly 1 again.
    EXPECT_EQ(touch_regeln::puls(0.6f, 2).groesse, 1.f);             // over
    // A quarter into the beat is half way up to the peak: 1 + 0.3 / 2 = 1.15.
    EXPECT_NEAR(touch_regeln::puls(0.075f, 1).groesse, 1.15f, 1e-5f);

    // No wait at all means ready; the longest wait of 0 must not end up as a divisor.
    EXPECT_EQ(touch_regeln::trick_anteil(0, 0), 1.f);
    EXPECT_EQ(touch_regeln::trick_anteil(5, 5), 0.f);
    // More left than the longest wait, 1 - 9 / 5, would be negative and is held at 0.
    EXPECT_EQ(touch_regeln::trick_anteil(9, 5), 0.f);
    EXPECT_NEAR(touch_regeln::trick_anteil(1, 4), 0.75f, 1e-6f);
    EXPECT_EQ(touch_regeln::ulti_anteil(150), 1.f);
    // The ring is drawn again only after a visible step: 0.009 is below the trick threshold, 0.011
    // above it.
    EXPECT_FALSE(touch_regeln::neu_zeichnen(0.5f, 0.509f, touch_regeln::TRICK_SCHWELLE));
    EXPECT_TRUE(touch_regeln::neu_zeichnen(0.5f, 0.511f, touch_regeln::TRICK_SCHWELLE));
    EXPECT_FALSE(touch_regeln::neu_zeichnen(0.5f, 0.504f, touch_regeln::ULTI_SCHWELLE));
    // The last argument forces a redraw even though the value has not changed.
    EXPECT_TRUE(touch_regeln::neu_zeichnen(1.f, 1.f, touch_regeln::ULTI_SCHWELLE, true));
}

TEST(knopf_bild_test, disc_with_soft_edge_bright_rim_and_pressed_opacity) {
    const glm::vec4 violett{0.55f, 0.42f, 1.0f, 0.55f};
    auto n = knopf_bild::malen(62, violett, false);
    auto g = knopf_bild::malen(62, violett, true);
    // The picture is twice the radius wide and high, with the disc's centre at (62, 62).
    ASSERT_EQ(n->width, 124);
    ASSERT_EQ(n->height, 124);
    // Four bytes per pixel, row after row. The pointer leads into the texture's own pixels, so it
    // is valid only while that texture lives.
    auto px = [](const engine::ui_texture& t, int x, int y) { return &t.pixels[(size_t(y) * t.width + x) * 4]; };
    EXPECT_EQ(px(*n, 62, 62)[0], 140);  // 0.55 inside
    EXPECT_EQ(px(*n, 62, 62)[3], 140);  // opacity 0.55
    // Pressing adds 0.3 to the opacity: 0.85 * 255 = 216.75, rounded to 217.
    EXPECT_EQ(px(*g, 62, 62)[3], 217);  // pressed: 0.85
    // Half way from 0.55 to 1 is 0.775, and 0.775 * 255 = 197.6 rounds to 198.
    EXPECT_EQ(px(*n, 62, 1)[0], 198);   // the rim: halfway to white
    EXPECT_EQ(px(*n, 0, 0)[3], 0);      // the corner lies outside
    // 0.9 + 0.3 would be 1.2 and has to be capped, or it would not fit the byte. Radius 40 gives
    // rows of 80 pixels; (20, 20) is about 28 px from the centre, well inside the disc, and + 3
    // picks the opacity.
    EXPECT_EQ(knopf_bild::malen(40, {1, 1, 1, 0.9f}, true)->pixels[(20 * 80 + 20) * 4 + 3], 255);  // at most 1
}
