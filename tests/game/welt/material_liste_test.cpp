/*
 * Checks that one call on a material list sets a uniform in every member that declares it. The
 * list is shared by pointer, so what one holder adds the others see. The tests reach it through
 * the city node, through a second holder, and through the graphics level applied at the tree root,
 * and read the values back from the materials.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_tree.hpp"
#include "engine/render/shader_material.hpp"
#include "game/gemeinsam/lauf_zustand.hpp"
#include "game/schale/grafik.hpp"
#include "game/welt/material_liste.hpp"
#include "game/welt/stadt.hpp"

namespace {
std::shared_ptr<engine::shader_material> mit(const char* uniforms) {
    auto m = std::make_shared<engine::shader_material>();
    m->set_code(std::string(uniforms) + "\nvoid fragment() { albedo = vec3(1.0); }");
    return m;
}
// Needs a material that declares the uniform: get returns null for an unknown one, as the test of
// a late holder shows.
bool einfach(const engine::shader_material& m) { return std::get<bool>(*m.get("einfach")); }
float wert(const engine::shader_material& m, const char* u) { return std::get<float>(*m.get(u)); }
}  // namespace

TEST(material_liste, einfach_on_then_off_reaches_every_member_those_added_by_services_too) {
    engine::scene_tree tree;
    auto* s = tree.root()->make_child<spiel::stadt>();
    auto spaet = mit("uniform bool einfach = false; uniform float nacht = 0.0;");
    s->einfach_setzen(true);
    s->shader_materialien->hinzufuegen(spaet);  // a service's material after the level was applied
    // The same value again, on purpose: the late material still has its default false, and
    // skipping a call because nothing changed would leave it out.
    s->einfach_setzen(true);
    for (auto& m : *s->shader_materialien) EXPECT_TRUE(einfach(*m)) << m->name;
    s->einfach_setzen(false);
    for (auto& m : *s->shader_materialien) EXPECT_FALSE(einfach(*m)) << m->name;
}

TEST(material_liste, a_late_holder_sees_what_is_added_after_it_took_the_list) {
    spiel::material_liste eigen;
    auto liste = std::make_shared<spiel::material_liste>();
    liste->hinzufuegen(mit("uniform float regen = 0.0;"));
    auto wetter = liste;  // the weather keeps the same list
    auto neu = mit("uniform float regen = 0.0; uniform float blitz = 0.0;");
    auto ohne = mit("uniform float farbe = 0.5;");
    liste->hinzufuegen(neu);
    liste->hinzufuegen(ohne);
    liste->hinzufuegen(nullptr);  // nothing to add
    ASSERT_EQ(wetter->size(), 3u);
    // Members in the order added; a shader without the uniform ignores it.
    EXPECT_EQ((*wetter)[1], neu);
    // The result is the number of materials that took the value: two of three here, and one for
    // BLITZ, which only neu declares.
    EXPECT_EQ(wetter->setzen(spiel::material_liste::REGEN, 0.7f), 2u);
    EXPECT_FLOAT_EQ(wert(*neu, "regen"), 0.7f);
    EXPECT_EQ(ohne->get("regen"), nullptr);
    EXPECT_FLOAT_EQ(wert(*ohne, "farbe"), 0.5f);
    EXPECT_EQ(wetter->setzen(spiel::material_liste::BLITZ, 1.f), 1u);
    EXPECT_EQ(eigen.size(), 0u);
}

TEST(material_liste, the_graphics_level_finds_the_city_and_switches_the_simple_look) {
    engine::scene_tree tree;
    // The city sits one level below a plain node, so the graphics level has to search deeper than
    // the root's own children.
    auto* s = tree.root()->make_child<engine::node>("Umgebung")->make_child<spiel::stadt>();
    auto& boden = *(*s->shader_materialien)[0];
    spiel::grafik::anwenden(tree.root(), 0);
    EXPECT_TRUE(einfach(boden));
    spiel::grafik::anwenden(tree.root(), 1);
    EXPECT_FALSE(einfach(boden));
    spiel::lauf().zuruecksetzen();
}
