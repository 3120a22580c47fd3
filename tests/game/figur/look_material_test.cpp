// Refined character materials, the wet look and the contact shadow.
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/io/asset_lookup.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/shader_material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "game/figur/figur_look.hpp"
#include "game/figur/figur_look_material.hpp"
#include "tests/support/temp_folder.hpp"

using engine::transparency_mode;
using spiel::figur_look;

namespace {

// Roughness, metallic, rim and colour are set to values that no refined material is expected to
// have, so a value that was not replaced shows up in the tests.
std::shared_ptr<engine::standard_material> imported(const std::string& name,
                                                    transparency_mode t = transparency_mode::opaque) {
    auto m = std::make_shared<engine::standard_material>();
    m->name = name;
    m->albedo = {0.3f, 0.4f, 0.5f, 0.6f};
    m->roughness = 0.7f;
    m->metallic = 0.5f;
    m->rim = 0.4f;
    m->transparency = t;
    m->albedo_texture = engine::texture::from_image(engine::image(2, 2));
    return m;
}

// A figure "Figur" with an "Armature" (moved and scaled like an imported one) holding meshes.
struct figur_bau {
    // Owns the tree below it; armature and the mesh pointers handed out by mesh() are valid only
    // as long as this object.
    engine::node_3d figur{"Figur"};
    engine::node_3d* armature;
    figur_bau() {
        armature = figur.make_child<engine::node_3d>("Armature");
        armature->set_position({0, 0.5f, 0});
        armature->set_scale(glm::vec3(0.5f));
    }
    // Adds one surface per material in the order given, so the index into mats is also the surface
    // index that refined() takes. The mesh hangs below the armature, not directly below the
    // figure.
    engine::mesh_instance* mesh(const std::string& name, std::vector<std::shared_ptr<engine::material>> mats) {
        auto m = std::make_shared<engine::mesh>();
        for (auto& mat : mats) m->add_surface(engine::primitives::box_arrays(glm::vec3(0.2f)), mat);
        auto* mi = armature->make_child<engine::mesh_instance>(name);
        mi->set_mesh(m);
        return mi;
    }
};

// Reads the material set on the instance for this surface, not the one in the mesh. The result is
// null when nothing is set there or when it is of another type.
spiel::figur_look_material* refined(engine::mesh_instance* mi, size_t s = 0) {
    return dynamic_cast<spiel::figur_look_material*>(mi->surface_material(s).get());
}

// The list holds weak pointers, so each entry is locked for the comparison; an expired one yields
// null and cannot equal a living material. Callers pass a material that exists.
bool registered(const std::shared_ptr<engine::standard_material>& m) {
    for (auto& e : figur_look::nass_liste())
        if (e.material.lock() == m) return true;
    return false;
}

// One row of the classification table: the inputs come first and the expected values follow. korn
// stands for a detail texture, beidseitig for drawing both sides, and streuung for subsurface
// scattering together with the Burley diffuse model.
struct look_fall {
    const char* material;
    const char* mesh;
    bool haut;
    transparency_mode vorher;
    // expected
    const char* name;
    float rauheit, specular;
    glm::vec3 farbe;
    transparency_mode nachher;
    bool korn, beidseitig, streuung;
};

}  // namespace

