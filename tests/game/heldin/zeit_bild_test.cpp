// A finisher in slow motion, drawn for real on the offscreen driver: the heroine from the asset
// pack slams a staggering enemy into a wall, with sparks and the letterbox bars. The frame is
// saved as finisher_zeitlupe.png in the build folder (or in VESK_SHOTS) to be looked at.
#include "tests/game/heldin/angriff_testboden.hpp"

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
#include "game/kampf/kombo.hpp"

namespace {

constexpr int W = 320, H = 180;

std::shared_ptr<engine::standard_material> stoff(glm::vec3 farbe) {
    auto m = std::make_shared<engine::standard_material>();
    m->albedo = glm::vec4(farbe, 1.f);
    m->roughness = 0.85f;
    return m;
}

// A body with a box you can see, on the world layer.
engine::static_body* kiste(engine::node* root, const char* name, glm::vec3 lage, glm::vec3 groesse, glm::vec3 farbe) {
    auto b = std::make_unique<engine::static_body>(name);
    b->set_position(lage);
    b->add_shape(engine::shape::box(groesse * 0.5f), glm::translate(glm::mat4(1.f), {0, groesse.y * 0.5f, 0}));
    auto* m = b->make_child<engine::mesh_instance>("Mesh");
    m->set_mesh(engine::primitives::box(groesse, stoff(farbe)));
    m->set_position({0, groesse.y * 0.5f, 0});
    return root->add_child(std::move(b));
}

}  // namespace

TEST(zeit_bild, a_finisher_in_slow_motion_is_drawn_with_sparks_and_letterbox) {
    const std::string pack = VESK_SOURCE_ASSETS;
    if (!std::filesystem::exists(pack + "/figuren/zahra.fbx")) GTEST_SKIP() << "asset pack not present";
    temp_folder daten;
    engine::user_data::set_folder_override(daten.path);
    engine::asset_lookup::set_roots_override({pack});
    engine::clock::fake_ms_since_start(100000);
    engine::global_random().seed(5);

    engine::window win;
    ASSERT_TRUE(win.open({.width = W, .height = H, .vsync = false, .hidden = true})) << win.error();
    engine::gl_device dev;
    ASSERT_TRUE(dev.init(true));
    {
        engine::renderer rend(dev);
        engine::physics_world physik;
        engine::scene_tree tree;
        tree.set_service<engine::renderer>(&rend);
        tree.set_service<engine::physics_world>(&physik);
        engine::input_server in;
        in.attach(tree);
        engine::overlay hud(tree, dev, &win);
        ASSERT_TRUE(hud.init()) << hud.error();
        hud.set_user_scale(0.25f);  // the picture stands for a quarter of a 1280 x 720 window

        auto* root = tree.root();
        root->make_child<engine::physics_stepper>("Physik");
        auto* env = root->make_child<engine::world_environment>("Umwelt");
        env->settings().sky_top = {0.05f, 0.08f, 0.16f};
        env->settings().sky_horizon = {0.32f, 0.26f, 0.34f};
        env->settings().ambient_color = {0.2f, 0.22f, 0.3f};
        env->settings().glow = true;
        auto* sonne = root->make_child<engine::directional_light>("Sonne");
        sonne->set_rotation({glm::radians(-48.f), glm::radians(-35.f), 0.f});
        sonne->set_energy(1.6f);
        auto* boden = root->make_child<engine::mesh_instance>("Boden");
        boden->set_mesh(engine::primitives::plane({40.f, 40.f}, 0, 0, stoff({0.26f, 0.27f, 0.3f})));
        kiste(root, "Bodenfeld", {0, -1.f, 0}, {40.f, 1.f, 40.f}, {0.26f, 0.27f, 0.3f});
        kiste(root, "Wand", {0, 0, 3.8f}, {8.f, 3.f, 0.4f}, {0.45f, 0.36f, 0.32f});
        root->make_child<spiel::steuerung>();

        auto h = std::make_unique<kaempferin>();
        h->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f))
            ->set_position({0, 0.875f, 0});
        auto figur = engine::model_importer::load(pack + "/figuren/zahra.fbx")->instantiate();
        figur->set_name("Figur");
        h->add_child(std::move(figur));
        h->make_child<engine::camera_3d>("Kamera");
        auto* k = root->add_child(std::move(h));
        k->kamera_dreh = 3.14159f;  // behind her, looking at the enemy; the swing turns it aside
        k->kamera_abstand = 3.f;
        k->kamera->make_current();

        auto* g = root->add_child(std::make_unique<puppe>("Gegner"));
        g->set_position({0, 0, 1.6f});
        if (auto proto = engine::model_importer::load(pack + "/figuren/gegner.fbx")) {
            auto fg = proto->instantiate();
            fg->set_name("Figur");
            fg->set_yaw(3.14159f);  // facing her
            g->add_child(std::move(fg));
        }
        g->taumelt = true;

        auto frame = [&] {
            in.begin_frame();
            tree.physics_frame(1.0 / 60);
            tree.process_frame(1.0 / 60);
            engine::clock::advance_fake_ms(16);
        };
        for (int i = 0; i < 10; ++i) frame();
        k->figur->set_yaw(0.f);
        // Her moves time themselves by the clips as loaded from the pack.
        for (const auto& st : spiel::kombo::KOMBO)
            EXPECT_NEAR(k->clip_laenge(st.bibliothek), pack_laengen().at(std::string(st.bibliothek)), 1e-3f)
                << st.bibliothek;
        EXPECT_NEAR(k->clip_laenge("tritt"), 1.2f, 1e-3f);

        k->schlag();  // a punch on a staggering enemy is the finisher
        ASSERT_TRUE(k->finisher_laeuft);
        const float l = k->clip_laenge("tritt");
        int n = 0;
        while (g->schlaege.empty() && n++ < 120) frame();
        ASSERT_EQ(g->schlaege.size(), 1u);
        for (int i = 0; i < 2; ++i) frame();  // sparks fly and flash, time crawls
        EXPECT_FLOAT_EQ(static_cast<float>(tree.time_scale()), 0.25f);
        EXPECT_EQ(k->gross, std::vector<std::string>{"WANDKRACHER!"});
        EXPECT_GT(l, 0.f);

        dev.bind_framebuffer(0);
        rend.render(W, H, 0);
        hud.render();
        engine::image bild = dev.read_pixels(0, 0, W, H);
        win.swap();
        const char* dir = std::getenv("VESK_SHOTS");
        const std::filesystem::path ordner =
            dir ? std::filesystem::path(dir) : std::filesystem::path(VESK_BUILD_ASSETS).parent_path();
        EXPECT_TRUE(bild.save_png((ordner / "finisher_zeitlupe.png").string()));

        // The bars cover the top and bottom edges: black rows there, the scene between.
        auto zeile = [&](int y) { return bild.mean(0, y, W, 1); };
        EXPECT_LT(zeile(2).r + zeile(2).g + zeile(2).b, 0.02f);
        EXPECT_LT(zeile(H - 3).r + zeile(H - 3).g + zeile(H - 3).b, 0.02f);
        EXPECT_GT(zeile(H / 2).r + zeile(H / 2).g + zeile(H / 2).b, 0.1f);
        EXPECT_LE(rend.stats().draws, 60);

        in.detach();
        tree.set_service<engine::physics_world>(nullptr);
        root->remove_child(k).reset();
    }
    engine::user_data::set_folder_override({});
    engine::asset_lookup::set_roots_override({});
    engine::clock::use_real();
}
