// Shirt outfits: unlocking by the best streak and dressing a model's shirt meshes.
#include <gtest/gtest.h>

#include "engine/render/mesh.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/shader_files.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "game/figur/figur_look.hpp"
#include "game/figur/outfit.hpp"
#include "tests/support/temp_folder.hpp"

using spiel::outfit;

namespace {

struct modell {
    engine::node_3d figur{"Figur"};
    // Kept here as well as in the shirt's material, so the tests can check that an outfit shows
    // this very picture and not a copy.
    std::shared_ptr<engine::texture> shirt_bild = engine::texture::from_image(engine::image(2, 2));
    engine::mesh_instance* shirt;
    engine::mesh_instance* jacke;  // a second mesh with "Shirt" in its name
    engine::mesh_instance* koerper;
    modell() {
        auto* arm = figur.make_child<engine::node_3d>("Armature");
        shirt = mesh(arm, "Shirt", "Shirt", shirt_bild);
        // Only the mesh name contains "Shirt" here, not the material name, so it is the mesh name
        // that has to mark a garment for dressing.
        jacke = mesh(arm, "TShirt_Jacke", "Jacke", nullptr);
        koerper = mesh(arm, "Body", "Body", engine::texture::from_image(engine::image(2, 2)));
    }
    // Static, so that a test can also hang such meshes below a node that is not part of a modell.
    static engine::mesh_instance* mesh(engine::node* parent, const std::string& name, const std::string& mat_name,
                                       std::shared_ptr<engine::texture> tex) {
        auto mat = std::make_shared<engine::standard_material>();
        mat->name = mat_name;
        mat->albedo_texture = std::move(tex);
        auto* mi = parent->make_child<engine::mesh_instance>(name);
        mi->set_mesh(engine::primitives::box(glm::vec3(0.2f), mat));
        return mi;
    }
};

// The outfit sits in the override of the whole instance, which leaves the surface materials
// beneath it untouched. Null means that no outfit is worn.
engine::shader_material* kleid(engine::mesh_instance* mi) {
    return dynamic_cast<engine::shader_material*>(mi->material_override().get());
}

// A uniform that was never set gives null here, the same as one set to an empty texture pointer.
std::shared_ptr<engine::texture> tex_of(engine::shader_material* m) {
    auto* v = m->get("tex");
    return v ? std::get<std::shared_ptr<engine::texture>>(*v) : nullptr;
}

}  // namespace

TEST(look_outfit, the_table_and_its_unlocks_by_best_streak) {
    ASSERT_EQ(outfit::LISTE.size(), 6u);
    EXPECT_EQ(outfit::LISTE[2].name, "Militär");
    EXPECT_EQ(outfit::LISTE[3].name, "Weiß");
    EXPECT_EQ(outfit::LISTE[5].name, "VESK-Neon");
    EXPECT_EQ(outfit::LISTE[5].farbe, glm::vec3(0.62f, 0.18f, 1.0f));
    EXPECT_FLOAT_EQ(outfit::LISTE[5].glanz, 2.5f);
    struct fall {
        int serie_max;
        std::array<bool, 6> frei;
    };
    // Numbers 2 and 3 become free together: at a streak of 2 only the first two are open, and at 4
    // the first four.
    const fall faelle[] = {
        {0, {true, false, false, false, false, false}}, {2, {true, true, false, false, false, false}},
        {4, {true, true, true, true, false, false}},    {6, {true, true, true, true, true, false}},
        {7, {true, true, true, true, true, true}},      {400, {true, true, true, true, true, true}},
    };
    for (const auto& f : faelle)
        for (int nr = 0; nr < 6; ++nr)
            EXPECT_EQ(outfit::frei(nr, f.serie_max), f.frei[size_t(nr)]) << nr << " at " << f.serie_max;
    // Numbers just outside the table on either side stay locked however long the streak is.
    EXPECT_FALSE(outfit::frei(6, 1000));
    EXPECT_FALSE(outfit::frei(-1, 1000));
}