// Hair is tested first, then eyes (not lashes or brows), then skin, and all else is cloth.
TEST(look_veredeln, classifies_every_surface_by_its_material_and_mesh_name) {
    // These tints take the place of the imported colour (0.3, 0.4, 0.5), and the alpha of 0.6
    // becomes 1.
    const glm::vec3 STOFF{0.97f, 0.95f, 0.93f}, WEISS{1.f}, HAUT{0.95f, 0.9f, 0.88f};
    const auto O = transparency_mode::opaque, B = transparency_mode::alpha_blend, S = transparency_mode::alpha_scissor;
    // The name is material and mesh in lower case with a space between. "hair body" also contains
    // "body" but must come out as hair, which fixes the order of the tests. Lashes and brows share
    // the roughness and specular of cloth, but stay white and get no grain. Blending turns into
    // scissor for hair and opaque for eyes and shirts, while the lashes keep it.
    const look_fall faelle[] = {
        {"Hair", "Body", true, B, "hair body", 0.42f, 0.4f, WEISS, S, false, true, false},
        {"Eyelashes", "Head", true, B, "eyelashes head", 0.92f, 0.25f, WEISS, B, false, false, false},
        {"Eyes", "Head", true, B, "eyes head", 0.06f, 0.8f, WEISS, O, false, false, false},
        {"Eyebrows", "Head", true, O, "eyebrows head", 0.92f, 0.25f, WEISS, O, false, false, false},
        {"Body", "Body", true, O, "body body", 0.52f, 0.4f, HAUT, O, false, false, true},
        {"Body", "Body", false, O, "body body", 0.92f, 0.25f, STOFF, O, true, false, false},
        {"Shirt", "Shirt", true, B, "shirt shirt", 0.92f, 0.25f, STOFF, O, true, false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.material) + " on " + f.mesh + (f.haut ? "" : " (skin as cloth)"));
        figur_bau b;
        auto quelle = imported(f.material, f.vorher);
        auto* mi = b.mesh(f.mesh, {quelle});
        // The flag decides only whether skin is treated as skin: "body body" gets roughness 0.52
        // with it and the cloth value 0.92 without it.
        figur_look::veredeln(&b.figur, f.haut);
        auto* m = refined(mi);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name, f.name);
        EXPECT_FLOAT_EQ(m->roughness, f.rauheit);
        EXPECT_FLOAT_EQ(m->specular, f.specular);
        EXPECT_FLOAT_EQ(m->metallic, 0.f);
        EXPECT_EQ(glm::vec3(m->albedo), f.farbe);
        EXPECT_FLOAT_EQ(m->albedo.a, 1.f);
        EXPECT_EQ(m->transparency, f.nachher);
        EXPECT_EQ(m->detail_texture != nullptr, f.korn);
        EXPECT_EQ(m->double_sided, f.beidseitig);
        EXPECT_EQ(m->subsurface_scattering, f.streuung);
        EXPECT_EQ(m->diffuse_burley, f.streuung);
        EXPECT_TRUE(m->anisotropic_filtering);
        EXPECT_EQ(m->albedo_texture, quelle->albedo_texture);  // the picture stays
        // The instance returns its material as the base type, so it is cast to the type the
        // wetness list holds.
        EXPECT_TRUE(registered(mi->surface_material(0)
                                   ? std::static_pointer_cast<engine::standard_material>(mi->surface_material(0))
                                   : nullptr));
        // The imported material, shared with other instances of the model, is untouched.
        EXPECT_FLOAT_EQ(quelle->roughness, 0.7f);
        EXPECT_EQ(quelle->transparency, f.vorher);
    }
}

TEST(look_veredeln, sets_the_special_values_of_hair_skin_and_cloth) {
    figur_bau b;
    auto* haar = b.mesh("Hair", {imported("Hair")});
    auto* koerper = b.mesh("Body", {imported("Body")});
    auto hose_mat = imported("Pants");
    // Only the trousers get a normal picture. Their weak scale of 0.3 must come out as 1, and the
    // body below, which has none, must end with normal mapping off.
    hose_mat->normal_texture = engine::texture::from_image(engine::image(2, 2));
    hose_mat->normal_scale = 0.3f;
    auto* hose = b.mesh("Pants", {hose_mat});
    // The skin flag is left out here, and the body is still expected to scatter light, so skin
    // treatment is the default.
    figur_look::veredeln(&b.figur);

    auto* h = refined(haar);
    EXPECT_FLOAT_EQ(h->alpha_scissor_threshold, 0.35f);
    EXPECT_TRUE(h->alpha_to_coverage);
    EXPECT_TRUE(h->anisotropy_enabled);
    EXPECT_FLOAT_EQ(h->anisotropy, 0.6f);
    auto* k = refined(koerper);
    EXPECT_FLOAT_EQ(k->subsurface_strength, figur_look::HAUT_STREUUNG);
    EXPECT_FALSE(k->normal_enabled);  // no normal picture, no normal mapping
    auto* p = refined(hose);
    EXPECT_TRUE(p->normal_enabled);
    EXPECT_FLOAT_EQ(p->normal_scale, 1.f);
    EXPECT_FLOAT_EQ(p->rim, 0.f);
    EXPECT_EQ(p->detail_uv_scale, glm::vec2(1.f));
    EXPECT_EQ(p->detail_uv_layer, 0);
}

