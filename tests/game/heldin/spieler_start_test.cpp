// Her start-up on the asset pack's model: the outfit from the career, the rim-light copies
// (which must stay refined and get wet in the rain), and her camera rig.
#include "tests/game/heldin/spieler_testboden.hpp"

#include <map>

#include "engine/anim/model_importer.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/standard_material.hpp"
#include "engine/scene3d/mesh_instance.hpp"
#include "game/figur/figur_look.hpp"
#include "game/figur/figur_look_material.hpp"
#include "game/spielstand/karriere.hpp"

namespace {

// The shared ground keeps its empty asset folder here, so the model comes in through its full path
// and no clips are added. Each test checks proto first, because it is null when the pack is not
// there.
class spieler_start : public spieler_testboden {
protected:
    std::shared_ptr<engine::model_prototype> proto;
    void SetUp() override {
        spieler_testboden::SetUp();
        proto = engine::model_importer::load(std::string(VESK_FIXTURES) + "/../../assets/figuren/zahra.fbx");
    }
    void TearDown() override { spieler_testboden::TearDown(); }
    // Can be called again within a test for a fresh start-up, but the earlier heroine must be
    // removed first: TearDown takes out a single "Spieler" node. What her start-up reads, such as
    // the career node or the wetness, has to be set before the call.
    test_spieler* mit_modell() {
        auto h = std::make_unique<test_spieler>();
        auto f = proto->instantiate();
        f->set_name("Figur");
        h->add_child(std::move(f));
        h->make_child<engine::camera_3d>("Kamera");
        s = tree.root()->add_child(std::move(h));
        tick(1);  // the deferred dressing runs at the end of the frame
        return s;
    }
    std::vector<engine::mesh_instance*> meshes() const {
        std::vector<engine::mesh_instance*> m;
        s->figur->find_children_of_type(m);
        return m;
    }
};

// The list holds weak references, and an expired one locks to null. So m must not be null, or a
// dead entry would count as a match.
bool wird_nass(const std::shared_ptr<engine::standard_material>& m) {
    for (const auto& e : spiel::figur_look::nass_liste())
        if (e.material.lock() == m) return true;
    return false;
}

}  // namespace

TEST_F(spieler_start, every_lit_material_gets_its_own_rim_copy_that_stays_refined_and_gets_wet) {
    if (!proto) GTEST_SKIP() << "asset pack not present";
    mit_modell();
    int kopien = 0;
    // Bare addresses are enough to spot a shared copy, as the meshes keep their materials alive
    // during the loop.
    std::vector<const engine::material*> gesehen;
    for (auto* m : meshes()) {
        // An override hides the surface materials, so such a mesh is left out.
        if (!m->get_mesh() || m->material_override()) continue;
        for (size_t i = 0; i < m->get_mesh()->surface_count(); ++i) {
            auto sm = std::dynamic_pointer_cast<engine::standard_material>(m->surface_material(i));
            if (!sm || sm->unshaded) continue;
            SCOPED_TRACE(m->name() + " " + sm->name);
            ++kopien;
            EXPECT_FLOAT_EQ(sm->rim, 0.35f);
            EXPECT_FLOAT_EQ(sm->rim_tint, 0.4f);
            // The cast fails on a plain standard material, so it catches a copy that lost its
            // derived type.
            EXPECT_NE(dynamic_cast<spiel::figur_look_material*>(sm.get()), nullptr);  // the refined kind
            EXPECT_TRUE(wird_nass(sm));
            // Per surface: no two surfaces share a copy.
            EXPECT_EQ(std::count(gesehen.begin(), gesehen.end(), sm.get()), 0);
            gesehen.push_back(sm.get());
        }
    }
    // Without this the test would pass even if no surface had qualified.
    EXPECT_GT(kopien, 0);
}

TEST_F(spieler_start, she_wears_the_career_outfit_only_with_a_career_node) {
    if (!proto) GTEST_SKIP() << "asset pack not present";
    // Looks at the first mesh with "Shirt" in its name. It also gives false when there is none;
    // the true expected at the end rules that out.
    auto hemd_ueberzogen = [&] {
        for (auto* m : meshes())
            if (m->name().find("Shirt") != std::string::npos) return m->material_override() != nullptr;
        return false;
    };
    spiel::karriere::daten["outfit"] = 2;
    mit_modell();
    EXPECT_FALSE(hemd_ueberzogen());  // no career: the model's own shirt
    tree.root()->remove_child(s).reset();

    // A plain node will do: the name alone marks that there is a career.
    tree.root()->make_child<engine::node>("Karriere");
    mit_modell();
    EXPECT_TRUE(hemd_ueberzogen());
}

// Started while it rains, her rim copies take the dry values of the refined originals: wet once,
// and dry again when the rain stops.
TEST_F(spieler_start, started_in_the_rain_her_rim_copies_are_wet_once_and_dry_back) {
    if (!proto) GTEST_SKIP() << "asset pack not present";
    struct wert {
        float rauheit;
        glm::vec4 farbe;
    };
    // Goes through the current heroine on each call. The key of mesh name and surface index, such
    // as "Name#0", pairs her copies with those of the heroine before her, whose materials are
    // other objects.
    auto rim_kopien = [this] {
        std::vector<std::pair<std::string, std::shared_ptr<engine::standard_material>>> aus;
        for (auto* m : meshes()) {
            if (!m->get_mesh() || m->material_override()) continue;
            for (size_t i = 0; i < m->get_mesh()->surface_count(); ++i) {
                auto sm = std::dynamic_pointer_cast<engine::standard_material>(m->surface_material(i));
                if (sm && !sm->unshaded) aus.emplace_back(m->name() + "#" + std::to_string(i), sm);
            }
        }
        return aus;
    };
    spiel::figur_look::nass_setzen(0.f);
    mit_modell();
    std::map<std::string, wert> trocken;
    for (auto& [name, m] : rim_kopien()) trocken[name] = {m->roughness, m->albedo};
    // An empty map would leave the later loops with nothing to compare.
    ASSERT_FALSE(trocken.empty());
    tree.root()->remove_child(s).reset();

    // Set before she starts, so her copies are made while the originals are already wet.
    spiel::figur_look::nass_setzen(1.f);
    mit_modell();
    for (auto& [name, m] : rim_kopien()) {
        SCOPED_TRACE(name);
        const wert& t = trocken.at(name);
        // Wet once means 45 % of the dry roughness: 0.8 would become 0.36. Copies made from wet
        // values and wetted again would end at 0.162.
        EXPECT_NEAR(m->roughness, t.rauheit * 0.45f, 1e-5f);
        EXPECT_NEAR(m->albedo.r, t.farbe.r * 0.75f, 1e-5f);
    }
    // Acts on the living copies at once, without a frame, and they must return to the dry values
    // noted from the first heroine.
    spiel::figur_look::nass_setzen(0.f);
    for (auto& [name, m] : rim_kopien()) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(m->roughness, trocken.at(name).rauheit, 1e-5f);
        EXPECT_NEAR(m->albedo.r, trocken.at(name).farbe.r, 1e-5f);
    }
}
