// The frame-rate controller over a scripted trace of windows, the sight-clearing geometry, and
// the "Leistung" node in a tree with a renderer that never opens a window.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/scene_tree.hpp"
#include "engine/platform/os.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/node_3d.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/gemeinsam/namen.hpp"
#include "game/schale/grafik_ziel.hpp"
#include "game/welt/leistung.hpp"
#include "game/welt/leistungs_regler.hpp"
#include "game/welt/sicht_frei.hpp"

using namespace spiel;

TEST(leistungs_regler_test, a_scripted_trace_of_windows) {
    // A desktop browser at level 0: starts at 0.8, may go down to 0.45, climbs back to 0.75 only.
    leistungs_regler r;
    // The ceiling limits climbing only: the trace starts at 0.8, above the 0.75 set here, and is
    // not pulled down to it.
    r.max_skala = leistungs_regler::decke(0, false);
    using w = leistungs_regler::wechsel;
    struct fenster {
        float fps;
        float skala;
        bool spar;
        w wechsel;
    };
    // A slow window takes 0.07 off, 0.80 to 0.73 and so on to the floor of 0.45; a fast one adds
    // 0.05 up to the ceiling. Rates between, such as 27, 35 and 45 fps, change nothing. Each row
    // holds the state after its window, so the rows depend on their order.
    const fenster SPUR[] = {
        {20, 0.73f, false, w::keiner},   {20, 0.66f, false, w::keiner}, {35, 0.66f, false, w::keiner},
        {20, 0.59f, false, w::keiner},   {20, 0.52f, false, w::keiner}, {20, 0.45f, false, w::keiner},
        {20, 0.45f, true, w::spar_an},    // at the floor: the saving mode
        {10, 0.45f, true, w::keiner},     // already saving
        {50, 0.45f, false, w::spar_aus},  // the first fast window only leaves it
        {50, 0.50f, false, w::keiner},   {27, 0.50f, false, w::keiner}, {45, 0.50f, false, w::keiner},
        {60, 0.55f, false, w::keiner},   {60, 0.60f, false, w::keiner}, {60, 0.65f, false, w::keiner},
        {60, 0.70f, false, w::keiner},   {60, 0.75f, false, w::keiner}, {60, 0.75f, false, w::keiner},
    };
    float skala = 0.8f;
    int i = 0;
    for (const auto& f : SPUR) {
        SCOPED_TRACE(testing::Message() << "window " << i++ << " at " << f.fps << " fps");
        // This call changes skala and r.spar, so it has to come before the two checks that read
        // them.
        EXPECT_EQ(r.bewerten(f.fps, skala), f.wechsel);
        EXPECT_NEAR(skala, f.skala, 1e-4f);
        EXPECT_EQ(r.spar, f.spar);
    }
}

TEST(leistungs_regler_test, ceilings_and_windows_of_two_seconds) {
    const float BROWSER[] = {0.75f, 1.f, 1.f}, HANDY[] = {0.6f, 0.85f, 1.f};
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(leistungs_regler::decke(s, false), BROWSER[s]);
        EXPECT_EQ(leistungs_regler::decke(s, true), HANDY[s]);
    }
    leistungs_regler r;
    // Seven frames make 1.75 s, still short of a window, and yield no value.
    for (int i = 0; i < 7; ++i) EXPECT_FALSE(r.zaehlen(0.25)) << i;
    auto fps = r.zaehlen(0.25);  // 2.0 s reached
    ASSERT_TRUE(fps);
    // Eight frames in 2.0 s give 4 fps. Closing the window also clears the frame count and the
    // time, so the next one starts from nothing.
    EXPECT_NEAR(*fps, 4.f, 1e-5f);
    EXPECT_EQ(r.bilder, 0);
    EXPECT_EQ(r.zeit, 0.0);
}