TEST(look_outfit, dresses_every_shirt_mesh_and_keeps_its_own_texture_across_changes) {
    modell m;
    outfit::anwenden(&m.figur, 2);
    // The table colour for number 2 and its glow of 0 must arrive in the shader's uniforms
    // unchanged.
    auto* k = kleid(m.shirt);
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->has_uniform("farbe") && k->has_uniform("glanz") && k->has_uniform("tex"));
    EXPECT_EQ(std::get<glm::vec3>(*k->get("farbe")), glm::vec3(0.28f, 0.33f, 0.2f));
    EXPECT_FLOAT_EQ(std::get<float>(*k->get("glanz")), 0.f);
    EXPECT_EQ(tex_of(k), m.shirt_bild);
    ASSERT_NE(kleid(m.jacke), nullptr);
    EXPECT_EQ(tex_of(kleid(m.jacke)), nullptr);          // its own material has no picture: tex stays unset
    EXPECT_EQ(m.koerper->material_override(), nullptr);  // not a shirt: never touched

    outfit::anwenden(&m.figur, 5);  // from one outfit to the next
    // Fetched again, because changing the outfit may have replaced the material and left the
    // earlier pointer dangling.
    k = kleid(m.shirt);
    // The picture has to come through the first outfit unharmed, since the new material must show
    // the shirt's own picture.
    EXPECT_EQ(tex_of(k), m.shirt_bild);
    EXPECT_EQ(std::get<glm::vec3>(*k->get("farbe")), glm::vec3(0.62f, 0.18f, 1.0f));
    EXPECT_FLOAT_EQ(std::get<float>(*k->get("glanz")), 2.5f);

    outfit::anwenden(&m.figur, 0);  // the model's own shirt again
    EXPECT_EQ(m.shirt->material_override(), nullptr);
    EXPECT_EQ(m.jacke->material_override(), nullptr);
    EXPECT_EQ(m.shirt->active_material(0)->name, "Shirt");

    // Dressed first, so that the unknown number 17 has an outfit to take off; without this step
    // the check would hold even if 17 did nothing.
    outfit::anwenden(&m.figur, 4);
    outfit::anwenden(&m.figur, 17);  // a number naming no outfit shows the own shirt
    EXPECT_EQ(m.shirt->material_override(), nullptr);
    // There is nothing to check afterwards; the call only has to return without a figure.
    outfit::anwenden(nullptr, 3);
}

TEST(look_outfit, a_refined_shirt_keeps_its_picture_and_a_model_without_shirt_stays_as_it_is) {
    modell m;
    // Refining puts a copied material on the shirt's surface. The copy carries the same picture,
    // so the outfit must find it whether or not the figure was refined before.
    spiel::figur_look::veredeln(&m.figur);
    outfit::anwenden(&m.figur, 1);
    EXPECT_EQ(tex_of(kleid(m.shirt)), m.shirt_bild);

    engine::node_3d ohne("Ohne");
    auto* body = modell::mesh(&ohne, "Body", "Body", nullptr);
    auto* hose = modell::mesh(&ohne, "Pants", "Pants", nullptr);
    // Every number is tried, including 0, which takes outfits off, and neither mesh may gain an
    // override from any of them.
    for (int nr = 0; nr < 6; ++nr) {
        outfit::anwenden(&ohne, nr);
        EXPECT_EQ(body->material_override(), nullptr);
        EXPECT_EQ(hose->material_override(), nullptr);
    }
}

TEST(look_outfit, without_the_shader_file_the_shirt_stays_its_own) {
    const std::string vorher = engine::shader_files::folder();
    temp_folder leer;
    modell m;
    // Outfit 2 is put on while the shader can still be found, so the failed change to 3 has to
    // remove it and not leave the old outfit showing.
    outfit::anwenden(&m.figur, 2);
    engine::shader_files::set_folder(leer.path.string());
    outfit::anwenden(&m.figur, 3);
    // The folder is shared by the whole program, so the saved one is restored before the checks.
    engine::shader_files::set_folder(vorher);
    EXPECT_EQ(m.shirt->material_override(), nullptr);
    EXPECT_EQ(m.shirt->active_material(0)->name, "Shirt");
}
