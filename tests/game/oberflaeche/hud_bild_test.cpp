// Her HUD drawn for real on the offscreen driver, written as PNGs into the build folder (or
// VESK_SHOTS) to be looked at: a fight with her health bar, the trick line and the credits; a
// long message on its dark backdrop; the result card with three stars.
#include "tests/game/oberflaeche/hud_testboden.hpp"

#include <cstdlib>
#include <filesystem>

#include "engine/anim/model_importer.hpp"
#include "engine/core/pcg32.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "engine/ui/overlay.hpp"
#include "engine/ui/translation_service.hpp"
#include "game/oberflaeche/ergebnis.hpp"
#include "game/oberflaeche/lebensleiste.hpp"
#include "game/oberflaeche/trick_anzeige.hpp"
#include "game/schale/sprache.hpp"
#include "game/steuerung/hinweis_texte.hpp"

namespace {

constexpr int W = 640, H = 360;

std::shared_ptr<engine::standard_material> stoff(glm::vec3 farbe) {
    auto m = std::make_shared<engine::standard_material>();
    m->albedo = glm::vec4(farbe, 1.f);
    m->roughness = 0.85f;
    return m;
}

// A figure from the asset pack, or a plain capsule where the pack is missing.
std::unique_ptr<engine::node_3d> figur(const std::string& pack, const char* datei, glm::vec3 farbe) {
    if (auto proto = engine::model_importer::load(pack + "/figuren/" + datei)) {
        auto f = proto->instantiate();
        f->set_name("Figur");
        return f;
    }
    auto f = std::make_unique<engine::node_3d>("Figur");
    auto* k = f->make_child<engine::mesh_instance>("Body");
    k->set_mesh(engine::primitives::capsule({.radius = 0.28f, .height = 1.7f}, stoff(farbe)));
    k->set_position({0, 0.85f, 0});
    return f;
}

bool goldig(glm::u8vec4 p) { return p.r > 200 && p.g > 150 && p.g < 235 && p.b < 110; }

}  // namespace

class hud_bild : public hud_testboden {
protected:
    engine::window win;
    engine::gl_device dev;
    std::unique_ptr<engine::renderer> rend;
    std::unique_ptr<engine::overlay> ui;
    std::filesystem::path ordner;

    void SetUp() override {
        hud_testboden::SetUp();
        ASSERT_TRUE(win.open({.width = W, .height = H, .vsync = false, .hidden = true})) << win.error();
        ASSERT_TRUE(dev.init(true));
        rend = std::make_unique<engine::renderer>(dev);
        tree.set_service<engine::renderer>(rend.get());
        ui = std::make_unique<engine::overlay>(tree, dev, &win);
        ASSERT_TRUE(ui->init()) << ui->error();
        ui->set_user_scale(0.5f);  // the picture stands for a 1280 x 720 window at half size
        const char* dir = std::getenv("VESK_SHOTS");
        ordner = dir ? std::filesystem::path(dir) : std::filesystem::path(VESK_BUILD_ASSETS).parent_path();
        engine::global_random().seed(7);
    }
    void TearDown() override {
        for (auto* n : {tree.root()->get_node("Spieler"), tree.root()->get_node("Runden")})
            if (n) tree.root()->remove_child(n).reset();
        // Every node that holds draw items or lights goes before the renderer it registered with.
        while (!tree.root()->children().empty())
            tree.root()->remove_child(tree.root()->children().back().get()).reset();
        ui.reset();
        tree.set_service<engine::renderer>(nullptr);
        rend.reset();
        hud_testboden::TearDown();
    }

    void welt() {
        auto* root = tree.root();
        auto* env = root->make_child<engine::world_environment>("Umwelt");
        env->settings().sky_top = {0.05f, 0.08f, 0.16f};
        env->settings().sky_horizon = {0.32f, 0.26f, 0.34f};
        env->settings().ambient_color = {0.2f, 0.22f, 0.3f};
        auto* sonne = root->make_child<engine::directional_light>("Sonne");
        sonne->set_rotation({glm::radians(-48.f), glm::radians(-35.f), 0.f});
        sonne->set_energy(1.5f);
        auto* boden = root->make_child<engine::mesh_instance>("Bodenbild");
        boden->set_mesh(engine::primitives::plane({60.f, 60.f}, 0, 0, stoff({0.24f, 0.25f, 0.28f})));
    }
    engine::image bild(const char* name) {
        dev.bind_framebuffer(0);
        rend->render(W, H, 0);
        ui->render();
        engine::image b = dev.read_pixels(0, 0, W, H);
        win.swap();
        EXPECT_TRUE(b.save_png((ordner / name).string()));
        return b;
    }
};