TEST(sicht_frei_test, who_stands_in_the_way) {
    const glm::vec3 kamera{0, 2, -6};
    const glm::vec3 heldin{0, 0, 0};
    // A person's feet, whether the heroine is left out of the call, and whether the person should
    // be hidden.
    struct fall {
        const char* name;
        glm::vec3 fuesse;
        bool ohne_heldin;
        bool weg;
    };
    const fall FAELLE[] = {
        {"half way on the line", {0, 0, -3}, false, true},
        {"0.6 m beside the line", {0.6f, 0, -3}, false, true},
        {"1 m beside the line", {1.0f, 0, -3}, false, false},
        {"0.5 m from her, in the line", {0, 0, -0.5f}, false, false},
        {"0.7 m from her, in the line", {0, 0, -0.7f}, false, true},
        {"right at the camera, off the line", {1.8f, 2, -6}, false, true},
        {"beyond her", {0, 0, 3}, false, false},
        {"behind the camera", {0, 0, -9}, false, false},
        {"no heroine: near the camera", {0, 1.5f, -6.5f}, true, true},
        {"no heroine: far off", {0, 0, -3}, true, false},
    };
    for (const auto& f : FAELLE) {
        SCOPED_TRACE(f.name);
        // Without a heroine there is no line to test, and only nearness to the camera counts.
        EXPECT_EQ(sicht_frei::verdeckt(f.fuesse, kamera, f.ohne_heldin ? std::nullopt : std::optional(heldin)), f.weg);
    }
    // Both ends coincide, so the segment has no direction; the result must be the plain distance
    // to that point and not a division by zero.
    EXPECT_NEAR(sicht_frei::abstand_zur_strecke({1, 0, 0}, {0, 0, 0}, {0, 0, 0}), 1.f, 1e-6f);
    // The point lies past the end at x = 2, so the nearest place is the end itself: 3 across and 1
    // up give sqrt(10). An endless line would give 1.
    EXPECT_NEAR(sicht_frei::abstand_zur_strecke({5, 1, 0}, {0, 0, 0}, {2, 0, 0}), std::sqrt(10.f), 1e-5f);
}

namespace {

// Records the last count it was told; -1 means it was never told one.
struct zaehl_ziel : engine::node, grafik_ziel {
    explicit zaehl_ziel(std::string n) : engine::node(std::move(n)) {}
    int anzahl = -1;
    void anzahl_setzen(int a) override { anzahl = a; }
};

// The renderer is used for its settings and needs no open device. Members are destroyed in reverse
// order, so the tree goes before the renderer and the renderer before the device it refers to.
class leistung_test : public testing::Test {
protected:
    engine::gl_device dev;  // never opened
    engine::renderer rend{dev};
    engine::scene_tree tree;
    engine::node* stadt = nullptr;
    engine::node_3d* heldin = nullptr;
    engine::camera_3d* kamera = nullptr;

    void SetUp() override {
        // The run state is shared by all tests in the process, so it is reset before and after
        // each one.
        lauf().zuruecksetzen();
        lauf().merker_stufe = 0;
        tree.set_service<engine::renderer>(&rend);
        rend.settings().set_render_scale(0.8f);
        heldin = tree.root()->make_child<engine::node_3d>("Spieler");
        heldin->add_to_group(gruppe::SPIELER);
        kamera = tree.root()->make_child<engine::camera_3d>("Kamera");
        kamera->set_position({0, 2, -6});
        kamera->make_current();
        stadt = tree.root()->make_child<engine::node>("Stadt");
        stadt->make_child<zaehl_ziel>("Verkehr");
        stadt->make_child<zaehl_ziel>("Passanten");
    }
    void TearDown() override {
        // The platform overrides are global too and would otherwise carry over into later tests.
        engine::os::clear_overrides();
        tree.set_service<engine::renderer>(nullptr);
        lauf().zuruecksetzen();
    }
    // The tests set their platform overrides before calling this and read aktiv straight
    // afterwards. The node becomes a sibling of the two counting targets under the city.
    leistung* machen() { return stadt->make_child<leistung>(); }
    // Game seconds at a steady frame time (binary fractions, so windows end where planned).
    void laufen(double sekunden, double bild) {
        // Rounding rather than truncating keeps the frame count right where the frame time is not
        // exact: 0.2 s at 1/60 s must be 12 frames, not 11.
        const int n = static_cast<int>(std::lround(sekunden / bild));
        for (int i = 0; i < n; ++i) tree.process_frame(bild);
    }
    int anzahl(const char* n) { return stadt->get_node_as<zaehl_ziel>(n)->anzahl; }
};

}  // namespace