TEST(look_veredeln, refines_each_surface_and_leaves_other_materials_alone) {
    figur_bau b;
    // Placed between two standard materials, so that skipping it must not shift the surface after
    // it.
    auto eigen = std::make_shared<engine::shader_material>();
    auto* mi = b.mesh("Outfit", {imported("Jacket"), eigen, imported("Boots")});
    figur_look::veredeln(&b.figur);
    EXPECT_EQ(refined(mi, 0)->name, "jacket outfit");
    // An empty slot on the instance lets the mesh's own material show through, which is what
    // active_material finds on the next line.
    EXPECT_EQ(mi->surface_material(1), nullptr);  // not a standard material: no copy
    EXPECT_EQ(mi->active_material(1), eigen);
    EXPECT_EQ(refined(mi, 2)->name, "boots outfit");
}

TEST(look_veredeln, casts_shadows_and_culls_by_a_fixed_box_in_figure_space) {
    figur_bau b;
    auto* mi = b.mesh("Shirt", {imported("Shirt")});
    // The mesh gets an offset of its own, so the box is right only if the mesh's transform is
    // undone as well as the armature's. Shadows are switched off so that the later true must come
    // from the refinement.
    mi->set_position({0, 1, 0});
    mi->set_cast_shadow(false);
    figur_look::veredeln(&b.figur);
    EXPECT_TRUE(mi->cast_shadow());
    ASSERT_TRUE(mi->item().custom_aabb);
    // Carried back into the figure's space, the box is the 2.4 x 2.7 x 2.4 m one.
    engine::aabb in_figur = mi->item().custom_aabb->transformed(b.armature->transform() * mi->transform());
    // A height y in the mesh lies at 0.5 + 0.5 * (1 + y) in the figure. The bottom at -0.3 is
    // therefore -2.6 in the mesh's space and the top at 2.4 is 2.8, while the sides at 1.2 become
    // 2.4.
    EXPECT_NEAR(glm::distance(in_figur.min, glm::vec3(-1.2f, -0.3f, -1.2f)), 0.f, 1e-5f);
    EXPECT_NEAR(glm::distance(in_figur.max, glm::vec3(1.2f, 2.4f, 1.2f)), 0.f, 1e-5f);
    // A mesh instance without a mesh is skipped.
    auto* leer = b.armature->make_child<engine::mesh_instance>("Leer");
    figur_look::veredeln(&b.figur);
    EXPECT_FALSE(leer->item().custom_aabb);
}

TEST(look_nass, wetness_scales_the_bases_and_returns_to_them_exactly) {
    // The wetness is one value shared by all characters and tests, so it is set to dry first and
    // the values registered below are true dry ones.
    figur_look::nass_setzen(0.f);
    auto a = imported("a");
    auto c = imported("c");
    c->roughness = 0.33f;
    c->albedo = {0.9f, 0.1f, 0.7f, 0.25f};
    figur_look::nass_merken(a);
    figur_look::nass_merken(c);
    const size_t n = figur_look::nass_liste().size();
    // The size is taken before this second registration and the null one, so either of them adding
    // an entry would be noticed.
    figur_look::nass_merken(a);  // a second time changes nothing
    figur_look::nass_merken(nullptr);
    EXPECT_EQ(figur_look::nass_liste().size(), n);

    figur_look::nass_setzen(1.f);
    EXPECT_FLOAT_EQ(figur_look::nass_wert(), 1.f);
    // Fully wet, roughness falls to 0.45 and colour to 0.75 of the base; in between both go
    // linearly, so 0.5 gives 1 - 0.55 * 0.5 = 0.725 for roughness.
    EXPECT_FLOAT_EQ(a->roughness, 0.7f * 0.45f);
    EXPECT_FLOAT_EQ(c->roughness, 0.33f * 0.45f);
    EXPECT_FLOAT_EQ(c->albedo.r, 0.9f * 0.75f);
    EXPECT_FLOAT_EQ(c->albedo.g, 0.1f * 0.75f);
    EXPECT_FLOAT_EQ(c->albedo.b, 0.7f * 0.75f);
    // Wetness darkens the colour only; scaling the alpha too would make a surface more transparent
    // in the rain.
    EXPECT_FLOAT_EQ(c->albedo.a, 0.25f);

    // Registered while it rains: wet at once, with its dry values as the base.
    auto spaet = imported("spaet");
    figur_look::nass_merken(spaet);
    EXPECT_FLOAT_EQ(spaet->roughness, 0.7f * 0.45f);

    figur_look::nass_setzen(0.5f);
    // Coming down from full wetness, the result is 0.7 * 0.725 = 0.5075, worked out from the base.
    // Scaling the present wet value of 0.315 instead would give about 0.228.
    EXPECT_FLOAT_EQ(a->roughness, 0.7f * (1.f - 0.275f));
    figur_look::nass_setzen(0.f);
    // Compared without tolerance: the bases are stored and not recovered by dividing, so no
    // rounding error may build up over many showers.
    EXPECT_EQ(a->roughness, 0.7f);
    EXPECT_EQ(c->roughness, 0.33f);
    EXPECT_EQ(c->albedo, glm::vec4(0.9f, 0.1f, 0.7f, 0.25f));
    EXPECT_EQ(spaet->roughness, 0.7f);
}