TEST_F(hud_bild, a_fight_with_her_bar_the_trick_line_and_the_credits) {
    const std::string pack = VESK_SOURCE_ASSETS;
    engine::asset_lookup::set_roots_override({pack});
    welt();
    runden();
    tree.root()->add_child(std::make_unique<spiel::karriere>());
    spiel::karriere::daten["credits"] = 1500;
    spiel::karriere::daten["stufe"] = 3;
    heldin({0, 0, 0}, figur(pack, "zahra.fbx", {0.5f, 0.3f, 0.6f}));
    auto* g = feind({0.8f, 0, -2.2f});
    g->set_yaw(0.4f);
    // At the yaw every chapter starts with: the camera looks along -x.
    s->kamera_dreh = 1.5707963f;
    s->kamera_abstand = 4.5f;
    s->leben = 62.f;
    s->zeige_leben.emit();
    s->ulti = 73.f;
    s->trick_pause = 2.4f;
    tick(20);

    engine::image b = bild("hud_kampf.png");
    auto* l = hud->leiste();
    EXPECT_TRUE(l->visible());
    // It faces the camera, which looks at her from the side of the world's axes.
    auto* cam = engine::camera_3d::current(tree);
    ASSERT_NE(cam, nullptr);
    glm::vec3 zu = cam->global_position() - l->global_position();
    zu.y = 0;
    EXPECT_GT(glm::dot(l->global_basis_z(), glm::normalize(zu)), 0.999f);
    EXPECT_EQ(hud->trick_zeile()->text(), "Trick in 3 s   ·   Ulti 73 %");
    // The violet bar shows over her head, on the grey ground below the horizon.
    int violett = 0;
    for (int y = H / 3; y < H * 11 / 20; ++y)
        for (int x = 0; x < W; ++x) {
            auto p = b.at(x, y);
            violett += p.b > p.g + 40 && p.b > p.r + 20;
        }
    EXPECT_GT(violett, 30);
    EXPECT_LE(rend->stats().draws, 80);
}

TEST_F(hud_bild, a_long_message_on_its_dark_backdrop) {
    welt();
    runden();
    heldin();
    s->kamera_dreh = 1.5707963f;
    tick(3);
    const engine::image hell = bild("hud_ohne_meldung.png");
    s->zeige_meldung(spiel::hinweis_texte::fahr_text(), "LOS GEHT'S");
    tick(3);
    const engine::image b = bild("hud_lange_meldung.png");
    EXPECT_EQ(meldung()->layer(), 20);
    // The backdrop darkens the scene around the text; the yellow button stands near the bottom.
    EXPECT_LT(b.mean(0, 0, W / 8, H / 8).g, hell.mean(0, 0, W / 8, H / 8).g * 0.5f + 0.01f);
    const glm::vec4 knopf = b.mean(W / 2 + 60, H - 84, 20, 6);  // right of its label
    EXPECT_GT(knopf.r, 0.7f);
    EXPECT_GT(knopf.g, 0.55f);
    EXPECT_LT(knopf.b, 0.4f);
}

TEST_F(hud_bild, the_result_card_with_three_stars) {
    welt();
    runden();
    tree.root()->add_child(std::make_unique<spiel::karriere>());
    spiel::karriere::daten["credits"] = 250;
    heldin();
    s->kamera_dreh = 1.5707963f;
    auto* e = tree.root()->add_child(std::make_unique<spiel::ergebnis>());
    e->beute_melden("Heilpaket");
    e->zeigen("Runde 1 geschafft", 45, 3);
    sekunden(0.9);  // the stars have popped, the first coins are on their way
    const engine::image b = bild("ergebnis_drei_sterne.png");
    // Three gold stars in a row across the card's middle.
    int gold_links = 0, gold_mitte = 0, gold_rechts = 0;
    for (int y = 0; y < H / 2; ++y)
        for (int x = 0; x < W; ++x)
            if (goldig(b.at(x, y))) (x < W / 2 - 14 ? gold_links : x > W / 2 + 14 ? gold_rechts : gold_mitte)++;
    EXPECT_GT(gold_links, 40);
    EXPECT_GT(gold_mitte, 40);
    EXPECT_GT(gold_rechts, 40);
    EXPECT_EQ(e->zeile_text(), "+45 Credits  ·  Heilpaket");
}

// The same three in English: every text reaches the screen through the lookup, and none of them
// lacks its row.
TEST_F(hud_bild, in_english_the_fight_the_long_message_and_the_result_card) {
    engine::translation_service sprachen;
    tree.set_service(&sprachen);
    sprachen.add_translator(spiel::sprache::SPRACHE, &spiel::sprache::einzige());
    sprachen.set_locale(spiel::sprache::SPRACHE);
    spiel::sprache::einzige().luecken_leeren();
    welt();
    runden();
    tree.root()->add_child(std::make_unique<spiel::karriere>());
    spiel::karriere::daten["credits"] = 1500;
    heldin();
    feind({0.8f, 0, -2.2f});
    s->kamera_dreh = 1.5707963f;
    s->ulti = 73.f;
    s->trick_pause = 2.4f;
    tick(20);
    bild("hud_kampf_englisch.png");

    s->zeige_meldung(spiel::hinweis_texte::fahr_text(), "LOS GEHT'S");
    tick(3);
    bild("hud_lange_meldung_englisch.png");
    if (auto* m = meldung()) m->queue_free();
    tick(1);

    auto* e = tree.root()->add_child(std::make_unique<spiel::ergebnis>());
    e->beute_melden("Heilpaket");
    e->zeigen("Runde 1 geschafft", 45, 3);
    sekunden(0.9);
    bild("ergebnis_englisch.png");
    EXPECT_TRUE(spiel::sprache::einzige().luecken().empty())
        << ::testing::PrintToString(spiel::sprache::einzige().luecken());
    tree.set_service<engine::translation_service>(nullptr);
}