TEST_F(leistung_test, a_desktop_build_never_changes_the_scale) {
    engine::os::override_web(false);
    engine::os::override_phone(false);
    auto* l = machen();
    EXPECT_FALSE(l->aktiv);
    EXPECT_EQ(tree.first_in_group(leistung::GRUPPE), l);
    // Three full windows at 8 fps, each slow enough to lower the scale if the controller were
    // active.
    laufen(6, 1.0 / 8);
    EXPECT_FLOAT_EQ(rend.settings().render_scale(), 0.8f);
}

TEST_F(leistung_test, a_web_build_steps_down_saves_and_recovers_once_play_has_begun) {
    engine::os::override_web(true);
    engine::os::override_phone(false);
    auto* l = machen();
    ASSERT_TRUE(l->aktiv);
    lauf().gestartet = false;  // the start page
    // Long enough for two slow windows, yet not a single frame may be counted before play begins.
    laufen(4, 1.0 / 8);
    EXPECT_FLOAT_EQ(rend.settings().render_scale(), 0.8f);
    EXPECT_EQ(l->regler.bilder, 0);

    lauf().gestartet = true;
    laufen(2, 1.0 / 8);  // one slow window
    EXPECT_NEAR(rend.settings().render_scale(), 0.73f, 1e-4f);
    // Four more windows: 0.66, 0.59, 0.52, 0.45. Reaching the floor does not switch the saving
    // mode on; that takes the next slow window.
    laufen(8, 1.0 / 8);
    EXPECT_NEAR(rend.settings().render_scale(), 0.45f, 1e-4f);
    EXPECT_FALSE(l->regler.spar);
    laufen(2, 1.0 / 8);
    EXPECT_TRUE(l->regler.spar);
    EXPECT_EQ(anzahl("Verkehr"), 2);
    EXPECT_EQ(anzahl("Passanten"), 7);

    laufen(2, 1.0 / 64);  // fast: the saving mode goes, the scale waits
    EXPECT_FALSE(l->regler.spar);
    EXPECT_EQ(anzahl("Verkehr"), 4);
    EXPECT_EQ(anzahl("Passanten"), 12);
    EXPECT_NEAR(rend.settings().render_scale(), 0.45f, 1e-4f);
    // Ten windows, of which six climb from 0.45 to 0.75 in steps of 0.05; the other four have to
    // stay at the ceiling.
    laufen(20, 1.0 / 64);
    EXPECT_NEAR(rend.settings().render_scale(), 0.75f, 1e-4f);  // the level-0 ceiling
}

TEST_F(leistung_test, people_in_the_line_of_sight_are_hidden_and_shown_again) {
    engine::os::override_web(false);
    auto mensch = [&](const char* name, glm::vec3 p, const char* g) {
        auto* n = tree.root()->make_child<engine::node_3d>(name);
        n->set_position(p);
        n->add_to_group(g);
        return n;
    };
    auto* im_weg = mensch("ImWeg", {0, 0, -3}, gruppe::PASSANT);
    auto* bei_ihr = mensch("BeiIhr", {0, 0, -0.5f}, gruppe::NPC);
    auto* abseits = mensch("Abseits", {4, 0, -3}, gruppe::NPC);
    // Stands in the line but is already invisible, so the clearing must not enter it in its list
    // and later show it again.
    auto* unsichtbar = mensch("Unsichtbar", {0, 0, -2}, gruppe::PASSANT);
    unsichtbar->set_visible(false);
    auto* l = machen();
    laufen(0.2, 1.0 / 60);
    EXPECT_FALSE(im_weg->visible());
    EXPECT_TRUE(bei_ihr->visible());
    EXPECT_TRUE(abseits->visible());
    // Only the person hidden by the node itself is listed, the one half way on the line.
    EXPECT_EQ(l->versteckt.size(), 1u);

    im_weg->set_position({4, 0, 3});  // stepped aside
    laufen(0.2, 1.0 / 60);
    EXPECT_TRUE(im_weg->visible());
    EXPECT_FALSE(unsichtbar->visible());  // hidden by someone else: left alone
    // One who walked into the line and was freed before the next clearing is skipped safely.
    abseits->set_position({0, 0, -3});
    laufen(0.2, 1.0 / 60);
    ASSERT_FALSE(abseits->visible());
    // Destroys the person while the node still lists it as hidden; the next clearing must drop the
    // entry without touching the freed node.
    tree.root()->remove_child(abseits).reset();
    laufen(0.2, 1.0 / 60);
    EXPECT_TRUE(l->versteckt.empty());
}