TEST(look_nass, the_list_keeps_no_material_alive) {
    figur_look::nass_setzen(0.f);
    auto bleibt = imported("bleibt");
    std::weak_ptr<engine::standard_material> weg;
    {
        auto m = imported("weg");
        weg = m;
        figur_look::nass_merken(m);
        figur_look::nass_merken(bleibt);
    }
    EXPECT_TRUE(weg.expired());  // a freed character's material is not held by the list
    // Setting the wetness also clears out the entries whose material is gone, which the loop below
    // relies on.
    figur_look::nass_setzen(0.6f);
    for (auto& e : figur_look::nass_liste()) EXPECT_FALSE(e.material.expired());
    EXPECT_TRUE(registered(bleibt));
    // The survivor is still updated while dead entries are dropped around it: 0.55 * 0.6 = 0.33 is
    // taken off, leaving 0.7 * 0.67 = 0.469.
    EXPECT_FLOAT_EQ(bleibt->roughness, 0.7f * (1.f - 0.33f));
    // Leaves the shared value dry for whichever test runs next.
    figur_look::nass_setzen(0.f);
}

TEST(look_schatten, one_shared_gradient_quad_under_each_figure_once) {
    figur_bau a, b;
    b.mesh("Body", {imported("Body")});
    figur_look::kontaktschatten(&a.figur, 1.5f);
    figur_look::kontaktschatten(&a.figur, 3.f);  // already there: nothing
    // Refining adds the shadow by itself, so figure b never asks for one; the second pass must
    // find the existing shadow by its place under the figure.
    figur_look::veredeln(&b.figur);
    figur_look::veredeln(&b.figur);
    for (auto* f : {&a.figur, &b.figur}) {
        int n = 0;
        // The comparison counts as 0 or 1, so a second shadow would make the sum 2.
        for (auto& c : f->children()) n += c->name() == "Kontaktschatten";
        EXPECT_EQ(n, 1);
    }
    auto* s = dynamic_cast<engine::mesh_instance*>(a.figur.find_child("Kontaktschatten", false));
    auto* t = dynamic_cast<engine::mesh_instance*>(b.figur.find_child("Kontaktschatten", false));
    ASSERT_TRUE(s && t);
    EXPECT_EQ(s->get_mesh(), t->get_mesh());
    EXPECT_EQ(s->get_mesh(), figur_look::schatten_mesh());
    EXPECT_EQ(s->position(), glm::vec3(0, 0.03f, 0));
    // The first call's size stays, not the 3 asked for later. Size is applied as node scale, which
    // lets differently sized figures share one mesh: a side of 1.3 scaled by 1.5 is 1.95.
    EXPECT_EQ(s->scale(), glm::vec3(1.5f));
    EXPECT_EQ(t->scale(), glm::vec3(1.f));
    EXPECT_FALSE(s->cast_shadow());
    EXPECT_FLOAT_EQ(s->visibility_range_end(), 45.f);

    auto mesh = figur_look::schatten_mesh();
    EXPECT_NEAR(mesh->bounds().size().x, 1.3f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().size().z, 1.3f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().size().y, 0.f, 1e-5f);
    EXPECT_GT(mesh->arrays(0).normals[0].y, 0.99f);  // lies flat, facing up
    auto* mat = dynamic_cast<engine::standard_material*>(mesh->surface_material(0).get());
    ASSERT_NE(mat, nullptr);
    EXPECT_TRUE(mat->unshaded);
    EXPECT_EQ(mat->transparency, transparency_mode::alpha_blend);
    EXPECT_FALSE(mat->receive_shadows);
    // Without depth writing the see-through quad cannot hide things that are drawn after it.
    EXPECT_FALSE(mat->flags().depth_write);
    const engine::image& bild = mat->albedo_texture->pixels();
    ASSERT_EQ(bild.width(), 64);
    ASSERT_EQ(bild.height(), 64);
    EXPECT_NEAR(bild.at(32, 32).a, 0.55f * 255, 3);
    // The picture's radius is 32 pixels, so this is pixel 32 + 17 = 49, a little inside 0.55 of
    // the radius. The alpha there is near 0.3 * 255 = 76.5, and the tolerance covers the rounding
    // to whole pixels.
    EXPECT_NEAR(bild.at(32 + int(0.55f * 32), 32).a, 0.3f * 255, 4);
    EXPECT_LE(bild.at(63, 32).a, 4);
    // A corner lies about 1.41 radii from the middle, so it must be fully clear or the quad's
    // square outline would show on the ground.
    EXPECT_EQ(bild.at(0, 0).a, 0);
    EXPECT_EQ(glm::ivec3(bild.at(32, 32)), glm::ivec3(0));

    // Refining a figure again leaves its shadow as it was.
    figur_look::veredeln(&b.figur);
    // The shadow is a mesh instance with a standard material like any garment, so refining has to
    // pass over it. A refined copy in this slot could cost it its blending.
    EXPECT_EQ(t->surface_material(0), nullptr);
    EXPECT_FALSE(t->cast_shadow());
    EXPECT_EQ(t->active_material(0)->flags().blend, engine::blend_mode::mix);

    // Not a 3D object: nothing.
    engine::node flach("Flach");
    // A plain node has no place in space, so it gets no shadow; a null pointer is accepted as
    // well.
    figur_look::kontaktschatten(&flach);
    figur_look::kontaktschatten(nullptr);
    EXPECT_EQ(flach.child_count(), 0u);
}

