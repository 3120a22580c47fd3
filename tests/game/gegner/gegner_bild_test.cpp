// A fight with three enemies of the asset pack drawn offscreen at 320x180: they stand round
// her in their own figures, and the red wind-up flash shows on the attacker.
// VESK_SHOTS=folder keeps the picture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/anim/model_importer.hpp"
#include "engine/anim/model_prototype.hpp"
#include "engine/anim/skeleton.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/platform/window.hpp"
#include "engine/render/gl_device.hpp"
#include "engine/render/image.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/camera_3d.hpp"
#include "engine/scene3d/directional_light.hpp"
#include "engine/scene3d/label_3d.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "engine/scene3d/world_environment.hpp"
#include "tests/game/gegner/gegner_testboden.hpp"

namespace {

std::filesystem::path asset_ordner() {
    if (const char* alt = std::getenv("VESK_ASSETS")) return alt;
    return std::filesystem::path(VESK_FIXTURES) / "../../assets";
}

}  // namespace

class gegner_bild : public gegner_testboden {
protected:
    static constexpr int W = 320, H = 180;
    engine::window win;
    engine::gl_device dev;
    std::unique_ptr<engine::renderer> rend;

    void SetUp() override {
        ASSERT_TRUE(win.open({.width = W, .height = H, .vsync = false})) << win.error();
        ASSERT_TRUE(dev.init(true));
        rend = std::make_unique<engine::renderer>(dev);
        tree.set_service<engine::renderer>(rend.get());
        gegner_testboden::SetUp();
    }
    void TearDown() override {
        gegner_testboden::TearDown();
        while (tree.root()->child_count()) tree.root()->remove_child(tree.root()->child(0)).reset();
        tree.set_service<engine::renderer>(nullptr);
        rend.reset();
    }
    engine::image bild(const char* name) {
        tree.process_frame(1.0 / 60);
        rend->render(W, H, 0);
        engine::image img = rend->capture();
        win.swap();
        if (const char* dir = std::getenv("VESK_SHOTS")) img.save_png(std::string(dir) + "/" + name + ".png");
        return img;
    }
};

TEST_F(gegner_bild, three_enemies_round_her) {
    if (!std::filesystem::exists(asset_ordner() / "figuren/gegner.fbx")) GTEST_SKIP() << "asset pack not present";
    engine::asset_lookup::set_roots_override({asset_ordner()});

    auto* env = tree.root()->make_child<engine::world_environment>("Umwelt");
    env->settings().ambient_color = {0.3f, 0.32f, 0.4f};
    auto* sonne = tree.root()->make_child<engine::directional_light>("Sonne");
    sonne->set_rotation({glm::radians(-50.f), glm::radians(-35.f), 0.f});
    sonne->set_energy(1.6f);
    auto boden = std::make_shared<engine::standard_material>();
    boden->albedo = {0.26f, 0.27f, 0.3f, 1.f};
    tree.root()
        ->make_child<engine::mesh_instance>("BodenBild")
        ->set_mesh(engine::primitives::plane({40, 40}, 0, 0, boden));

    // Her model from the pack, as the main scene gives it to her.
    auto h = std::make_unique<test_spieler>();
    h->make_child<engine::collision_shape>("Form", engine::shape::capsule(0.3f, 1.75f))->set_position({0, 0.875f, 0});
    auto proto = engine::model_importer::load((asset_ordner() / "figuren/zahra.fbx").string());
    ASSERT_TRUE(proto);
    auto f = proto->instantiate();
    f->set_name("Figur");
    h->add_child(std::move(f));
    s = tree.root()->add_child(std::move(h));
    s->im_auto = true;  // she takes no hit: the picture is about them

    auto* a = feind({0, 0, 1.4f}, "schlaeger", [](spiel::gegner& e) { e.angriff_pause = 0.2f; });
    auto* b = feind({2.4f, 0, -2.2f}, "flink", [](spiel::gegner& e) { e.art = "messer"; });
    auto* c = feind({-2.6f, 0, -1.9f}, "blocker", [](spiel::gegner& e) { e.groesse = 1.1f, e.art = "anfuehrer"; });
    for (auto* g : {a, b, c}) EXPECT_NE(g->figur->find_child_of_type<engine::skeleton>(), nullptr);

    auto* cam = tree.root()->make_child<engine::camera_3d>("BildKamera");
    cam->set_position({5.2f, 2.3f, 2.2f});
    cam->look_at({-0.4f, 0.9f, -0.5f});
    cam->make_current();

    while (!a->konterbar) tick();
    engine::image img = bild("gegner_kampf");
    EXPECT_LE(rend->stats().draws, 200u);

    // The attacker's flash is red on its figure: many more strongly red pixels than the ground has.
    int rot = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            glm::ivec4 p(img.at(x, y));
            if (p.r > 140 && p.r > p.g + 60 && p.r > p.b + 60) ++rot;
        }
    EXPECT_GT(rot, 30);
}

// Texts over enemies stay between 14 and 48 pixels high however near or far they stand, and the
// head bars turn about the vertical to face the camera from any side.
TEST_F(gegner_bild, texts_keep_a_readable_height_and_head_bars_face_the_camera) {
    auto* nah = feind({0, 0, -1.5f}, "schlaeger", [](spiel::gegner& e) { e.wartet_bis = 1e9f; });
    auto* fern = feind({0, 0, -40}, "blocker", [](spiel::gegner& e) { e.wartet_bis = 1e9f; });
    auto* cam = tree.root()->make_child<engine::camera_3d>("BildKamera");
    cam->set_fov(68.f);
    cam->set_position({0.f, 2.6f, 0.f});
    cam->look_at({0.f, 2.6f, -10.f});
    cam->make_current();
    tick(1);
    auto hoehe_px = [&](engine::label_3d* l) {
        const float d = glm::length(cam->global_position() - l->global_position());
        const float welt = l->font_size() * l->pixel_size() * l->scale().x;
        return welt / (2.f * d * std::tan(glm::radians(34.f))) * 720.f;
    };
    for (auto* g : {nah, fern}) {
        for (auto* l : {g->typ_schild(), g->warn_schild()}) {
            ASSERT_NE(l, nullptr);
            EXPECT_GE(hoehe_px(l), 14.f - 1e-3f) << g->typ << " " << l->name();
            EXPECT_LE(hoehe_px(l), 48.f + 1e-3f) << g->typ << " " << l->name();
        }
    }
    EXPECT_NEAR(hoehe_px(nah->typ_schild()), 48.f, 1e-2f);   // it would fill a third of the picture
    EXPECT_NEAR(hoehe_px(fern->typ_schild()), 14.f, 1e-2f);  // it would blur into a few pixels

    // From the side, from behind, from in front: the bar's face turns to the camera.
    for (glm::vec3 von : {glm::vec3(8, 2.5f, -1.5f), glm::vec3(0, 2.5f, -9), glm::vec3(-5, 2.5f, 3)}) {
        cam->set_position(von);
        cam->look_at(nah->global_position());
        tick(1);
        auto* halter = nah->lebens_balken()->parent()->as_node_3d();
        glm::vec3 vorn = halter->global_basis_z();
        glm::vec3 zu = cam->global_position() - halter->global_position();
        zu.y = 0.f;
        EXPECT_NEAR(glm::dot(glm::normalize(glm::vec3(vorn.x, 0.f, vorn.z)), glm::normalize(zu)), 1.f, 1e-4f);
        EXPECT_NEAR(vorn.y, 0.f, 1e-5f) << "it turns about the vertical only";
    }
}