TEST(look_veredeln, without_the_cloth_grain_picture_cloth_has_no_detail_layer) {
    temp_folder leer;
    // Pointing the asset search at an empty folder makes the grain picture impossible to find,
    // even when an earlier test has already used it.
    engine::asset_lookup::set_roots_override({leer.path});
    figur_bau b;
    auto* hemd = b.mesh("Shirt", {imported("Shirt")});
    figur_look::veredeln(&b.figur);
    // Put back before the ASSERT below, which may end the test early.
    engine::asset_lookup::set_roots_override({});
    auto* m = refined(hemd);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->detail_texture, nullptr);
    EXPECT_FLOAT_EQ(m->roughness, figur_look::STOFF_RAUHEIT);
    engine::shader_request r;
    m->describe_shader(r);
    // The sampler must not even be declared, so cloth without a grain picture does not read a
    // texture that was never set.
    EXPECT_EQ(r.uniforms.find("m_detail_tex"), std::string::npos);
}

TEST(look_veredeln, the_grain_multiplies_the_standard_fragment) {
    figur_bau b;
    auto* hemd = b.mesh("Shirt", {imported("Shirt")});
    figur_look::veredeln(&b.figur);
    auto* m = refined(hemd);
    if (!m->detail_texture) GTEST_SKIP() << "cloth grain picture not present";
    engine::shader_request r;
    m->describe_shader(r);
    // The standard fragment code has to be present as a function of its own, next to the grain's
    // sampler, so that the grain builds on it and does not replace it.
    EXPECT_NE(r.uniforms.find("void standard_fragment()"), std::string::npos);
    EXPECT_NE(r.uniforms.find("m_detail_tex"), std::string::npos);
    // The refined material is copied into a plain standard one with the same values, so only the
    // class differs. Equal keys would make the two indistinguishable to anything that looks
    // programs up by key.
    EXPECT_NE(m->shader_key(), engine::standard_material(*m).shader_key());  // its own program
}
